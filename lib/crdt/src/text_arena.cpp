/*
 * Hands out room from the front of the current block and starts a larger block when the next text
 * does not fit. Blocks form a chain through `previous`, which the destructor walks to free them.
 * Only `current_` has room to give, and `used_` counts its bytes taken.
 */
#include "lib/crdt/src/text_arena.hpp"

#include <algorithm>
#include <new>
#include <utility>

namespace orvella::crdt::detail {

TextArena::TextArena(TextArena&& other) noexcept
    : resource_(other.resource_),
      current_(std::exchange(other.current_, nullptr)),
      used_(std::exchange(other.used_, 0)) {}

TextArena& TextArena::operator=(TextArena&& other) noexcept {
    // Each side keeps the resource its blocks came from.
    std::swap(resource_, other.resource_);
    std::swap(current_, other.current_);
    std::swap(used_, other.used_);
    return *this;
}

TextArena::~TextArena() {
    while (current_ != nullptr) {
        // The link is read before the block that holds it is freed.
        Block* const block = std::exchange(current_, current_->previous);
        resource_->deallocate(block, sizeof(Block) + block->size, alignof(Block));
    }
}

TextArena::Block* TextArena::allocate(std::size_t size) {
    void* room = resource_->allocate(sizeof(Block) + size, alignof(Block));
    return ::new (room) Block{nullptr, size};
}

void TextArena::reserve(std::size_t size) {
    // Does nothing once a block exists, so it must come before the first text.
    if (current_ == nullptr && size > 0) {
        current_ = allocate(size);
        used_ = 0;
    }
}

std::string_view TextArena::contiguous_texts() const noexcept {
    if (current_ == nullptr || current_->previous != nullptr) {
        return {};
    }
    return {current_->texts(), used_};
}

std::string_view TextArena::append(std::string_view text) {
    const std::span<char> kept = room(text.size());
    std::copy(text.begin(), text.end(), kept.begin());
    return {kept.data(), kept.size()};
}

std::span<char> TextArena::room(std::size_t size) {
    if (size > max_block_size / 4) {
        // Large texts get a block of their own; the current block stays in use.
        Block* const block = allocate(size);
        // A large text that comes first becomes the current block, already full, so the next text
        // that needs room opens another.
        if (current_ == nullptr) {
            current_ = block;
            used_ = block->size;
        } else {
            // Linked behind the current block, so `used_` still describes the block being filled.
            block->previous = std::exchange(current_->previous, block);
        }
        return {block->texts(), size};
    }
    const std::size_t capacity = current_ == nullptr ? 0 : current_->size;
    if (used_ + size > capacity) {
        // Doubles the last capacity within bounds: a first text of 10 bytes gets 256, one of 300
        // gets 300, and the block after that 600. `size` is at most a quarter of the maximum here,
        // so the lower bound stays below the upper.
        Block* const block =
            allocate(std::clamp(capacity * 2, std::max(first_block_size, size), max_block_size));
        block->previous = current_;
        current_ = block;
        used_ = 0;
    }
    char* start = current_->texts() + used_;
    used_ += size;
    return {start, size};
}

}  // namespace orvella::crdt::detail
