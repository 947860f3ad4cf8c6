#include "lib/crdt/src/shared_long_text.hpp"

#include <cstring>
#include <new>
#include <utility>

namespace orvella::crdt::detail {

namespace {

// A text too long for a slab has one of its own. Slabs aligned to their size, for a block to find
// its own without an offset, took more of the heap than they saved.
constexpr std::size_t slab_size = std::size_t{64} << 10;

// Counts the blocks of it still held, and one more while a thread cuts blocks from it.
struct Slab {
    std::atomic<std::uint32_t> live{1};
    std::uint32_t used = 0;  // bytes cut, this header's included
};
static_assert(sizeof(Slab) >= sizeof(void*), "a freed slab links through its header");

thread_local FreedLongTexts* collected_here = nullptr;

void give_back_slab(void* slab) noexcept {
    ::operator delete(slab);
}

void let_go_of(Slab* slab) noexcept {
    if (slab->live.fetch_sub(1, std::memory_order_acq_rel) != 1) {
        return;
    }
    slab->~Slab();
    if (collected_here != nullptr) {
        collected_here->add(slab);
    } else {
        give_back_slab(slab);
    }
}

Slab* new_slab(std::size_t size) {
    return ::new (::operator new(size)) Slab{};
}

// The slab a thread cuts blocks from, one at most: it lets go of it when full or when the thread
// ends, so a thread that read long texts keeps 64 KiB at most for them while it lives (a load's
// reading thread ends with the load).
class FilledSlab {
  public:
    FilledSlab() = default;
    FilledSlab(const FilledSlab&) = delete;
    FilledSlab& operator=(const FilledSlab&) = delete;
    ~FilledSlab() {
        if (slab_ != nullptr) {
            let_go_of(slab_);
        }
    }

    struct Cut {
        void* room;
        std::uint32_t in_slab;
    };
    // Room of `size` bytes at a 4-byte boundary, the block's hold on its slab counted.
    Cut cut(std::size_t size) {
        constexpr std::size_t header = (sizeof(Slab) + 3) & ~std::size_t{3};
        if (header + size > slab_size) {
            return {reinterpret_cast<char*>(new_slab(header + size)) + header, header};
        }
        if (slab_ == nullptr || slab_->used + size > slab_size) {
            if (slab_ != nullptr) {
                let_go_of(slab_);
            }
            slab_ = new_slab(slab_size);
            slab_->used = header;
        }
        slab_->live.fetch_add(1, std::memory_order_relaxed);
        const Cut made{reinterpret_cast<char*>(slab_) + slab_->used, slab_->used};
        slab_->used = static_cast<std::uint32_t>((slab_->used + size + 3) & ~std::size_t{3});
        return made;
    }

  private:
    Slab* slab_ = nullptr;
};

thread_local FilledSlab filled_here;

}  // namespace

SharedLongText* SharedLongText::make(std::string_view text) {
    const auto [block, in_slab] = filled_here.cut(text_offset + text.size());
    auto* made = ::new (block) SharedLongText(in_slab);
    char* const bytes = static_cast<char*>(block);
    const auto size = static_cast<std::uint32_t>(text.size());
    std::memcpy(bytes + text_offset - 1 - sizeof size, &size, sizeof size);
    bytes[text_offset - 1] = static_cast<char>(shared_long_size);
    std::memcpy(bytes + text_offset, text.data(), text.size());
    return made;
}

void SharedLongText::let_go() noexcept {
    if (holders_.fetch_sub(1, std::memory_order_acq_rel) != 1) {
        return;
    }
    const std::uint32_t in_slab = in_slab_;
    this->~SharedLongText();
    let_go_of(reinterpret_cast<Slab*>(reinterpret_cast<char*>(this) - in_slab));
}

void FreedLongTexts::add(void* freed) noexcept {
    std::memcpy(freed, &first_, sizeof first_);
    first_ = freed;
}

void FreedLongTexts::give_back() noexcept {
    while (first_ != nullptr) {
        void* const freed = first_;
        std::memcpy(&first_, freed, sizeof first_);
        give_back_slab(freed);
    }
}

CollectedLongTexts::CollectedLongTexts(FreedLongTexts& into) noexcept
    : before_(std::exchange(collected_here, &into)) {}

CollectedLongTexts::~CollectedLongTexts() {
    collected_here = before_;
}

}  // namespace orvella::crdt::detail
