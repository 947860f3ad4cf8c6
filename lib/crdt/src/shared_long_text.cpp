#include "lib/crdt/src/shared_long_text.hpp"

#include <cstring>
#include <new>

namespace orvella::crdt::detail {

SharedLongText* SharedLongText::make(std::string_view text) {
    void* block = ::operator new(text_offset + text.size());
    auto* made = ::new (block) SharedLongText(text.size());
    char* const bytes = static_cast<char*>(block);
    const auto size = static_cast<std::uint32_t>(text.size());
    std::memcpy(bytes + text_offset - 1 - sizeof size, &size, sizeof size);
    bytes[text_offset - 1] = static_cast<char>(shared_long_size);
    std::memcpy(bytes + text_offset, text.data(), text.size());
    return made;
}

void SharedLongText::let_go() noexcept {
    if (holders_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        this->~SharedLongText();
        ::operator delete(static_cast<void*>(this));
    }
}

}  // namespace orvella::crdt::detail
