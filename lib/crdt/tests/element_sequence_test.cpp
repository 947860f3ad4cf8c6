// The element tree against the plain rule it replaces: a new element goes right after its
// predecessor, past every following element whose id wins over its own.
#include "lib/crdt/src/element_sequence.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "lib/crdt/tests/change_builder.hpp"

namespace orvella::crdt {
namespace {

using detail::Element;
using detail::ElementSequence;
using detail::OpId;

class PlainSequence {
  public:
    explicit PlainSequence(const std::vector<ActorId>& actors) : actors_(actors) {}

    void insert(std::optional<OpId> after, const Element& element) {
        std::size_t position = 0;
        if (after) {
            position = index_of(*after) + 1;
        }
        while (position < elements_.size() && wins(elements_[position].id, element.id)) {
            ++position;
        }
        elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(position), element);
    }

    void mark_deleted(const OpId& id) { elements_[index_of(id)].deleted = true; }
    const std::vector<Element>& elements() const { return elements_; }

  private:
    std::size_t index_of(const OpId& id) const {
        return static_cast<std::size_t>(
            std::find_if(elements_.begin(), elements_.end(),
                         [&](const Element& element) { return element.id == id; }) -
            elements_.begin());
    }
    bool wins(const OpId& a, const OpId& b) const {
        return a.counter != b.counter ? a.counter > b.counter : actors_[a.actor] > actors_[b.actor];
    }

    const std::vector<ActorId>& actors_;
    std::vector<Element> elements_;
};

std::vector<OpId> ids_in_order(const ElementSequence& sequence) {
    std::vector<OpId> ids;
    sequence.for_each([&](const Element& element) { ids.push_back(element.id); });
    return ids;
}

TEST(CrdtElementSequence, MatchesThePlainRuleWhateverTheInsertOrder) {
    // Actor indices whose ids do not sort as their indices do, so ties exercise the bytes.
    const std::vector<ActorId> actors{testing::actor_named(7), testing::actor_named(2),
                                      testing::actor_named(9)};
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        ElementSequence tree;
        PlainSequence plain(actors);
        std::vector<OpId> made;
        for (int step = 0; step < 400; ++step) {
            if (!made.empty() && random() % 4 == 0) {
                const OpId victim = made[random() % made.size()];
                tree.mark_deleted(*tree.find(victim));
                plain.mark_deleted(victim);
                continue;
            }
            // Counters repeat across actors and often fall below existing ones, as concurrent
            // inserts do.
            const OpId id{1 + random() % 60, static_cast<std::uint32_t>(random() % actors.size())};
            if (tree.find(id)) {
                continue;
            }
            std::optional<OpId> after;
            if (!made.empty() && random() % 5 != 0) {
                after = made[random() % made.size()];
            }
            const Element element{id, {}, false};
            tree.insert(after ? tree.find(*after) : std::nullopt, element, actors);
            plain.insert(after, element);
            made.push_back(id);
        }
        std::vector<OpId> expected;
        std::vector<OpId> visible;
        for (const Element& element : plain.elements()) {
            expected.push_back(element.id);
            if (!element.deleted) {
                visible.push_back(element.id);
            }
        }
        ASSERT_EQ(ids_in_order(tree), expected);
        ASSERT_EQ(tree.visible_count(), visible.size());
        for (std::size_t index = 0; index < visible.size(); ++index) {
            ASSERT_EQ(tree.element(*tree.visible_at(index)).id, visible[index]);
        }
        EXPECT_FALSE(tree.visible_at(visible.size()).has_value());
    }
}

}  // namespace
}  // namespace orvella::crdt
