#include "lib/crdt/src/byte_io.hpp"

#include <algorithm>

namespace orvella::crdt::detail {

namespace {
constexpr unsigned max_varint_bytes = 10;
}

std::size_t varint_size(std::uint64_t value) {
    std::size_t size = 1;
    for (; value >= 0x80; value >>= 7) {
        ++size;
    }
    return size;
}

void ByteWriter::grow(std::size_t count) {
    constexpr std::size_t first_room = 256;
    out_.resize(std::max({used_ + count, out_.size() * 2, first_room}));
}

void ByteWriter::long_varint(std::uint64_t value) {
    while (value >= 0x80) {
        byte(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    byte(static_cast<std::uint8_t>(value));
}

std::optional<std::uint64_t> ByteReader::long_varint() {
    std::uint64_t value = 0;
    for (unsigned index = 0; index < max_varint_bytes; ++index) {
        const auto next = byte();
        if (!next) {
            return std::nullopt;
        }
        const std::uint64_t bits = *next & 0x7fU;
        // The tenth byte may only carry the top bit of a 64-bit value.
        if (index == max_varint_bytes - 1 && bits > 1) {
            return std::nullopt;
        }
        value |= bits << (7 * index);
        if ((*next & 0x80U) == 0) {
            // A last byte of zero bits makes a longer spelling of a shorter number: one number,
            // one encoding.
            if (index > 0 && bits == 0) {
                return std::nullopt;
            }
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace orvella::crdt::detail
