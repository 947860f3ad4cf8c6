// A long text read from a save, in a block of its own that all who need it hold: the window of
// earlier texts a later one may extend (kept on the thread reading ahead), the row and the batch
// carrying it to the applying thread, and the tree that shows it. Each of them held a copy of
// its own, and the window's and the tree's were the same texts: a quarter of the heap at the
// peak of a load of notes grown by appends.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace orvella::crdt::detail {

// The byte before a text of the tree's (see `kept_size`) that says its size lies in the four
// bytes before it and the text is such a block's.
inline constexpr std::uint8_t shared_long_size = 254;

class SharedLongText {
  public:
    static constexpr std::uint32_t unplaced = UINT32_MAX;

    SharedLongText(const SharedLongText&) = delete;
    SharedLongText& operator=(const SharedLongText&) = delete;

    // A block holding a copy of `text` (at most 4 GiB), held once by the caller. Blocks are cut
    // one after another from slabs the calling thread fills in turn: a heap block of its own
    // around each text took 33 bytes past its text, a megabyte of a load of short notes.
    static SharedLongText* make(std::string_view text);
    // The block whose text starts at `text`.
    static SharedLongText* of(const char* text) noexcept {
        return reinterpret_cast<SharedLongText*>(const_cast<char*>(text) - text_offset);
    }

    // Preceded by its size as the tree's texts are, so the tree's values may view it.
    std::string_view text() const noexcept {
        const char* const bytes = reinterpret_cast<const char*>(this) + text_offset;
        std::uint32_t size = 0;
        std::memcpy(&size, bytes - 1 - sizeof size, sizeof size);
        return {bytes, size};
    }
    void hold() noexcept { holders_.fetch_add(1, std::memory_order_relaxed); }
    // Frees the block once its last holder lets go, whichever thread that is on, and its slab
    // once no block of it is held and no thread fills it, unless the thread freeing the slab
    // collects what it frees (see `CollectedLongTexts`).
    void let_go() noexcept;

    // Its place among the texts of the tree that holds it, `unplaced` before; one tree at most
    // holds it, and only that tree's thread reads or writes this.
    std::uint32_t place = unplaced;

  private:
    explicit SharedLongText(std::uint32_t in_slab) : in_slab_(in_slab) {}
    ~SharedLongText() = default;

    std::atomic<std::uint32_t> holders_{1};
    std::uint32_t in_slab_;  // how far past its slab's start the block begins
    // After the 12 bytes above, the size and `shared_long_size`, as the tree writes them before
    // a text.
    static constexpr std::size_t text_offset = 12 + sizeof(std::uint32_t) + 1;
};
static_assert(sizeof(SharedLongText) == 12);

// Slabs no one holds a block of any more, still to be given back: a load's applying thread, where
// the tree lets go of most blocks, hands them back to the thread reading ahead, which made them.
// Giving back memory of another thread's heap waits for that heap's lock, which the reading thread
// takes for each slab it makes: a sixth of a load of notes went that way, a heap block a text.
class FreedLongTexts {
  public:
    FreedLongTexts() = default;
    FreedLongTexts(const FreedLongTexts&) = delete;
    FreedLongTexts& operator=(const FreedLongTexts&) = delete;
    FreedLongTexts(FreedLongTexts&& other) noexcept
        : first_(std::exchange(other.first_, nullptr)) {}
    FreedLongTexts& operator=(FreedLongTexts&& other) noexcept {
        std::swap(first_, other.first_);
        return *this;
    }
    ~FreedLongTexts() { give_back(); }

    // The memory of a slab no block of which is held any more.
    void add(void* freed) noexcept;
    // Gives back every slab added, on the calling thread.
    void give_back() noexcept;

  private:
    // Linked through the first bytes of each block.
    void* first_ = nullptr;
};

// While one lives, the slabs whose last block is let go of on its thread are added to `into`
// rather than given back.
class CollectedLongTexts {
  public:
    explicit CollectedLongTexts(FreedLongTexts& into) noexcept;
    CollectedLongTexts(const CollectedLongTexts&) = delete;
    CollectedLongTexts& operator=(const CollectedLongTexts&) = delete;
    ~CollectedLongTexts();

  private:
    FreedLongTexts* before_;
};

// One hold of a block, let go when this ends.
class HeldLongText {
  public:
    // Takes a hold the caller has.
    explicit HeldLongText(SharedLongText* text) noexcept : text_(text) {}
    HeldLongText(const HeldLongText&) = delete;
    HeldLongText& operator=(const HeldLongText&) = delete;
    HeldLongText(HeldLongText&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
    HeldLongText& operator=(HeldLongText&& other) noexcept {
        std::swap(text_, other.text_);
        return *this;
    }
    ~HeldLongText() {
        if (text_ != nullptr) {
            text_->let_go();
        }
    }

    SharedLongText* get() const noexcept { return text_; }

  private:
    SharedLongText* text_;
};

}  // namespace orvella::crdt::detail
