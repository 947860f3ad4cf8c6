// The constant data a catalog module is built from, as the generator writes it: the packed
// tables of its locales, or lists of (key, text) pairs.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace orvella::strings::catalog {

// One locale's packed table: `size` bytes from `offset` in the module's packed data (after
// inflating it, when it is stored deflated). Locales with identical tables share the bytes.
struct PackedLocale {
    std::string_view tag;
    std::size_t offset;
    std::size_t size;
};

struct Pair {
    std::string_view key;
    std::string_view text;
};

struct PairLocale {
    std::string_view tag;
    std::span<const Pair> pairs;
};

struct ModuleSource {
    // Every locale's packed table, one after another.
    std::string_view packed;
    // Zero when `packed` is stored as is; otherwise `packed` is one deflate (zlib) stream that
    // inflates to this many bytes.
    std::size_t inflated_size = 0;
    std::span<const PackedLocale> packed_locales;
    std::span<const PairLocale> pair_locales;
};

}  // namespace orvella::strings::catalog
