/*
 * Turns JSON fixtures into document trees and document trees back into JSON, so tests can state
 * both sides of a check as JSON. `store` picks the stored form from the JSON type and recurses
 * through `store_object` for nested maps, while `to_json` goes the other way from a value's kind.
 * Signed integers are read back with their marker, so a fixture's -5 returns as {"$signed": -5}.
 * `document_with` commits what it stores, which keeps the fixture's writes out of a test's own
 * commits.
 */
#include "app/core/documents/tests/stored_tree.hpp"

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace orvella::documents::testing {

namespace {

// The marker keys are looked for before a plain map is made, so an object holding "$text" or
// "$signed" is not stored as a map and its other members are ignored.
void store_object(crdt::Document& document, crdt::ObjectId map, std::string_view key,
                  const nlohmann::json& value) {
    if (value.contains("$text")) {
        const crdt::ObjectId text = document.put_object(map, key, crdt::ObjectKind::text).value();
        document.insert(text, 0, value["$text"].get<std::string>()).value();
        return;
    }
    if (value.contains("$signed")) {
        document.put(map, key, value["$signed"].get<std::int64_t>()).value();
        return;
    }
    // The map is made before its members because they need its id: {"a": {"b": 1}} makes a, then
    // puts b into it.
    const crdt::ObjectId child = document.put_object(map, key, crdt::ObjectKind::map).value();
    for (const auto& [name, item] : value.items()) {
        store(document, child, name, item);
    }
}

nlohmann::json to_json(const crdt::Document& document, const crdt::Value& value) {
    switch (value.kind) {
        case crdt::ValueKind::map: {
            nlohmann::json out = nlohmann::json::object();
            const std::vector<crdt::MapEntry> entries = document.entries(value.object).value();
            for (const crdt::MapEntry& entry : entries) {
                out[std::string(entry.key)] = to_json(document, entry.value);
            }
            return out;
        }
        case crdt::ValueKind::list: {
            nlohmann::json out = nlohmann::json::array();
            const std::vector<crdt::Value> elements = document.elements(value.object).value();
            for (const crdt::Value& element : elements) {
                out.push_back(to_json(document, element));
            }
            return out;
        }
        case crdt::ValueKind::text:
            // The double braces make an object with one member; a single pair would become an
            // array of two strings.
            return {{"$text", document.text(value.object).value()}};
        case crdt::ValueKind::string:
            return std::string(value.string);
        case crdt::ValueKind::unsigned_integer:
            return value.unsigned_integer;
        case crdt::ValueKind::signed_integer:
            return {{"$signed", value.signed_integer}};
        case crdt::ValueKind::null:
            return nullptr;
    }
    throw std::logic_error("unknown value kind");
}

void insert_all(crdt::Document& document, crdt::ObjectId list, const nlohmann::json& items) {
    std::size_t index = 0;
    for (const nlohmann::json& item : items) {
        if (!item.is_string()) {
            throw std::invalid_argument("fixture lists hold strings only");
        }
        // The index grows with each item, so ["a", "b"] goes in at 0 and 1 and keeps its order.
        document.insert(list, index++, item.get<std::string>()).value();
    }
}

}  // namespace

void store(crdt::Document& document, crdt::ObjectId map, std::string_view key,
           const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::object:
            store_object(document, map, key, value);
            return;
        case nlohmann::json::value_t::array:
            insert_all(document, document.put_object(map, key, crdt::ObjectKind::list).value(),
                       value);
            return;
        case nlohmann::json::value_t::string:
            document.put(map, key, value.get<std::string>()).value();
            return;
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_integer:
            // A C++ literal such as 1 becomes a number_integer, although it is not negative.
            // Checking the sign as well as the type stores it as unsigned and leaves signed
            // storage to values below zero.
            if (value.is_number_integer() && !value.is_number_unsigned() &&
                value.get<std::int64_t>() < 0) {
                document.put(map, key, value.get<std::int64_t>()).value();
            } else {
                document.put(map, key, value.get<std::uint64_t>()).value();
            }
            return;
        case nlohmann::json::value_t::null:
            document.put(map, key, crdt::Null{}).value();
            return;
        // Booleans and floating-point numbers end here.
        default:
            throw std::invalid_argument("fixture value without a stored form");
    }
}

crdt::Document document_with(const nlohmann::json& root) {
    crdt::Document document;
    for (const auto& [key, value] : root.items()) {
        store(document, crdt::root, key, value);
    }
    document.commit();
    return document;
}

nlohmann::json stored(const crdt::Document& document, crdt::ObjectId map, std::string_view key) {
    const auto value = document.get(map, key).value();
    // The discarded value keeps a missing key apart from a stored null, which comes back as JSON
    // null.
    return value ? to_json(document, *value) : nlohmann::json(nlohmann::json::value_t::discarded);
}

nlohmann::json stored_root(const crdt::Document& document) {
    return to_json(document, crdt::Value{crdt::ValueKind::map, crdt::root});
}

crdt::ObjectId map_at(const crdt::Document& document, std::string_view key) {
    // The key has to exist, since the second value() unwraps what may be absent. The kind is not
    // checked.
    return document.get(crdt::root, key).value().value().object;
}

// Taking `base` by value leaves a shared fixture as it was. A missing last key is created, so
// "/contacts/ada" adds ada to contacts.
nlohmann::json changed(nlohmann::json base, const std::string& pointer, nlohmann::json value) {
    base[nlohmann::json::json_pointer(pointer)] = std::move(value);
    return base;
}

nlohmann::json removed(nlohmann::json base, const std::string& pointer) {
    const nlohmann::json::json_pointer path(pointer);
    // For "/tasks/x" the parent is "/tasks" and the last step is x. For "/version" the parent is
    // the empty pointer, which means the root itself.
    base[path.parent_pointer()].erase(path.back());
    return base;
}

::testing::AssertionResult same_tree(const nlohmann::json& actual, const nlohmann::json& expected) {
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "stored " << actual.dump() << "\n  expected " << expected.dump();
}

}  // namespace orvella::documents::testing

namespace nlohmann {

void PrintTo(const json& value, std::ostream* out) {
    *out << value.dump();
}

}  // namespace nlohmann
