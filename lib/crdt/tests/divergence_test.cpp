// Crafted changes that used to split replicas: every delivery order ends in the same heads, the
// same tree and the same queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/tests/change_builder.hpp"
#include "lib/crdt/tests/tree_dump.hpp"

namespace orvella::crdt {
namespace {

using detail::Change;
using detail::ChangeOp;
using detail::ChangeRef;
using detail::ChangeScalar;
using detail::OpAction;
using testing::actor_named;
using testing::save_of;
using testing::sealed;
using Shared = std::shared_ptr<Change>;

// A change by actors[0] naming the other actors (by their names) in order of first use.
Shared change_of(std::vector<std::uint8_t> actors, std::uint64_t sequence, std::uint64_t start,
                 std::vector<ChangeHash> dependencies, std::vector<std::string_view> strings,
                 std::vector<ChangeOp> ops, std::vector<ChangeRef> preds = {}) {
    Change change;
    for (const std::uint8_t actor : actors) {
        change.actors.push_back(actor_named(actor));
    }
    change.sequence = sequence;
    change.start_counter = start;
    std::sort(dependencies.begin(), dependencies.end());
    change.dependencies.assign(dependencies.begin(), dependencies.end());
    change.strings().assign(strings.begin(), strings.end());
    change.ops().assign(ops.begin(), ops.end());
    change.preds().assign(preds.begin(), preds.end());
    return sealed(std::move(change));
}

ChangeScalar number(std::uint64_t value) {
    return ChangeScalar{ValueKind::unsigned_integer, value, 0};
}

ChangeOp put(ChangeRef object, std::uint32_t key, std::uint64_t value, std::uint32_t preds = 0,
             std::uint32_t pred_begin = 0) {
    return ChangeOp{OpAction::put, object, key, {}, number(value), pred_begin, preds};
}

struct ReplicaState {
    std::vector<ChangeHash> heads;
    std::string tree;
    std::size_t queued = 0;

    friend bool operator==(const ReplicaState&, const ReplicaState&) = default;
    friend void PrintTo(const ReplicaState& replica, std::ostream* out) {
        *out << replica.heads.size() << " heads, " << replica.queued << " queued, " << replica.tree;
    }
};

// Delivers `base`, then `changes` one at a time in every order; every order must end alike.
ReplicaState converge_in_every_order(const Shared& base, std::vector<Shared> changes) {
    std::sort(changes.begin(), changes.end());
    std::optional<ReplicaState> first;
    do {
        Document document;
        EXPECT_TRUE(document.load_incremental(save_of({base})));
        const ObjectId m = document.get(root, "m").value()->object;
        for (const Shared& change : changes) {
            static_cast<void>(document.load_incremental(save_of({change})));
        }
        // A handle taken before stays on its object, even when a displaced change rebuilt the
        // tree.
        EXPECT_EQ(document.get(root, "m").value()->object, m);
        const ReplicaState replica{document.heads(), testing::dump_tree(document),
                                   document.queued_change_count()};
        if (!first) {
            first = replica;
        }
        EXPECT_EQ(replica, *first);
    } while (std::next_permutation(changes.begin(), changes.end()));
    return *first;
}

// Makes a list at "list", puts 0 at "k" and makes a map at "m" (counters 1 to 3).
Shared base_change() {
    return change_of({1}, 1, 1, {}, {"list", "k", "m"},
                     {ChangeOp{OpAction::make_list, {}, 0, {}, {}, 0, 0}, put({}, 1, 0),
                      ChangeOp{OpAction::make_map, {}, 2, {}, {}, 0, 0}});
}

TEST(CrdtDivergence, ReferencesOutsideTheCausalPastAreRefusedInEveryOrder) {
    const Shared base = base_change();
    // Concurrent with the changes below: overwrites "k" (counter 4), inserts into the list
    // (counter 5), makes a map at "x" (counter 6).
    const Shared concurrent =
        change_of({2, 1}, 1, 4, {base->hash}, {"k", "x"},
                  {put({}, 0, 1, 1), ChangeOp{OpAction::insert, {1, 1}, 0, {}, number(7), 0, 0},
                   ChangeOp{OpAction::make_map, {}, 1, {}, {}, 0, 0}},
                  {ChangeRef{2, 1}});
    // Each names an operation of `concurrent` without depending on it.
    const Shared overwrite =
        change_of({3, 2}, 1, 7, {base->hash}, {"k"}, {put({}, 0, 3, 1)}, {ChangeRef{4, 1}});
    const Shared insert_after =
        change_of({4, 1, 2}, 1, 7, {base->hash}, {},
                  {ChangeOp{OpAction::insert, {1, 1}, 0, ChangeRef{5, 2}, number(9), 0, 0}});
    const Shared put_into = change_of({5, 2}, 1, 7, {base->hash}, {"z"}, {put({6, 1}, 0, 1)});
    // The same overwrite, depending on what it overwrites: queued until that arrives.
    const Shared follows = change_of({6, 2}, 1, 7, {base->hash, concurrent->hash}, {"k"},
                                     {put({}, 0, 4, 1)}, {ChangeRef{4, 1}});

    const ReplicaState replica =
        converge_in_every_order(base, {concurrent, overwrite, insert_after, put_into, follows});
    auto expected_heads = std::vector{follows->hash};
    EXPECT_EQ(replica.heads, expected_heads);
    EXPECT_EQ(replica.queued, 0U);
}

// Counters past 32 bits: an operation is found in the causal past by its whole counter, not by
// its lower half.
TEST(CrdtDivergence, CountersPast32BitsAreFoundByTheirWholeValue) {
    constexpr std::uint64_t far = (std::uint64_t{1} << 32) + 1;
    const Shared base =
        change_of({1}, 1, far, {}, {"list", "k", "m"},
                  {ChangeOp{OpAction::make_list, {}, 0, {}, {}, 0, 0}, put({}, 1, 0),
                   ChangeOp{OpAction::make_map, {}, 2, {}, {}, 0, 0}});
    const Shared overwrite = change_of({2, 1}, 1, far + 3, {base->hash}, {"k"}, {put({}, 0, 1, 1)},
                                       {ChangeRef{far + 1, 1}});
    // Names the counter `base`'s put would have with its upper half lost.
    const Shared lower_half =
        change_of({3, 1}, 1, far + 3, {base->hash}, {"k"}, {put({}, 0, 2, 1)}, {ChangeRef{2, 1}});

    const ReplicaState replica = converge_in_every_order(base, {overwrite, lower_half});
    EXPECT_EQ(replica.heads, std::vector{overwrite->hash});
    EXPECT_EQ(replica.queued, 0U);
}

// Actor 2's first change after `base`, overwriting "k" with `value`: changes made with different
// values claim one sequence number.
Shared twin(const Shared& base, std::uint64_t value) {
    return change_of({2, 1}, 1, 4, {base->hash}, {"k"}, {put({}, 0, value, 1)}, {ChangeRef{2, 1}});
}

TEST(CrdtDivergence, TwoChangesForOneSequenceNumberResolveAlikeInEveryOrder) {
    const Shared base = base_change();
    const Shared first = twin(base, 1);
    // Twins on either side of `first`, so both outcomes are exercised.
    Shared smaller;
    Shared larger;
    for (std::uint64_t value = 2; !smaller || !larger; ++value) {
        const Shared candidate = twin(base, value);
        (candidate->hash < first->hash ? smaller : larger) = candidate;
    }
    // Dependants of `first`: its author's next change and another actor's.
    const Shared next =
        change_of({2}, 2, 5, {first->hash}, {"k"}, {put({}, 0, 5, 1)}, {ChangeRef{4, 0}});
    const Shared other = change_of({3, 1}, 1, 5, {first->hash}, {"z"}, {put({3, 1}, 0, 1)});

    struct Case {
        const char* name;
        Shared rival;
        std::vector<ChangeHash> heads;
        std::size_t queued;  // dependants of a change that lost
    };
    const Case cases[] = {
        {"the rival has the smaller hash", smaller, {smaller->hash}, 2},
        {"the rival has the larger hash", larger, {}, 0},
    };
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.name);
        const ReplicaState replica =
            converge_in_every_order(base, {first, shape.rival, next, other});
        auto heads = shape.heads.empty() ? std::vector{next->hash, other->hash} : shape.heads;
        std::sort(heads.begin(), heads.end());
        EXPECT_EQ(replica.heads, heads);
        EXPECT_EQ(replica.queued, shape.queued);
    }
}

// Two changes of actor 2 claiming its first sequence number, overwriting "k" of `base`: the one
// every replica keeps, and the one it displaces.
std::pair<Shared, Shared> rivals_on(const Shared& base) {
    Shared kept =
        change_of({2, 1}, 1, 3, {base->hash}, {"k"}, {put({}, 0, 1, 1)}, {ChangeRef{1, 1}});
    Shared displaced =
        change_of({2, 1}, 1, 3, {base->hash}, {"k"}, {put({}, 0, 2, 1)}, {ChangeRef{1, 1}});
    if (displaced->hash < kept->hash) {
        std::swap(kept, displaced);
    }
    return {kept, displaced};
}

// Displacing a change rebuilds the tree from the kept changes, decoded again from their bytes:
// the identifier texts of a received change (as a key and as a value) must still view storage the
// document keeps, and a save must spell them as before.
TEST(CrdtDivergence, ARebuiltTreeKeepsTheIdentifierTextsOfReceivedChanges) {
    constexpr std::string_view key = "6f1c2d3e-4a5b-4c6d-8e7f-0a1b2c3d4e5f";
    constexpr std::string_view value = "0f1e2d3c-4b5a-4697-a8b9-cadbecfd0e1f";
    const Shared base = change_of(
        {1}, 1, 1, {}, {"k", key, value},
        {put({}, 0, 0), ChangeOp{OpAction::put, {}, 1, {}, ChangeScalar{ValueKind::string, 0, 2}}});
    const auto [kept, displaced] = rivals_on(base);

    Document rebuilt;
    Document direct;
    for (const Shared& change : {base, displaced, kept}) {
        ASSERT_TRUE(rebuilt.load_incremental(save_of({change})));
    }
    for (const Shared& change : {base, kept}) {
        ASSERT_TRUE(direct.load_incremental(save_of({change})));
    }
    ASSERT_EQ(rebuilt.heads(), std::vector{kept->hash});
    const auto read = rebuilt.get(root, key).value();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->string, value);
    EXPECT_EQ(testing::dump_tree(rebuilt), testing::dump_tree(direct));
    EXPECT_EQ(rebuilt.save(), direct.save());
}

// A rebuilt tree may differ anywhere: a reader following the edits must read all of it again.
TEST(CrdtDivergence, ARebuildNamesNoEditedPaths) {
    const Shared base = change_of({1}, 1, 1, {}, {"k"}, {put({}, 0, 0)});
    const auto [kept, displaced] = rivals_on(base);
    Document document;
    for (const Shared& change : {base, displaced}) {
        ASSERT_TRUE(document.load_incremental(save_of({change})));
    }
    document.track_edits();
    ASSERT_TRUE(document.load_incremental(save_of({kept})));
    ASSERT_EQ(document.heads(), std::vector{kept->hash});
    EXPECT_EQ(document.take_edits(2), std::nullopt);
}

// Actor 2's chain after `base`: its first change, then, from sequence `split` on, changes that
// write `value`; chains with the same `split` and different values part at that sequence number.
std::vector<Shared> chain_of(const Shared& base, std::uint64_t length, std::uint64_t split,
                             std::uint64_t value) {
    std::vector<Shared> chain{twin(base, 1)};
    for (std::uint64_t sequence = 2; sequence <= length; ++sequence) {
        chain.push_back(change_of({2}, sequence, sequence + 3, {chain.back()->hash}, {"k"},
                                  {put({}, 0, sequence < split ? sequence : value, 1)},
                                  {ChangeRef{sequence + 2, 0}}));
    }
    return chain;
}

// A merge takes every change of the other document that is not applied here, wherever one
// actor's changes on the two sides part: it ends as receiving those changes one by one does.
TEST(CrdtDivergence, AMergeTakesAnActorsChangesFromWhereTheTwoSidesPart) {
    const Shared base = base_change();
    struct Case {
        const char* name;
        std::uint64_t here_length;
        std::uint64_t other_length;
        std::uint64_t split;
    };
    const Case cases[] = {
        {"the other side is longer and parts after the first change", 3, 5, 2},
        {"the other side is shorter and parts after the second change", 5, 4, 3},
        {"the sides part at the last change here", 4, 4, 4},
        {"the other side goes on from the last change here", 2, 6, 7},
    };
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.name);
        const auto here_chain = chain_of(base, shape.here_length, shape.split, 100);
        const auto other_chain = chain_of(base, shape.other_length, shape.split, 200);
        const auto loaded = [&](const std::vector<Shared>& chain) {
            Document document;
            EXPECT_TRUE(document.load_incremental(save_of({base})));
            for (const Shared& change : chain) {
                EXPECT_TRUE(document.load_incremental(save_of({change})));
            }
            return document;
        };
        Document merged = loaded(here_chain);
        Document other = loaded(other_chain);
        Document received = loaded(here_chain);
        for (const Shared& change : other_chain) {
            static_cast<void>(received.load_incremental(save_of({change})));
        }
        static_cast<void>(merged.merge(other));
        EXPECT_EQ(merged.heads(), received.heads());
        EXPECT_EQ(testing::dump_tree(merged), testing::dump_tree(received));
        EXPECT_EQ(merged.queued_change_count(), received.queued_change_count());
    }
}

// A save holds one change per actor and sequence number. A load refuses a second one whichever
// comes first, instead of rebuilding the tree for it, once per such pair of a crafted save.
TEST(CrdtDivergence, ALoadRefusesTwoChangesForOneSequenceNumberInEitherOrder) {
    const Shared base = base_change();
    const Shared first = twin(base, 1);
    const Shared second = twin(base, 2);
    for (const auto& order : {std::vector{base, first, second}, std::vector{base, second, first}}) {
        const auto loaded = Document::load(save_of(order));
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.error(), Error{Error::Code::conflicting_change});
    }
}

}  // namespace
}  // namespace orvella::crdt
