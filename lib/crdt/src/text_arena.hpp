// Stable storage for the texts a change owns: appended into blocks, never moved, so views into it
// stay valid for the change's whole life. Blocks start small and grow, so the many changes that
// hold a text or two stay small.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <span>
#include <string_view>

namespace orvella::crdt::detail {

class TextArena {
  public:
    // Blocks come from `resource`, which must outlive the arena.
    explicit TextArena(std::pmr::memory_resource* resource = std::pmr::new_delete_resource())
        : resource_(resource) {}
    TextArena(const TextArena&) = delete;
    TextArena& operator=(const TextArena&) = delete;
    // Texts keep their place: views into them stay valid.
    TextArena(TextArena&& other) noexcept;
    TextArena& operator=(TextArena&& other) noexcept;
    ~TextArena();

    std::string_view append(std::string_view text);
    // Room for `size` bytes, kept like an appended text, for a caller that writes it itself.
    std::span<char> room(std::size_t size);
    // Makes the first block exactly this large, when the texts to come are known.
    void reserve(std::size_t size);
    // The texts appended so far, one after another, while they all fit one block (such as the
    // room `reserve` made); empty once they do not.
    std::string_view contiguous_texts() const noexcept;

  private:
    static constexpr std::size_t first_block_size = 256;
    static constexpr std::size_t max_block_size = 64 * 1024;

    // Heads each block, its texts following. The blocks are linked through their heads rather
    // than listed apart: a loaded document holds one arena per change, and a list of blocks was
    // one more allocation for each.
    struct Block {
        Block* previous = nullptr;
        std::size_t size = 0;  // of the texts' room

        char* texts() noexcept { return reinterpret_cast<char*>(this + 1); }
        const char* texts() const noexcept { return reinterpret_cast<const char*>(this + 1); }
    };

    Block* allocate(std::size_t size);

    std::pmr::memory_resource* resource_;
    Block* current_ = nullptr;  // appended to; the blocks of large texts are linked behind it
    std::size_t used_ = 0;      // of the current block
};

}  // namespace orvella::crdt::detail
