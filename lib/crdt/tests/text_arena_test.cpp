// Texts keep their place and content through growth, large texts and moves, and every block
// goes back to the resource it came from.
#include "lib/crdt/src/text_arena.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory_resource>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvella::crdt::detail {
namespace {

class CountingResource : public std::pmr::memory_resource {
  public:
    std::size_t live_bytes = 0;
    std::size_t allocations = 0;

  private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        live_bytes += bytes;
        ++allocations;
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
        live_bytes -= bytes;
        std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

TEST(TextArena, TextsStayInPlaceThroughGrowthLargeTextsAndMovesAndAllBlocksAreFreed) {
    CountingResource resource;
    {
        std::vector<std::pair<std::string, std::string_view>> kept;
        TextArena moved_from(&resource);
        // A large text first, before any block of small ones, then small ones filling several
        // blocks with large ones between them.
        for (std::size_t index = 0; index < 400; ++index) {
            const std::size_t size = index % 97 == 0 ? 20'000 + index : 1 + index % 61;
            std::string text(size, static_cast<char>('a' + index % 26));
            const std::string_view view = moved_from.append(text);
            kept.emplace_back(std::move(text), view);
        }
        TextArena arena(std::move(moved_from));
        TextArena assigned(&resource);
        assigned.append("replaced by the move");
        assigned = std::move(arena);
        kept.emplace_back("after the move", assigned.append("after the move"));
        for (const auto& [text, view] : kept) {
            EXPECT_EQ(view, text);
        }
    }
    EXPECT_EQ(resource.live_bytes, 0u);
}

TEST(TextArena, AReservedFirstBlockHoldsExactlyTheTextsAnnounced) {
    CountingResource resource;
    {
        TextArena arena(&resource);
        arena.reserve(72);
        const std::string_view first = arena.append(std::string(36, 'x'));
        const std::string_view second = arena.append(std::string(36, 'y'));
        EXPECT_EQ(resource.allocations, 1u);
        EXPECT_EQ(second.data(), first.data() + first.size());
        // A decoded change finds its identifier texts again by their place in the block.
        EXPECT_EQ(arena.contiguous_texts(), std::string(36, 'x') + std::string(36, 'y'));
        EXPECT_EQ(arena.contiguous_texts().data(), first.data());
        arena.append("z");
        EXPECT_EQ(resource.allocations, 2u);
        EXPECT_TRUE(arena.contiguous_texts().empty());
    }
    EXPECT_EQ(resource.live_bytes, 0u);
}

}  // namespace
}  // namespace orvella::crdt::detail
