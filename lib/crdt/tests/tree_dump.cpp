/*
 * Writes the tree by mutual recursion: dump_tree walks one object, and dump_value writes a plain
 * value or calls dump_tree again for a nested object. Values appear in the order the document
 * returns them, so two dumps match only if those orders match as well.
 */
#include "lib/crdt/tests/tree_dump.hpp"

#include <fmt/format.h>

namespace orvella::crdt::testing {

namespace {

std::string dump_value(const Document& document, const Value& value) {
    switch (value.kind) {
        case ValueKind::map:
        case ValueKind::list:
        case ValueKind::text:
            return dump_tree(document, value.object);
        case ValueKind::string:
            return fmt::format("\"{}\"", value.string);
        case ValueKind::unsigned_integer:
            // The suffix keeps equal numbers of different kinds apart: 5 gives 5u here and 5i when
            // signed.
            return fmt::format("{}u", value.unsigned_integer);
        case ValueKind::signed_integer:
            return fmt::format("{}i", value.signed_integer);
        case ValueKind::null:
            return "null";
    }
    return "?";
}

}  // namespace

std::string dump_tree(const Document& document, ObjectId object) {
    const ObjectKind kind = document.object_kind(object).value();
    if (kind == ObjectKind::text) {
        return fmt::format("text\"{}\"", document.text(object).value());
    }
    std::string out = kind == ObjectKind::map ? "{" : "[";
    if (kind == ObjectKind::list) {
        const auto elements = document.elements(object).value();
        for (const Value& element : elements) {
            out += dump_value(document, element) + ",";
        }
        return out + "]";
    }
    const auto entries = document.entries(object).value();
    for (const MapEntry& entry : entries) {
        out += fmt::format("\"{}\":", entry.key);
        // Reads every concurrent value of the key, not just the one shown: a key a holding 1u and
        // null gives {"a":1u|null|,}.
        const auto values = document.get_all(object, entry.key).value();
        for (const Value& value : values) {
            out += dump_value(document, value) + "|";
        }
        out += ",";
    }
    return out + "}";
}

}  // namespace orvella::crdt::testing
