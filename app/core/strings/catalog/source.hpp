// The constant data a catalog module is built from, as the generator writes it: the keys of the
// module once, and per locale its texts with the keys they belong to; or lists of (key, text)
// pairs.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orvella::strings::catalog {

// One locale's table without its keys, which every locale of a module would otherwise repeat:
// it is put back into the packed form on the module's first use. Locales with identical tables
// share the stored bytes.
struct KeyedLocale {
    std::string_view tag;
    // Per entry, in table order: the key's index in the module's keys, then the text's length in
    // bytes; each an unsigned LEB128 number (seven bits a byte, low bits first).
    std::string_view entries;
    // The entries' texts, one after the other.
    std::string_view texts;
    std::uint32_t count = 0;
    // The length of the table's packed form.
    std::uint32_t packed_size = 0;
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
    // Every key of the module, one after the other; key i ends at key_ends[i] and starts where
    // key i - 1 ends.
    std::string_view keys;
    std::span<const std::uint32_t> key_ends;
    std::span<const KeyedLocale> keyed_locales;
    std::span<const PairLocale> pair_locales;
};

}  // namespace orvella::strings::catalog
