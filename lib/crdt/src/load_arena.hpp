// Storage for what loading a large save decodes and keeps for the document's whole life: each
// change's bytes, texts and record, and the objects of the tree. Taken from a few large blocks
// that the kernel may back with huge pages, in place of hundreds of thousands of heap allocations
// each touching fresh pages: on a fresh process, touching memory page by page was half the time
// of a load.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <span>
#include <thread>
#include <vector>

namespace orvella::crdt::detail {

class LoadArena : public std::pmr::memory_resource {
  public:
    // An arena for a save of `save_size` bytes, or none when the save is too small to gain from
    // one (its allocations then come from the heap).
    static std::shared_ptr<LoadArena> for_save(std::size_t save_size);

    LoadArena(const LoadArena&) = delete;
    LoadArena& operator=(const LoadArena&) = delete;

    // Allocates and never frees before the arena ends. Safe to share between threads: what a
    // load stored here may grow later in any document that holds it.
    std::pmr::memory_resource* resource() noexcept { return this; }

    // Holders besides the shared pointers `for_save` gives, which count as one together: an
    // allocator keeps its arena by this count, so the control block of every change and object
    // made with one takes 8 bytes less than with a shared pointer inside.
    void hold() noexcept { holders_.fetch_add(1, std::memory_order_relaxed); }
    void release() noexcept {
        if (holders_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete this;
        }
    }

  private:
    // Made by `for_save` and ended by the last `release` alone: an arena made otherwise would end
    // while allocators still hold it by their count.
    explicit LoadArena(std::size_t save_size) noexcept;
    ~LoadArena() override;

    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override;
    // Room for `bytes` next in `room_`, or null.
    void* bumped(std::size_t bytes, std::size_t alignment) noexcept;
    // Room for `bytes` in a hole, or null.
    void* from_hole(std::size_t bytes, std::size_t alignment) noexcept;

    // Taken for every allocation, nearly always by the one thread loading: a flag costs a
    // fraction of a mutex there, and documents sharing a loaded one seldom allocate at once.
    class SpinLock {
      public:
        void lock() noexcept {
            while (taken_.test_and_set(std::memory_order_acquire)) {
                std::this_thread::yield();
            }
        }
        void unlock() noexcept { taken_.clear(std::memory_order_release); }

      private:
        std::atomic_flag taken_;
    };

    // Rooms freed before the arena ends, taken again by later allocations they fit: a map whose
    // keys outgrow their first room leaves it and its object behind, a third of what a log of
    // short notes stored here, and each of its lists, made as the map gains their key, fits
    // there. Rooms freed side by side are one: records written in turn that gain a field in turn
    // leave theirs so, and each record made again fits where the ones before it were. The last
    // few freed, each still holding at least `min_hole` bytes.
    struct Hole {
        std::byte* start = nullptr;
        std::size_t size = 0;  // none once 0
    };
    static constexpr std::size_t min_hole = 64;

    std::atomic<std::size_t> holders_{1};
    SpinLock lock_;
    std::vector<std::span<std::byte>> blocks_;
    // Where allocations are taken one after another: the last block's room past its huge pages
    // first, then its huge pages (`advised_`). A huge page is resident whole from its first byte
    // touched, so a load that ends just into a block leaves them untouched: a load of records
    // gaining notes reached 145 KB into its second block, and held the 2 MiB of its huge page.
    std::span<std::byte> room_;
    std::span<std::byte> advised_;
    std::array<Hole, 16> holes_{};
    std::size_t next_hole_ = 0;  // the place of the next hole, over the oldest
    std::size_t hole_count_ = 0;
    std::size_t used_ = 0;    // of `room_`
    std::size_t mapped_ = 0;  // the blocks' sizes together
    // What the load surely stores here, and what it stores once past that: its huge pages,
    // resident whole, end within the one, then the other.
    std::size_t surely_filled_;
    std::size_t filled_past_that_;
};

// Allocates from an arena it keeps alive: a change or object made with it holds its arena for as
// long as it lives, in whichever document.
template <class T>
class ArenaAllocator {
  public:
    using value_type = T;

    explicit ArenaAllocator(const std::shared_ptr<LoadArena>& arena) : arena_(arena.get()) {
        arena_->hold();
    }
    ArenaAllocator(const ArenaAllocator& other) noexcept : arena_(other.arena()) { arena_->hold(); }
    template <class U>
    explicit(false) ArenaAllocator(const ArenaAllocator<U>& other) noexcept
        : arena_(other.arena()) {
        arena_->hold();
    }
    ArenaAllocator& operator=(const ArenaAllocator& other) noexcept {
        other.arena()->hold();
        arena_->release();
        arena_ = other.arena();
        return *this;
    }
    ~ArenaAllocator() { arena_->release(); }

    T* allocate(std::size_t count) {
        return static_cast<T*>(arena_->resource()->allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* items, std::size_t count) {
        arena_->resource()->deallocate(items, count * sizeof(T), alignof(T));
    }
    LoadArena* arena() const noexcept { return arena_; }

    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const noexcept {
        return arena_ == other.arena();
    }

  private:
    LoadArena* arena_;
};

}  // namespace orvella::crdt::detail
