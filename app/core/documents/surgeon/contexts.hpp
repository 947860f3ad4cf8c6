// Context texts and the legacy keys they were once stored under. A legacy key is read only when
// its context key is missing; it is never written or deleted.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/documents/surgeon/hydrate_error.hpp"
#include "lib/crdt/document.hpp"

namespace orvella::documents::surgeon::contexts {

// "context" -> "overview", "user_context" -> "user_overview", and the four group contexts
// likewise; none for any other key.
std::optional<std::string_view> legacy_key(std::string_view key);

// A required context: the string at the key, else at its legacy key; fails when both are
// missing.
Hydrated<std::string> hydrate_context(const crdt::Document& document, crdt::ObjectId map,
                                      std::string_view key);

// An optional context: as above, but the empty text when both keys are missing.
Hydrated<std::string> context_or_default(const crdt::Document& document, crdt::ObjectId map,
                                         std::string_view key);

}  // namespace orvella::documents::surgeon::contexts
