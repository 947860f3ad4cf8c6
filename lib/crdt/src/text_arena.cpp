#include "lib/crdt/src/text_arena.hpp"

#include <algorithm>
#include <utility>

namespace orvella::crdt::detail {

TextArena::TextArena(TextArena&& other) noexcept
    : resource_(other.resource_),
      blocks_(std::exchange(other.blocks_, {})),
      capacity_(std::exchange(other.capacity_, 0)),
      used_(std::exchange(other.used_, 0)) {}

TextArena& TextArena::operator=(TextArena&& other) noexcept {
    // Each side keeps the resource its blocks came from.
    std::swap(resource_, other.resource_);
    std::swap(blocks_, other.blocks_);
    std::swap(capacity_, other.capacity_);
    std::swap(used_, other.used_);
    return *this;
}

TextArena::~TextArena() {
    for (const std::span<char> block : blocks_) {
        resource_->deallocate(block.data(), block.size(), 1);
    }
}

std::span<char> TextArena::allocate(std::size_t size) {
    return {static_cast<char*>(resource_->allocate(size, 1)), size};
}

void TextArena::reserve(std::size_t size) {
    if (blocks_.empty() && size > 0) {
        blocks_.push_back(allocate(size));
        capacity_ = size;
    }
}

std::string_view TextArena::append(std::string_view text) {
    if (text.size() > max_block_size / 4) {
        // Large texts get a block of their own; the current block stays in use.
        blocks_.reserve(blocks_.size() + 1);
        const auto block =
            blocks_.insert(blocks_.end() - (blocks_.empty() ? 0 : 1), allocate(text.size()));
        std::copy(text.begin(), text.end(), block->data());
        return {block->data(), text.size()};
    }
    if (used_ + text.size() > capacity_) {
        blocks_.reserve(blocks_.size() + 1);
        capacity_ =
            std::clamp(capacity_ * 2, std::max(first_block_size, text.size()), max_block_size);
        blocks_.push_back(allocate(capacity_));
        used_ = 0;
    }
    char* start = blocks_.back().data() + used_;
    std::copy(text.begin(), text.end(), start);
    used_ += text.size();
    return {start, text.size()};
}

}  // namespace orvella::crdt::detail
