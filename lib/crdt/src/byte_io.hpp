// Little building blocks of the binary formats: LEB128 varints and bounded reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace orvella::crdt::detail {

class ByteWriter {
  public:
    void byte(std::uint8_t value) { out_.push_back(value); }
    void varint(std::uint64_t value);
    void bytes(std::span<const std::uint8_t> data) {
        out_.insert(out_.end(), data.begin(), data.end());
    }
    // A varint length followed by the bytes.
    void text(std::string_view text);

    std::size_t size() const noexcept { return out_.size(); }
    std::vector<std::uint8_t> take() { return std::move(out_); }

  private:
    std::vector<std::uint8_t> out_;
};

// Every read fails (nothing) rather than pass the end of the input.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> input) : input_(input) {}

    std::optional<std::uint8_t> byte();
    std::optional<std::uint64_t> varint();
    std::optional<std::span<const std::uint8_t>> bytes(std::uint64_t count);
    // A varint length followed by that many bytes.
    std::optional<std::string_view> text();

    std::size_t remaining() const noexcept { return input_.size() - offset_; }
    bool at_end() const noexcept { return offset_ == input_.size(); }

  private:
    std::span<const std::uint8_t> input_;
    std::size_t offset_ = 0;
};

}  // namespace orvella::crdt::detail
