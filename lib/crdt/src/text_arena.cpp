#include "lib/crdt/src/text_arena.hpp"

#include <algorithm>

namespace orvella::crdt::detail {

void TextArena::reserve(std::size_t size) {
    if (blocks_.empty() && size > 0) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        capacity_ = size;
    }
}

std::string_view TextArena::append(std::string_view text) {
    if (text.size() > max_block_size / 4) {
        // Large texts get a block of their own; the current block stays in use.
        const auto block = blocks_.emplace(blocks_.end() - (blocks_.empty() ? 0 : 1),
                                           std::make_unique_for_overwrite<char[]>(text.size()));
        std::copy(text.begin(), text.end(), block->get());
        return {block->get(), text.size()};
    }
    if (used_ + text.size() > capacity_) {
        capacity_ =
            std::clamp(capacity_ * 2, std::max(first_block_size, text.size()), max_block_size);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(capacity_));
        used_ = 0;
    }
    char* start = blocks_.back().get() + used_;
    std::copy(text.begin(), text.end(), start);
    used_ += text.size();
    return {start, text.size()};
}

}  // namespace orvella::crdt::detail
