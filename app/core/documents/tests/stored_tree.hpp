// Test fixtures: stored document trees written and read as JSON. Objects are maps, arrays lists,
// strings strings, non-negative numbers unsigned integers, negative numbers signed integers;
// {"$text": "…"} is a text object and {"$signed": n} a signed integer of any sign.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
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

// Whether a stored tree is the expected one, showing both as JSON text when not. Comparing two
// JSON values costs each file that does it seconds of overload resolution (the type converts to
// every scalar type), so the tests compare them here, once, rather than with EXPECT_EQ.
::testing::AssertionResult same_tree(const nlohmann::json& actual, const nlohmann::json& expected);

}  // namespace orvella::documents::testing

namespace nlohmann {

// A JSON value in a test's failure message is its text. This also keeps each test file from
// instantiating the framework's element-by-element printer for the JSON type.
void PrintTo(const json& value, std::ostream* out);

}  // namespace nlohmann
