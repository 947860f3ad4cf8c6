// A short list of 32-bit indexes whose room is kept inline. One is built for each applied change
// (its actors, its dependencies), nearly always one or two long, so building it allocates nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <vector>

namespace orvella::crdt::detail {

class InlineIndexes {
  public:
    InlineIndexes() = default;
    InlineIndexes(const InlineIndexes&) = delete;
    InlineIndexes& operator=(const InlineIndexes&) = delete;

    void reserve(std::size_t count) { indexes_.reserve(count); }
    void push_back(std::uint32_t index) { indexes_.push_back(index); }
    std::span<const std::uint32_t> view() const noexcept { return indexes_; }

  private:
    std::array<std::byte, 64> room_;
    std::pmr::monotonic_buffer_resource resource_{room_.data(), room_.size()};
    std::pmr::vector<std::uint32_t> indexes_{&resource_};
};

}  // namespace orvella::crdt::detail
