// A change's clock answers, for every actor, how many of its changes the change covers: the same
// as the maximum over its dependencies with its author's own count raised, whatever mix of
// actors wrote the history and however far the clocks grew for more actors.
#include "lib/crdt/src/causal_clocks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvella::crdt::detail {
namespace {

struct History {
    std::string name;
    std::uint32_t actors = 1;
    int changes = 0;
    int alone = 0;  // changes the first author writes before any other writes
    std::uint32_t first_author = 0;
};

class Draws {
  public:
    explicit Draws(std::uint32_t seed) : state_(seed) {}
    std::uint32_t below(std::uint32_t bound) {
        state_ = state_ * 6364136223846793005U + 1442695040888963407U;
        return static_cast<std::uint32_t>(state_ >> 33) % bound;
    }

  private:
    std::uint64_t state_;
};

TEST(CausalClocks, CoverWhatTheirAncestorsCover) {
    const History histories[] = {
        {"one actor", 1, 3000, 3000, 0},
        {"one actor, the sixth of twenty", 20, 3000, 3000, 5},
        {"one actor, then a second", 2, 2000, 1500, 0},
        {"the second actor, then the first", 2, 2000, 1500, 1},
        {"one actor, then seventy", 70, 3000, 1000, 0},
        {"the seventieth actor, then seventy", 70, 3000, 1000, 69},
        {"five actors throughout", 5, 2000, 0, 0},
        {"seventy actors throughout", 70, 3000, 0, 0},
    };
    for (const History& history : histories) {
        SCOPED_TRACE(history.name);
        Draws draws(7919);
        CausalClocks clocks;
        std::vector<std::vector<std::uint64_t>> expected;
        std::vector<std::uint64_t> written(history.actors, 0);
        for (int index = 0; index < history.changes; ++index) {
            const std::uint32_t author =
                index < history.alone ? history.first_author : draws.below(history.actors);
            // The author's previous change and up to two others, as a merge of devices makes.
            std::vector<std::size_t> dependencies;
            for (std::size_t earlier = expected.size(); earlier-- > 0;) {
                if (expected[earlier][author] == written[author] && written[author] > 0) {
                    dependencies.push_back(earlier);
                    break;
                }
            }
            for (int more = draws.below(3); more > 0 && !expected.empty(); --more) {
                dependencies.push_back(draws.below(static_cast<std::uint32_t>(expected.size())));
            }
            CausalClocks::Clock past = CausalClocks::empty;
            std::vector<std::uint64_t> counts(history.actors, 0);
            for (const std::size_t dependency : dependencies) {
                past =
                    clocks.joined(past, clocks.of_change(static_cast<std::uint32_t>(dependency)));
                for (std::uint32_t actor = 0; actor < history.actors; ++actor) {
                    counts[actor] = std::max(counts[actor], expected[dependency][actor]);
                }
            }
            counts[author] = ++written[author];
            // Kept as the log keeps them: more actors move every kept clock.
            clocks.add_change(clocks.raised(past, author, counts[author]));
            expected.push_back(counts);
        }
        for (std::uint32_t index = 0; index < expected.size(); ++index) {
            for (std::uint32_t actor = 0; actor < history.actors + 2; ++actor) {
                const std::uint64_t want = actor < history.actors ? expected[index][actor] : 0;
                ASSERT_EQ(clocks.covered(clocks.of_change(index), actor), want)
                    << "change " << index << ", actor " << actor;
            }
        }
    }
}

// Counts up to the largest a change may hold, of the first actor raised alone and beside
// another's.
TEST(CausalClocks, HoldTheLargestCountsOfTheFirstActorRaised) {
    for (const std::uint64_t count : {std::uint64_t{1}, std::uint64_t{0x7FFF'FFFF},
                                      std::uint64_t{0x8000'0000}, std::uint64_t{0xFFFF'FFFF}}) {
        SCOPED_TRACE(count);
        CausalClocks clocks;
        // The other actor first: growing for it moves only the clocks kept.
        const auto other = clocks.raised(CausalClocks::empty, 9, 3);
        const auto first = clocks.raised(CausalClocks::empty, 0, count);
        const auto both = clocks.joined(first, other);
        EXPECT_EQ(clocks.covered(first, 0), count);
        EXPECT_EQ(clocks.covered(first, 9), 0U);
        EXPECT_EQ(clocks.covered(both, 0), count);
        EXPECT_EQ(clocks.covered(both, 9), 3U);
        EXPECT_EQ(clocks.covered(clocks.raised(first, 0, count - 1), 0), count);
        EXPECT_EQ(clocks.covered(clocks.joined(other, first), 0), count);
        // Alone, then grown for another actor while kept.
        CausalClocks grown;
        grown.add_change(grown.raised(CausalClocks::empty, 3, count));
        const auto later = grown.raised(grown.of_change(0), 70, 1);
        EXPECT_EQ(grown.covered(grown.of_change(0), 3), count);
        EXPECT_EQ(grown.covered(grown.of_change(0), 67), 0U);
        EXPECT_EQ(grown.covered(later, 3), count);
        EXPECT_EQ(grown.covered(later, 70), 1U);
    }
}

}  // namespace
}  // namespace orvella::crdt::detail
