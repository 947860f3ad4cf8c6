// What the writer and the reader of a change's canonical bytes agree on beyond the varints: the
// codes of scalars and objects, and how strings are named by their first use.
#pragma once

#include <algorithm>
#include <cstdint>

namespace orvella::crdt::detail {

// Counters stay far from overflow whatever a change claims.
inline constexpr std::uint64_t max_counter = std::uint64_t{1} << 62;

enum class ScalarCode : std::uint8_t { null, string, unsigned_integer, signed_integer };

inline constexpr std::uint64_t same_object_code = 1;

// The lowest string index not referenced yet, tracked alike by the writer and the reader.
// Strings are listed in order of first use, so a reference is either the next fresh one or one
// used before.
struct FreshStrings {
    std::uint64_t next = 0;

    void used(std::uint32_t index) { next = std::max(next, std::uint64_t{index} + 1); }
};

}  // namespace orvella::crdt::detail
