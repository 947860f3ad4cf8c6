// A long text read from a save, in a block of its own that all who need it hold: the window of
// earlier texts a later one may extend (kept on the thread reading ahead), the row and the batch
// carrying it to the applying thread, and the tree that shows it. Each of them held a copy of
// its own, and the window's and the tree's were the same texts: a quarter of the heap at the
// peak of a load of notes grown by appends.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace orvella::crdt::detail {

// The byte before a text of the tree's (see `kept_size`) that says its size lies in the four
// bytes before it and the text is such a block's.
inline constexpr std::uint8_t shared_long_size = 254;

// The room blocks are cut from, one after another.
struct LongTextSlab;

class SharedLongText {
  public:
    SharedLongText(const SharedLongText&) = delete;
    SharedLongText& operator=(const SharedLongText&) = delete;

    // A block holding a copy of `text` (at most 4 GiB), held once by the caller. Blocks are cut
    // one after another from slabs the calling thread fills in turn: a heap block of its own
    // around each text took 33 bytes past its text, a megabyte of a load of short notes.
    static SharedLongText* make(std::string_view text);
    // The block whose text starts at `text`.
    static SharedLongText* of(const char* text) noexcept {
        return reinterpret_cast<SharedLongText*>(const_cast<char*>(text) - sizeof(SharedLongText));
    }

    // Preceded by its size as the tree's texts are, so the tree's values may view it.
    std::string_view text() const noexcept {
        std::uint32_t size = 0;
        std::memcpy(&size, header_.data() + size_at, sizeof size);
        return {reinterpret_cast<const char*>(this + 1), size};
    }
    // A hold is one on the block's slab, which counts the holds of all its blocks: a count of
    // each block's own, with the place a tree keeps it at, took 12 bytes a text.
    void hold() noexcept;
    // Frees the slab once no hold of a block of it is left and no thread fills it, whichever
    // thread lets go last, unless the thread freeing it collects what it frees (see
    // `CollectedLongTexts`).
    void let_go() noexcept;
    // The slab it was cut from, and a hold or a let-go of a block of it.
    LongTextSlab& slab() const noexcept;
    static void hold(LongTextSlab& slab) noexcept;
    static void let_go(LongTextSlab& slab) noexcept;

  private:
    SharedLongText() = default;
    ~SharedLongText() = default;

    // How far past its slab's start the block begins, in two bytes (slabs cut into blocks are
    // 64 KiB); then the size and `shared_long_size`, as the tree writes them before a text. No
    // field needs a boundary, so neither does a block.
    static constexpr std::size_t size_at = sizeof(std::uint16_t);
    std::array<char, size_at + sizeof(std::uint32_t) + 1> header_;
};
static_assert(sizeof(SharedLongText) == 7 && alignof(SharedLongText) == 1);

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

// Holds of many blocks, let go when this ends: one of each slab while a block of it is held here,
// and a count of its blocks' holds. A tree holding a load's long texts so keeps a count for each
// slab, where a hold of each text took 8 bytes a text.
class LongTextHolds {
  public:
    LongTextHolds() = default;
    LongTextHolds(const LongTextHolds&) = delete;
    LongTextHolds& operator=(const LongTextHolds&) = delete;
    ~LongTextHolds();

    void hold(SharedLongText& text);
    // Lets go of a hold of `text` taken here.
    void let_go(SharedLongText& text) noexcept;

  private:
    struct Held {
        LongTextSlab* slab;
        std::uint32_t holds;
    };
    // Where the slab's count is or would be. A tree takes a load's texts in the order they were
    // cut, so the slab of the text held last is most often the next one's; the texts it lets go
    // of (replaced by an edit) are older.
    std::vector<Held>::iterator place_of(LongTextSlab& slab) noexcept;

    std::vector<Held> held_;  // by slab address
    std::size_t last_ = 0;    // of the slab of the text held last
};

}  // namespace orvella::crdt::detail
