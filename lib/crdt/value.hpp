// Values stored in a document: what readers see and what writers put.
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/crdt/ids.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::crdt {

enum class ObjectKind : std::uint8_t { map, list, text };

enum class ValueKind : std::uint8_t {
    map,
    list,
    text,
    string,
    unsigned_integer,
    signed_integer,
    null,
};

// A value as read. Strings are views into the document: valid until the document changes.
struct Value {
    ValueKind kind = ValueKind::null;
    ObjectId object{};          // map, list, text
    std::string_view string{};  // string
    std::uint64_t unsigned_integer = 0;
    std::int64_t signed_integer = 0;

    bool is_object() const noexcept {
        return kind == ValueKind::map || kind == ValueKind::list || kind == ValueKind::text;
    }

    friend bool operator==(const Value&, const Value&) = default;
};

struct Null {
    friend constexpr bool operator==(Null, Null) noexcept = default;
};

// A scalar to write; the document copies strings.
using Scalar = Variant<Null, std::string_view, std::uint64_t, std::int64_t>;

// One key of a map with its current (winning) value.
struct MapEntry {
    std::string_view key;
    Value value;
};

}  // namespace orvella::crdt
