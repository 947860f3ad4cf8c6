// Heads as they cross the request boundary: each change hash as 64 lower-case hexadecimal
// digits.
#pragma once

#include <span>
#include <vector>

#include "app/core/effects/document/trace.hpp"
#include "app/middleware/document-runtime/engine/failure.hpp"
#include "lib/crdt/ids.hpp"

namespace orvella::document_runtime::engine {

using Heads = std::vector<crdt::ChangeHash>;

// Every text in order, duplicates kept; the first text that is no change hash fails the list
// with `Hydrate` naming it.
Outcome<Heads> parse_heads(const effects::document::DocumentHeads& texts);

effects::document::DocumentHeads heads_text(std::span<const crdt::ChangeHash> heads);

}  // namespace orvella::document_runtime::engine
