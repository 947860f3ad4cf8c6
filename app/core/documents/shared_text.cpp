/*
 * Allocates and frees the one heap block that holds a text's reference count, size and characters.
 */
#include "app/core/documents/shared_text.hpp"

#include <cstring>
#include <new>

namespace orvella::documents {

SharedText::SharedText(std::string_view text) {
    if (text.empty()) {
        return;
    }
    void* memory = ::operator new(sizeof(Block) + text.size());
    block_ = new (memory) Block{{1}, text.size()};
    std::memcpy(static_cast<char*>(memory) + sizeof(Block), text.data(), text.size());
}

void SharedText::release() noexcept {
    // Whoever takes the count from 1 to 0 frees the block; acquire-release ordering makes the
    // other holders' use of it happen before.
    if (block_ != nullptr && block_->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block_->~Block();
        ::operator delete(block_);
    }
    block_ = nullptr;
}

}  // namespace orvella::documents
