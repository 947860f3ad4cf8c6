#include "lib/crdt/src/byte_io.hpp"

namespace orvella::crdt::detail {

namespace {
constexpr unsigned max_varint_bytes = 10;
}

void ByteWriter::varint(std::uint64_t value) {
    while (value >= 0x80) {
        out_.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out_.push_back(static_cast<std::uint8_t>(value));
}

void ByteWriter::text(std::string_view text) {
    varint(text.size());
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    out_.insert(out_.end(), data, data + text.size());
}

std::optional<std::uint8_t> ByteReader::byte() {
    if (at_end()) {
        return std::nullopt;
    }
    return input_[offset_++];
}

std::optional<std::uint64_t> ByteReader::varint() {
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
            return value;
        }
    }
    return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> ByteReader::bytes(std::uint64_t count) {
    if (count > remaining()) {
        return std::nullopt;
    }
    const auto taken = input_.subspan(offset_, static_cast<std::size_t>(count));
    offset_ += taken.size();
    return taken;
}

std::optional<std::string_view> ByteReader::text() {
    const auto length = varint();
    if (!length) {
        return std::nullopt;
    }
    const auto data = bytes(*length);
    if (!data) {
        return std::nullopt;
    }
    return std::string_view(reinterpret_cast<const char*>(data->data()), data->size());
}

}  // namespace orvella::crdt::detail
