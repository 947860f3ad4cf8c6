#include "lib/crdt/src/shared_long_text.hpp"

#include <cstring>
#include <new>
#include <utility>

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

namespace {

thread_local FreedLongTexts* collected_here = nullptr;

}  // namespace

void SharedLongText::let_go() noexcept {
    if (holders_.fetch_sub(1, std::memory_order_acq_rel) != 1) {
        return;
    }
    this->~SharedLongText();
    if (collected_here != nullptr) {
        collected_here->add(this);
    } else {
        ::operator delete(static_cast<void*>(this));
    }
}

void FreedLongTexts::add(void* freed) noexcept {
    // The block's header alone holds the link.
    static_assert(sizeof(SharedLongText) >= sizeof first_);
    std::memcpy(freed, &first_, sizeof first_);
    first_ = freed;
}

void FreedLongTexts::give_back() noexcept {
    while (first_ != nullptr) {
        void* const freed = first_;
        std::memcpy(&first_, freed, sizeof first_);
        ::operator delete(freed);
    }
}

CollectedLongTexts::CollectedLongTexts(FreedLongTexts& into) noexcept
    : before_(std::exchange(collected_here, &into)) {}

CollectedLongTexts::~CollectedLongTexts() {
    collected_here = before_;
}

}  // namespace orvella::crdt::detail
