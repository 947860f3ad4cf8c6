// The constant data a catalog module is built from, as the generator writes it: the packed
// tables of its locales, or lists of (key, text) pairs.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace orvella::strings::catalog {

// One locale's packed table, stored as it is or, when `inflated_size` is not zero, as one
// deflate (zlib) stream of that many bytes. Locales with identical tables share the stored bytes.
struct PackedLocale {
    std::string_view tag;
    std::string_view stored;
    std::size_t inflated_size = 0;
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
    std::span<const PackedLocale> packed_locales;
    std::span<const PairLocale> pair_locales;
};

}  // namespace orvella::strings::catalog
