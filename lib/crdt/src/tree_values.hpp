// What the materialized tree of a document is made of: operation ids and the values they wrote.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "lib/crdt/src/keyed_hash.hpp"
#include "lib/crdt/value.hpp"

namespace orvella::crdt::detail {

// An operation id inside one document: a Lamport counter and an index into its actor table.
struct OpId {
    std::uint64_t counter = 0;
    std::uint32_t actor = 0;

    friend bool operator==(const OpId&, const OpId&) = default;
};

struct OpIdHasher {
    std::size_t operator()(const OpId& id) const noexcept {
        std::array<std::uint8_t, sizeof id.counter + sizeof id.actor> bytes{};
        std::memcpy(bytes.data(), &id.counter, sizeof id.counter);
        std::memcpy(bytes.data() + sizeof id.counter, &id.actor, sizeof id.actor);
        return static_cast<std::size_t>(keyed_hash(bytes));
    }
};

// One value written by one operation. Texts view the tree's copies of them (`TreeTexts`). A map
// holds one per key, so it keeps to 32 bytes: the kind says which of the payloads it holds.
struct Slot {
    OpId id;
    ValueKind kind = ValueKind::null;
    std::uint32_t text_size = 0;
    union {
        std::uint64_t number = 0;  // integers
        std::uint32_t object;      // map, list, text
        const char* text_data;     // string
    };

    // A scalar value: `number` for integers, `text` for a string.
    static Slot scalar(const OpId& id, ValueKind kind, std::uint64_t number,
                       std::string_view text) {
        Slot slot;
        slot.id = id;
        slot.kind = kind;
        if (kind == ValueKind::string) {
            slot.text_data = text.data();
            slot.text_size = static_cast<std::uint32_t>(text.size());
        } else {
            slot.number = number;
        }
        return slot;
    }

    std::string_view text() const {
        return kind == ValueKind::string ? std::string_view(text_data, text_size)
                                         : std::string_view();
    }
};

struct Element {
    OpId id;
    Slot value;
    bool deleted = false;
};

}  // namespace orvella::crdt::detail
