// Both forms of a sequence's elements against the plain rule they replace: a new element goes
// right after its predecessor, past every following element whose id wins over its own. A short
// sequence, growing into a tree as it passes its size, and a tree from its first element take the
// same steps and must hold the same elements, in the same order, under the same handles.
#include "lib/crdt/src/element_sequence.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lib/crdt/src/element_tree.hpp"
#include "lib/crdt/tests/change_builder.hpp"

namespace orvella::crdt {
namespace {

using detail::Element;
using detail::ElementSequence;
using detail::ElementTree;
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

// Actor indices whose ids do not sort as their indices do, so ties exercise the bytes.
const std::vector<ActorId>& actors() {
    static const std::vector<ActorId> made{testing::actor_named(7), testing::actor_named(2),
                                           testing::actor_named(9)};
    return made;
}

// A value of each kind in turn, its payload and text size drawn from its id.
Element element_made_by(const OpId& id) {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz";
    Element element;
    element.id = id;
    element.value.id = id;
    element.value.kind = static_cast<ValueKind>((id.counter + id.actor) % 7);
    switch (element.value.kind) {
        case ValueKind::string:
            element.value.text_data = letters + id.counter % 20;
            element.value.text_size = static_cast<std::uint32_t>(1 + id.counter % 6);
            break;
        case ValueKind::map:
        case ValueKind::list:
        case ValueKind::text:
            element.value.object = static_cast<std::uint32_t>(id.counter * 31 + id.actor);
            break;
        default:
            element.value.number = ~id.counter * 0x9E37'79B9'7F4A'7C15ULL;
            break;
    }
    return element;
}

struct Step {
    enum class Action { insert, remove } action;
    OpId id;
    std::optional<OpId> after;  // of an insert; the start when nothing
};

Step insert(OpId id, std::optional<OpId> after = std::nullopt) {
    return {Step::Action::insert, id, after};
}
Step remove(OpId id) {
    return {Step::Action::remove, id, std::nullopt};
}

std::vector<Step> appends(std::uint64_t count) {
    std::vector<Step> steps;
    for (std::uint64_t counter = 1; counter <= count; ++counter) {
        steps.push_back(insert({counter, 0},
                               counter > 1 ? std::optional<OpId>({counter - 1, 0}) : std::nullopt));
    }
    return steps;
}

std::vector<Step> each_at_the_start(std::uint64_t count) {
    std::vector<Step> steps;
    for (std::uint64_t counter = 1; counter <= count; ++counter) {
        steps.push_back(insert({counter, static_cast<std::uint32_t>(counter % 3)}));
    }
    return steps;
}

// Inserts after one element by ids that lose and win against each other, counters repeating
// across actors, as replicas writing at one place at once make them; then each deleted in turn.
std::vector<Step> concurrent_at_one_place(std::uint64_t rounds) {
    std::vector<Step> steps{insert({1, 0})};
    for (std::uint64_t round = 0; round < rounds; ++round) {
        for (std::uint32_t actor = 0; actor < 3; ++actor) {
            // Within each eleven rounds an actor's counters differ, and are higher after them.
            const std::uint64_t counter = 2 + (round * 5 + actor * 3) % 11 + round / 11 * 11;
            steps.push_back(insert({counter, actor}, OpId{1, 0}));
        }
    }
    std::vector<Step> removals;
    for (const Step& step : steps) {
        if (step.id.counter % 2 == 0) {
            removals.push_back(remove(step.id));
        }
    }
    steps.insert(steps.end(), removals.begin(), removals.end());
    return steps;
}

// Random places and ids, counters often below existing ones, with a quarter of steps deletes.
std::vector<Step> at_random(unsigned seed, int count) {
    std::mt19937 random(seed);
    std::vector<Step> steps;
    std::vector<OpId> made;
    std::set<std::pair<std::uint64_t, std::uint32_t>> taken;
    for (int step = 0; step < count; ++step) {
        if (!made.empty() && random() % 4 == 0) {
            steps.push_back(remove(made[random() % made.size()]));
            continue;
        }
        const OpId id{1 + random() % 60, static_cast<std::uint32_t>(random() % actors().size())};
        if (!taken.insert({id.counter, id.actor}).second) {
            continue;
        }
        std::optional<OpId> after;
        if (!made.empty() && random() % 5 != 0) {
            after = made[random() % made.size()];
        }
        steps.push_back(insert(id, after));
        made.push_back(id);
    }
    return steps;
}

// A short sequence given an id past what its elements keep of a counter, then more after it.
std::vector<Step> a_counter_past_48_bits() {
    std::vector<Step> steps = appends(5);
    const OpId large{std::uint64_t{1} << 50, 1};
    steps.push_back(insert(large, OpId{2, 0}));
    steps.push_back(insert({6, 2}, OpId{2, 0}));
    steps.push_back(insert({(std::uint64_t{1} << 50) + 1, 0}, large));
    steps.push_back(remove({3, 0}));
    return steps;
}

// What a test compares of an element: its id, value and whether it is deleted.
std::string described(const Element& element) {
    std::uint64_t payload = 0;
    std::memcpy(&payload, &element.value.number, sizeof payload);
    return std::to_string(element.id.counter) + "@" + std::to_string(element.id.actor) + " kind " +
           std::to_string(static_cast<int>(element.value.kind)) + " value " +
           std::to_string(payload) + "/" + std::to_string(element.value.text_size) +
           (element.value.id == element.id ? "" : " of another id") +
           (element.deleted ? " deleted" : "");
}

template <class Sequence>
std::vector<std::string> in_order(const Sequence& sequence) {
    std::vector<std::string> elements;
    sequence.for_each([&](const Element& element) { elements.push_back(described(element)); });
    return elements;
}

template <class Sequence>
std::vector<std::string> shown(const Sequence& sequence) {
    std::vector<std::string> elements;
    for (std::size_t index = 0; index < sequence.visible_count(); ++index) {
        const auto at = sequence.visible_at(index);
        elements.push_back(at ? described(sequence.element(*at)) : "nothing");
    }
    if (sequence.visible_at(sequence.visible_count())) {
        elements.emplace_back("one past the last shown");
    }
    return elements;
}

// Takes `steps` in both forms and the plain rule, naming each element by the handle its insert
// was first found at: handles taken while short must still name it once grown. A copy of the
// sequence taken halfway takes the rest of the steps too, moved once, and must end alike.
void expect_the_forms_agree(const std::vector<Step>& steps) {
    PlainSequence plain(actors());
    ElementSequence sequence;
    ElementTree tree({}, {}, actors());
    std::optional<ElementSequence> copied;
    std::map<std::pair<std::uint64_t, std::uint32_t>, ElementSequence::Handle> handles;
    const auto handle_of = [&](const OpId& id) { return handles.at({id.counter, id.actor}); };
    for (std::size_t index = 0; index < steps.size(); ++index) {
        if (index == steps.size() / 2) {
            copied.emplace(sequence);
        }
        const Step& step = steps[index];
        if (step.action == Step::Action::remove) {
            sequence.mark_deleted(handle_of(step.id));
            tree.mark_deleted(handle_of(step.id));
            plain.mark_deleted(step.id);
            if (copied) {
                copied->mark_deleted(handle_of(step.id));
            }
            continue;
        }
        const Element element = element_made_by(step.id);
        const auto after = step.after ? std::optional(handle_of(*step.after)) : std::nullopt;
        sequence.insert(after, element, actors());
        if (copied) {
            copied->insert(after, element, actors());
        }
        tree.insert(after, element, actors());
        plain.insert(step.after, element);
        const auto found = sequence.find(step.id);
        ASSERT_TRUE(found);
        ASSERT_EQ(tree.find(step.id), found);
        handles[{step.id.counter, step.id.actor}] = *found;
    }
    std::vector<std::string> expected;
    std::vector<std::string> expected_shown;
    for (const Element& element : plain.elements()) {
        expected.push_back(described(element));
        if (!element.deleted) {
            expected_shown.push_back(described(element));
        }
    }
    EXPECT_EQ(in_order(sequence), expected);
    EXPECT_EQ(in_order(tree), expected);
    ASSERT_TRUE(copied);
    const ElementSequence moved(std::move(*copied));
    EXPECT_EQ(in_order(moved), expected);
    ElementSequence assigned;
    assigned = moved;
    EXPECT_EQ(shown(assigned), expected_shown);
    EXPECT_EQ(shown(sequence), expected_shown);
    EXPECT_EQ(shown(tree), expected_shown);
    for (const Element& element : plain.elements()) {
        const ElementSequence::Handle handle = handle_of(element.id);
        EXPECT_EQ(described(sequence.element(handle)), described(element));
        EXPECT_EQ(sequence.find(element.id), handle);
        EXPECT_EQ(described(tree.element(handle)), described(element));
    }
    EXPECT_FALSE(sequence.find({999, 0}));
    EXPECT_FALSE(tree.find({999, 0}));
}

TEST(CrdtElementSequence, ShortAndTreeFormsFollowThePlainRule) {
    struct Case {
        std::string name;
        std::vector<Step> steps;
    };
    std::vector<Case> cases{
        {"ten appends", appends(10)},
        {"appends past the short size", appends(150)},
        {"each at the start, short", each_at_the_start(20)},
        {"each at the start past the short size", each_at_the_start(150)},
        {"concurrent at one place, short", concurrent_at_one_place(3)},
        {"concurrent at one place past the short size", concurrent_at_one_place(50)},
        {"a counter past 48 bits", a_counter_past_48_bits()},
    };
    for (unsigned seed = 1; seed <= 30; ++seed) {
        cases.push_back({"short at random, seed " + std::to_string(seed), at_random(seed, 28)});
        cases.push_back({"grown at random, seed " + std::to_string(seed), at_random(seed, 400)});
    }
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        expect_the_forms_agree(each.steps);
    }
}

}  // namespace
}  // namespace orvella::crdt
