// A short list of 32-bit indexes whose room is kept inline. One is built for each applied change
// (its actors, its dependencies), nearly always one or two long, so building it allocates nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orvella::crdt::detail {

class InlineIndexes {
  public:
    InlineIndexes() = default;
    InlineIndexes(const InlineIndexes&) = delete;
    InlineIndexes& operator=(const InlineIndexes&) = delete;

    void reserve(std::size_t count) {
        if (count > inline_count) {
            spilled_.reserve(count);
        }
    }
    void push_back(std::uint32_t index) {
        if (size_ < inline_count) {
            inline_[size_++] = index;
            return;
        }
        if (size_ == inline_count) {
            spilled_.insert(spilled_.begin(), inline_.begin(), inline_.end());
        }
        spilled_.push_back(index);
        ++size_;
    }
    std::span<const std::uint32_t> view() const noexcept {
        return size_ <= inline_count ? std::span<const std::uint32_t>(inline_.data(), size_)
                                     : std::span<const std::uint32_t>(spilled_);
    }

  private:
    // A memory resource over inline room cost more to make and end than the few indexes took to
    // find: a list is inline until it outgrows this, then wholly in `spilled_`.
    static constexpr std::size_t inline_count = 8;

    std::array<std::uint32_t, inline_count> inline_{};
    std::size_t size_ = 0;
    std::vector<std::uint32_t> spilled_;
};

}  // namespace orvella::crdt::detail
