// Test fixtures: stored document trees written and read as JSON. Objects are maps, arrays lists,
// strings strings, non-negative numbers unsigned integers, negative numbers signed integers;
// {"$text": "…"} is a text object and {"$signed": n} a signed integer of any sign.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "lib/crdt/document.hpp"

namespace orvella::documents::testing {

void store(crdt::Document& document, crdt::ObjectId map, std::string_view key,
           const nlohmann::json& value);

// A document whose root holds the keys of `root`, committed.
crdt::Document document_with(const nlohmann::json& root);

// The value at a key; a discarded JSON value when the key is missing.
nlohmann::json stored(const crdt::Document& document, crdt::ObjectId map, std::string_view key);
nlohmann::json stored_root(const crdt::Document& document);

// The object id of the map at a root key.
crdt::ObjectId map_at(const crdt::Document& document, std::string_view key);

// A copy of `base` with the value at a JSON pointer ("/schedule/OneTime") set or removed.
nlohmann::json changed(nlohmann::json base, const std::string& pointer, nlohmann::json value);
nlohmann::json removed(nlohmann::json base, const std::string& pointer);

}  // namespace orvella::documents::testing
