// Lists built by one crafted change of many inserts load in time proportional to their length,
// whatever place each insert names.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/tests/change_builder.hpp"
#include "lib/crdt/tests/load_budget.hpp"
#include "lib/crdt/tests/tree_dump.hpp"

namespace orvella::crdt {
namespace {

using detail::Change;
using detail::ChangeOp;
using detail::ChangeRef;
using detail::ChangeScalar;
using detail::OpAction;
using testing::actor_named;
using testing::measure_load;
using testing::save_of;
using testing::sealed;
using testing::time_budget;
using namespace std::chrono_literals;

constexpr std::size_t item_count = 100'000;

enum class Place { after_previous, at_start };

// `count` inserts into the list `list` (in the change's own actor table), numbered from 0.
void add_inserts(Change& change, ChangeRef list, std::size_t count, Place place) {
    for (std::size_t index = 0; index < count; ++index) {
        const std::uint64_t counter = change.start_counter + change.ops().size();
        const ChangeRef after =
            place == Place::at_start || index == 0 ? ChangeRef{} : ChangeRef{counter - 1, 0};
        change.ops().push_back(ChangeOp{OpAction::insert, list, 0, after,
                                        ChangeScalar{ValueKind::unsigned_integer, index, 0}, 0, 0});
    }
}

Change change_by(std::uint8_t actor, std::uint64_t start, std::vector<ChangeHash> dependencies) {
    Change change;
    change.actors = {actor_named(actor)};
    change.sequence = 1;
    change.start_counter = start;
    change.dependencies.assign(dependencies.begin(), dependencies.end());
    return change;
}

// A change that makes a list at the root and fills it.
std::shared_ptr<Change> one_change_list(Place place) {
    Change change = change_by(1, 1, {});
    change.strings() = {"list"};
    change.ops().push_back(ChangeOp{OpAction::make_list, {}, 0, {}, {}, 0, 0});
    add_inserts(change, ChangeRef{1, 0}, item_count, place);
    return sealed(std::move(change));
}

ObjectId list_of(const Document& document) {
    return document.get(root, "list").value()->object;
}

TEST(CrdtSequenceScale, OneChangeOfManyInsertsLoadsFast) {
    struct Case {
        const char* name;
        Place place;
        std::uint64_t first;  // the value shown first
    };
    const Case cases[] = {
        {"each after the previous", Place::after_previous, 0},
        {"each at the start", Place::at_start, item_count - 1},
    };
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.name);
        const auto save = save_of({one_change_list(shape.place)});
        std::optional<Document> loaded;
        const auto cost = measure_load([&] { loaded.emplace(Document::load(save).value()); });
        EXPECT_LT(cost.time, time_budget(3s));
        const ObjectId list = list_of(*loaded);
        ASSERT_EQ(loaded->length(list).value(), item_count);
        EXPECT_EQ(loaded->elements(list).value().front().unsigned_integer, shape.first);
    }
}

// Inserts at the start with low counters, concurrent with a long run of higher ones there: each
// must pass the whole run to find its place.
TEST(CrdtSequenceScale, ConcurrentInsertsPastALongRunLoadFastInEitherOrder) {
    Change base_change = change_by(1, 1, {});
    base_change.strings() = {"list"};
    base_change.ops().push_back(ChangeOp{OpAction::make_list, {}, 0, {}, {}, 0, 0});
    const auto base = sealed(std::move(base_change));

    Change run = change_by(2, 1'000'000, {base->hash});
    run.actors.push_back(actor_named(1));
    add_inserts(run, ChangeRef{1, 1}, item_count, Place::after_previous);
    const auto high = sealed(std::move(run));

    Change at_start = change_by(3, 2, {base->hash});
    at_start.actors.push_back(actor_named(1));
    add_inserts(at_start, ChangeRef{1, 1}, item_count, Place::at_start);
    const auto low = sealed(std::move(at_start));

    std::vector<std::string> trees;
    for (const auto& order : {std::vector{base, high, low}, std::vector{base, low, high}}) {
        const auto save = save_of(order);
        std::optional<Document> loaded;
        const auto cost = measure_load([&] { loaded.emplace(Document::load(save).value()); });
        EXPECT_LT(cost.time, time_budget(6s));
        const auto values = loaded->elements(list_of(*loaded)).value();
        ASSERT_EQ(values.size(), 2 * item_count);
        // The higher counters come first; the inserts at the start show latest first.
        EXPECT_EQ(values[0].unsigned_integer, 0U);
        EXPECT_EQ(values[item_count].unsigned_integer, item_count - 1);
        EXPECT_EQ(values.back().unsigned_integer, 0U);
        trees.push_back(testing::dump_tree(*loaded));
    }
    EXPECT_EQ(trees[0], trees[1]);
}

}  // namespace
}  // namespace orvella::crdt
