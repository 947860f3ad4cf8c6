// For every applied change, how many changes of each actor it covers: itself and every ancestor.
// An actor's changes each descend from its previous one, so what a change covers of an actor is
// always that actor's first n changes, and one number per actor says which.
//
// A clock is a persistent trie over actor indices: raising one entry copies only the path to it,
// and joining two clocks visits only the subtrees they do not share. A long history of a few
// devices costs a few nodes per change.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "lib/crdt/src/block_vector.hpp"
#include "lib/crdt/src/large_blocks.hpp"

namespace orvella::crdt::detail {

class CausalClocks {
  public:
    using Clock = std::uint32_t;
    static constexpr Clock empty = 0;

    CausalClocks();

    // How many of the actor's changes the clock covers.
    std::uint64_t covered(Clock clock, std::uint32_t actor) const;
    // The clock also covering the actor's first `count` changes.
    Clock raised(Clock clock, std::uint32_t actor, std::uint64_t count);
    // What either clock covers.
    Clock joined(Clock left, Clock right);

    // The clock of each applied change, by its applied index.
    Clock of_change(std::uint32_t index) const {
        return index < chained_ ? lone | (index + 1) : changes_[index - chained_];
    }
    void add_change(Clock clock) {
        if (changes_.empty() && clock == (lone | (chained_ + 1))) {
            ++chained_;
        } else {
            changes_.push_back(clock);
        }
    }

  private:
    // Nodes of four entries: each change makes at least a new leaf for its author's count, and
    // with leaves of sixteen, a history of a few devices spent 64 bytes a change on them.
    static constexpr unsigned bits = 2;
    static constexpr std::size_t fanout = std::size_t{1} << bits;
    // Leaves hold counts; inner nodes hold the indices of their children (0: all zero). Both fit
    // 32 bits: a count is at most the number of changes applied, each held in memory.
    using Node = std::array<std::uint32_t, fanout>;

    // A clock with this bit covers the first (clock without it) changes of `lone_actor_` and
    // nothing else: at every level, a node whose entry for that actor is that clock (on the
    // leaves, that count) and the rest zero. No node index reaches the bit: 2^31 nodes would
    // take 32 GiB.
    static constexpr Clock lone = 0x8000'0000U;

    std::uint64_t capacity() const noexcept { return std::uint64_t{1} << (bits * (height_ + 1)); }
    static std::size_t slot(std::uint32_t actor, unsigned level) noexcept {
        return (actor >> (bits * level)) & (fanout - 1);
    }
    // The node a clock stands for at `level`, not `empty`.
    Node node_at(Clock clock, unsigned level) const;
    // The clock of `node` at `level`: a number where it covers `lone_actor_` only.
    Clock make(const Node& node, unsigned level);
    Clock raised_at(Clock clock, unsigned level, std::uint32_t actor, std::uint64_t count);
    Clock joined_at(Clock left, Clock right, unsigned level);
    // One more level for more actors; every stored clock, and `pending`, moves under it.
    void grow(Clock& pending);

    BlockVector<Node> nodes_;
    // The clocks of the changes after the first `chained_`: those are a lone device's history,
    // each change following the one before, and the n-th covers that device's first n changes,
    // which its index says without a clock stored (4 bytes a change of such a history).
    LargeVector<Clock> changes_;
    std::uint32_t chained_ = 0;
    unsigned height_ = 0;           // levels above the leaves
    std::uint32_t lone_actor_ = 0;  // the first actor raised
    bool lone_chosen_ = false;
};

}  // namespace orvella::crdt::detail
