// Little building blocks of the binary formats: LEB128 varints and bounded reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace orvella::crdt::detail {

// Signed numbers as varints: small magnitudes, either sign, take few bytes.
inline std::uint64_t zigzag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

inline std::int64_t unzigzag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

std::size_t varint_size(std::uint64_t value);

// Writes into room it keeps ahead of what is written: appending a few bytes is a copy, not a
// container's general insertion (a load rebuilds every change of a chunk byte by byte).
class ByteWriter {
  public:
    void byte(std::uint8_t value) { *room(1) = value; }
    // Inline for the one-byte case, which most values in a change take.
    void varint(std::uint64_t value) {
        if (value < 0x80) {
            byte(static_cast<std::uint8_t>(value));
        } else {
            long_varint(value);
        }
    }
    void bytes(std::span<const std::uint8_t> data) {
        if (!data.empty()) {
            std::memcpy(room(data.size()), data.data(), data.size());
        }
    }

    void zeros(std::size_t count) {
        if (count > 0) {
            std::memset(room(count), 0, count);
        }
    }

    std::size_t size() const noexcept { return used_; }
    std::span<const std::uint8_t> written() const noexcept { return std::span(out_).first(used_); }
    // Empties the writer, keeping its room for the next use.
    void clear() noexcept { used_ = 0; }
    void reserve(std::size_t size) {
        if (out_.size() < size) {
            out_.resize(size);
        }
    }
    std::vector<std::uint8_t> take() {
        out_.resize(used_);
        used_ = 0;
        return std::move(out_);
    }

  private:
    // `count` bytes to write, counted as written.
    std::uint8_t* room(std::size_t count) {
        if (out_.size() - used_ < count) {
            grow(count);
        }
        std::uint8_t* const at = out_.data() + used_;
        used_ += count;
        return at;
    }
    void grow(std::size_t count);
    void long_varint(std::uint64_t value);

    std::vector<std::uint8_t> out_;  // its size is the room; the bytes past `used_` are spare
    std::size_t used_ = 0;
};

// Every read fails (nothing) rather than pass the end of the input, and a varint read fails
// unless it is the shortest encoding of its value.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> input) : input_(input) {}

    std::optional<std::uint8_t> byte() {
        if (at_end()) {
            return std::nullopt;
        }
        return input_[offset_++];
    }

    // Inline for the one-byte case, which most values in a change take.
    std::optional<std::uint64_t> varint() {
        if (!at_end() && input_[offset_] < 0x80) {
            return input_[offset_++];
        }
        return long_varint();
    }
    // The same into `value`, for loops reading many: an optional number returned and copied
    // costs a stalled load (written as two narrow halves, read back as one wide word).
    bool varint(std::uint64_t& value) {
        if (!at_end() && input_[offset_] < 0x80) {
            value = input_[offset_++];
            return true;
        }
        const auto read = long_varint();
        value = read.value_or(0);
        return read.has_value();
    }
    std::optional<std::span<const std::uint8_t>> bytes(std::uint64_t count) {
        if (count > remaining()) {
            return std::nullopt;
        }
        const auto taken = input_.subspan(offset_, static_cast<std::size_t>(count));
        offset_ += taken.size();
        return taken;
    }

    std::size_t remaining() const noexcept { return input_.size() - offset_; }
    bool at_end() const noexcept { return offset_ == input_.size(); }
    // The bytes read so far.
    std::span<const std::uint8_t> read() const noexcept { return input_.first(offset_); }

  private:
    std::optional<std::uint64_t> long_varint();

    std::span<const std::uint8_t> input_;
    std::size_t offset_ = 0;
};

}  // namespace orvella::crdt::detail
