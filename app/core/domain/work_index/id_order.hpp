// The identifiers' own order (by their 16 bytes, which is the order of their texts), compared
// as two big-endian words instead of through a library call: the ordered maps of the work
// index compare identifiers on every look-up.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "app/core/documents/id.hpp"

namespace orvella::domain::work_index {

struct IdOrder {
    template <class Tag>
    bool operator()(const documents::id::RecordId<Tag>& left,
                    const documents::id::RecordId<Tag>& right) const {
        const auto left_words = words(left.uuid().bytes().data());
        const auto right_words = words(right.uuid().bytes().data());
        return left_words.high != right_words.high ? left_words.high < right_words.high
                                                   : left_words.low < right_words.low;
    }

  private:
    struct Words {
        std::uint64_t high;
        std::uint64_t low;
    };

    static std::uint64_t big_endian(const std::uint8_t* bytes) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        return std::endian::native == std::endian::little ? std::byteswap(word) : word;
    }

    static Words words(const std::uint8_t* bytes) {
        return {big_endian(bytes), big_endian(bytes + 8)};
    }
};

}  // namespace orvella::domain::work_index
