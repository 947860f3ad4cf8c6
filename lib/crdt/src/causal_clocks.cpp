/*
 * Represents each clock as a number: an index into an append-only list of four-entry nodes or,
 * with the top bit set, a count held in the number itself. Reads walk from `height_` down to the
 * leaves, two bits of the actor index a level; raising and joining rebuild upwards through `make`.
 * Raising may add a level, which moves the stored clocks and the one passed in, so another node
 * clock held from before must be fetched again.
 */
#include "lib/crdt/src/causal_clocks.hpp"

#include <algorithm>
#include <ranges>
#include <unordered_map>

namespace orvella::crdt::detail {

CausalClocks::CausalClocks() {
    // Takes index 0, so no later node gets the number that means `empty`.
    nodes_.push_back(Node{});
}

std::uint64_t CausalClocks::covered(Clock clock, std::uint32_t actor) const {
    // Without this test the higher bits would be ignored: at height 0, actor 5 would read the
    // entry of actor 1.
    if (actor >= capacity()) {
        return 0;
    }
    Clock node = clock;
    for (unsigned level = height_;; --level) {
        if (node == empty) {
            return 0;
        }
        const std::uint32_t value = node_at(node, level)[slot(actor, level)];
        if (level == 0) {
            return value;
        }
        node = value;
    }
}

CausalClocks::Clock CausalClocks::raised(Clock clock, std::uint32_t actor, std::uint64_t count) {
    while (actor >= capacity()) {
        grow(clock);
    }
    // Chosen once, before any clock is made: changing it later would give existing clocks with the
    // `lone` bit another meaning.
    if (!lone_chosen_) {
        lone_actor_ = actor;
        lone_chosen_ = true;
    }
    return raised_at(clock, height_, actor, count);
}

CausalClocks::Clock CausalClocks::joined(Clock left, Clock right) {
    return joined_at(left, right, height_);
}

CausalClocks::Node CausalClocks::node_at(Clock clock, unsigned level) const {
    if ((clock & lone) == 0) {
        return nodes_[clock];
    }
    // The lone actor's entry is the same clock at every level, down to its count on the leaves.
    Node node{};
    node[slot(lone_actor_, level)] = level == 0 ? clock & ~lone : clock;
    return node;
}

// With lone actor 0, the leaf {3, 0, 0, 0} becomes 0x80000003, and a parent holding only that in
// slot 0 becomes the same number, so neither is stored.
CausalClocks::Clock CausalClocks::make(const Node& node, unsigned level) {
    const std::size_t lone_slot = slot(lone_actor_, level);
    const std::uint32_t entry = node[lone_slot];
    const bool lone_entry = std::ranges::all_of(
        std::views::iota(std::size_t{0}, fanout),
        [&](std::size_t index) { return index == lone_slot || node[index] == 0; });
    if (lone_entry && level == 0 && entry != 0 && (entry & lone) == 0) {
        return entry | lone;
    }
    if (lone_entry && level > 0 && (entry & lone) != 0) {
        return entry;
    }
    nodes_.push_back(node);
    return static_cast<Clock>(nodes_.size() - 1);
}

CausalClocks::Clock CausalClocks::raised_at(Clock clock, unsigned level, std::uint32_t actor,
                                            std::uint64_t count) {
    Node node = clock == empty ? Node{} : node_at(clock, level);
    std::uint32_t& entry = node[slot(actor, level)];
    if (level == 0) {
        // Handing back the same clock lets the levels above stop too, so no node is added.
        if (entry >= count) {
            return clock;
        }
        entry = static_cast<std::uint32_t>(count);
    } else {
        const Clock child = raised_at(entry, level - 1, actor, count);
        if (child == entry) {
            return clock;
        }
        entry = child;
    }
    return make(node, level);
}

CausalClocks::Clock CausalClocks::joined_at(Clock left, Clock right, unsigned level) {
    if (left == right || right == empty) {
        return left;
    }
    if (left == empty) {
        return right;
    }
    // Copies: making nodes below may move the storage.
    const Node left_node = node_at(left, level);
    const Node right_node = node_at(right, level);
    Node node{};
    bool same_as_left = true;
    bool same_as_right = true;
    for (std::size_t index = 0; index < fanout; ++index) {
        node[index] = level == 0 ? std::max(left_node[index], right_node[index])
                                 : joined_at(left_node[index], right_node[index], level - 1);
        same_as_left = same_as_left && node[index] == left_node[index];
        same_as_right = same_as_right && node[index] == right_node[index];
    }
    // On leaves, {3, 1, 0, 0} joined with {2, 1, 0, 0} gives the left clock back; with {2, 5, 0,
    // 0} it needs a new node {3, 5, 0, 0}.
    if (same_as_left) {
        return left;
    }
    return same_as_right ? right : make(node, level);
}

void CausalClocks::grow(Clock& pending) {
    // Clocks that shared a root share its replacement, so joins keep skipping what they share.
    std::unordered_map<Clock, Clock> moved;
    // One that covers the lone actor only stands for the same at every height.
    const auto move = [&](Clock& clock) {
        if (clock == empty || (clock & lone) != 0) {
            return;
        }
        const auto [found, added] = moved.try_emplace(clock, empty);
        if (added) {
            Node above{};
            // Actors that fitted before have zero bits at the new level, so the old root goes in
            // slot 0.
            above[0] = clock;
            found->second = make(above, height_ + 1);
        }
        clock = found->second;
    };
    for (Clock& clock : changes_) {
        move(clock);
    }
    move(pending);
    // Comes last, because `move` names the new level as `height_ + 1`.
    ++height_;
}

}  // namespace orvella::crdt::detail
