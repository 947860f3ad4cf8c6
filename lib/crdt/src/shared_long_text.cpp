#include "lib/crdt/src/shared_long_text.hpp"

#include <algorithm>
#include <atomic>
#include <functional>
#include <new>
#include <utility>

namespace orvella::crdt::detail {

// Counts the holds of its blocks, and one more while a thread cuts blocks from it. Aligned to a
// pointer, so that a freed slab links through it.
struct alignas(void*) LongTextSlab {
    std::atomic<std::uint32_t> live{1};
};

namespace {

// A text too long for a slab has one of its own. Slabs aligned to their size, for a block to find
// its own without an offset, took more of the heap than they saved.
constexpr std::size_t slab_size = std::size_t{64} << 10;
static_assert(slab_size <= std::size_t{1} << 16, "a block's place in its slab is two bytes");
static_assert(sizeof(LongTextSlab) >= sizeof(void*), "a freed slab links through its header");

thread_local FreedLongTexts* collected_here = nullptr;

void give_back_slab(void* slab) noexcept {
    ::operator delete(slab);
}

LongTextSlab* new_slab(std::size_t size) {
    return ::new (::operator new(size)) LongTextSlab{};
}

// The slab a thread cuts blocks from, one at most: it lets go of it when full or when the thread
// ends, so a thread that read long texts keeps 64 KiB at most for them while it lives (a load's
// reading thread ends with the load). How far it is cut stays here, apart from the count the
// applying thread changes as it takes and lets go of the slab's texts.
class FilledSlab {
  public:
    FilledSlab() = default;
    FilledSlab(const FilledSlab&) = delete;
    FilledSlab& operator=(const FilledSlab&) = delete;
    ~FilledSlab() {
        if (slab_ != nullptr) {
            SharedLongText::let_go(*slab_);
        }
    }

    struct Cut {
        void* room;
        std::uint16_t in_slab;
    };
    // Room of `size` bytes, the block's hold on its slab counted.
    Cut cut(std::size_t size) {
        constexpr std::size_t header = sizeof(LongTextSlab);
        if (header + size > slab_size) {
            return {reinterpret_cast<char*>(new_slab(header + size)) + header, header};
        }
        if (slab_ == nullptr || used_ + size > slab_size) {
            if (slab_ != nullptr) {
                SharedLongText::let_go(*slab_);
            }
            slab_ = new_slab(slab_size);
            used_ = header;
        }
        SharedLongText::hold(*slab_);
        const Cut made{reinterpret_cast<char*>(slab_) + used_, static_cast<std::uint16_t>(used_)};
        used_ += size;
        return made;
    }

  private:
    LongTextSlab* slab_ = nullptr;
    std::size_t used_ = 0;  // bytes cut, the slab's header included
};

thread_local FilledSlab filled_here;

}  // namespace

SharedLongText* SharedLongText::make(std::string_view text) {
    const auto [block, in_slab] = filled_here.cut(sizeof(SharedLongText) + text.size());
    auto* made = ::new (block) SharedLongText;
    const auto size = static_cast<std::uint32_t>(text.size());
    std::memcpy(made->header_.data(), &in_slab, sizeof in_slab);
    std::memcpy(made->header_.data() + size_at, &size, sizeof size);
    made->header_.back() = static_cast<char>(shared_long_size);
    std::memcpy(static_cast<char*>(block) + sizeof(SharedLongText), text.data(), text.size());
    return made;
}

LongTextSlab& SharedLongText::slab() const noexcept {
    std::uint16_t in_slab = 0;
    std::memcpy(&in_slab, header_.data(), sizeof in_slab);
    return *reinterpret_cast<LongTextSlab*>(const_cast<char*>(reinterpret_cast<const char*>(this)) -
                                            in_slab);
}

void SharedLongText::hold() noexcept {
    hold(slab());
}

void SharedLongText::let_go() noexcept {
    let_go(slab());
}

void SharedLongText::hold(LongTextSlab& slab) noexcept {
    slab.live.fetch_add(1, std::memory_order_relaxed);
}

void SharedLongText::let_go(LongTextSlab& slab) noexcept {
    if (slab.live.fetch_sub(1, std::memory_order_acq_rel) != 1) {
        return;
    }
    slab.~LongTextSlab();
    if (collected_here != nullptr) {
        collected_here->add(&slab);
    } else {
        give_back_slab(&slab);
    }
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

LongTextHolds::~LongTextHolds() {
    for (const Held& held : held_) {
        SharedLongText::let_go(*held.slab);
    }
}

std::vector<LongTextHolds::Held>::iterator LongTextHolds::place_of(LongTextSlab& slab) noexcept {
    if (last_ < held_.size() && held_[last_].slab == &slab) {
        return held_.begin() + static_cast<std::ptrdiff_t>(last_);
    }
    return std::ranges::lower_bound(held_, &slab, std::less{}, &Held::slab);
}

void LongTextHolds::hold(SharedLongText& text) {
    LongTextSlab& slab = text.slab();
    auto held = place_of(slab);
    if (held == held_.end() || held->slab != &slab) {
        held = held_.insert(held, Held{&slab, 0});
        SharedLongText::hold(slab);
    }
    last_ = static_cast<std::size_t>(held - held_.begin());
    ++held->holds;
}

void LongTextHolds::let_go(SharedLongText& text) noexcept {
    LongTextSlab& slab = text.slab();
    const auto held = place_of(slab);
    if (--held->holds == 0) {
        held_.erase(held);
        SharedLongText::let_go(slab);
    }
}

}  // namespace orvella::crdt::detail
