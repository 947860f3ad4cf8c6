// The change log answers what each actor made, what a change's past covers and what it depends on
// from its ranges and dependencies, which it keeps only past the first actor's chain of changes,
// each after the one before it alone and starting where it ended: the answers must be those of
// every one stored, wherever and however the chain ends.
#include "lib/crdt/src/change_log.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "lib/crdt/src/inline_indexes.hpp"
#include "lib/crdt/tests/change_builder.hpp"

namespace orvella::crdt::detail {
namespace {

// A change of one operation by the document actor `author`, at the start counter, after the
// changes at the given places in its history.
struct Made {
    std::uint32_t author = 0;
    std::uint64_t start = 0;
    std::vector<std::size_t> after;
};

// What each change of the history covers, itself included: the model the log is held to.
std::vector<std::vector<bool>> covered_by_each(const std::vector<Made>& history) {
    std::vector<std::vector<bool>> covered;
    for (std::size_t index = 0; index < history.size(); ++index) {
        std::vector<bool> own(history.size(), false);
        own[index] = true;
        for (const std::size_t earlier : history[index].after) {
            for (std::size_t at = 0; at < index; ++at) {
                own[at] = own[at] || covered[earlier][at];
            }
        }
        covered.push_back(own);
    }
    return covered;
}

TEST(ChangeLog, AnswersAsEveryRangeSaysWhereverTheFirstActorsChainEnds) {
    struct Case {
        const char* name;
        std::vector<Made> history;
    };
    const Case cases[] = {
        {"a chain alone", {{0, 1, {}}, {0, 2, {0}}, {0, 3, {1}}, {0, 4, {2}}}},
        {"a chain ended by a gap in the counters",
         {{0, 1, {}}, {0, 2, {0}}, {0, 6, {1}}, {0, 7, {2}}}},
        {"a chain ended by a gap at its second change", {{0, 3, {}}, {0, 9, {0}}, {0, 10, {1}}}},
        {"a chain ended by another actor's change",
         {{0, 1, {}}, {0, 2, {0}}, {1, 3, {1}}, {0, 4, {2}}, {0, 5, {3}}}},
        {"a chain ended by a concurrent change",
         {{0, 1, {}}, {0, 2, {0}}, {1, 1, {}}, {0, 3, {1}}, {1, 4, {2, 3}}, {0, 5, {4}}}},
        {"a chain ended by a change after two", {{0, 1, {}}, {1, 1, {}}, {0, 2, {0, 1}}}},
        {"another actor first", {{1, 1, {}}, {0, 2, {0}}, {0, 3, {1}}, {1, 4, {2}}}},
        {"a change after a chain but not its last",
         {{0, 1, {}}, {0, 2, {0}}, {1, 2, {0}}, {0, 3, {1, 2}}}},
        {"counters past 32 bits",
         {{0, 1, {}},
          {0, 2, {0}},
          {0, 0x1'0000'0003, {1}},
          {0, 0x1'0000'0004, {2}},
          {1, 0x1'0000'0005, {3}}}},
        {"counters past 32 bits from the first change",
         {{0, 0x1'0000'0001, {}}, {0, 0x1'0000'0002, {0}}, {1, 5, {}}}},
        {"a change below 32 bits after one past them",
         {{0, 1, {}}, {0, 0x1'0000'0002, {0}}, {1, 2, {0}}, {1, 3, {2}}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ChangeLog log;
        std::vector<SharedChange> changes;
        std::vector<std::uint64_t> sequences;
        std::vector<std::uint64_t> made_by(2, 0);
        for (const Made& made : test.history) {
            std::vector<ChangeHash> after;
            for (const std::size_t earlier : made.after) {
                after.push_back(changes[earlier]->hash);
            }
            sequences.push_back(++made_by[made.author]);
            changes.push_back(testing::null_put(testing::actor_named(made.author == 0 ? 1 : 2),
                                                sequences.back(), made.start, after));
            InlineIndexes dependencies;
            ASSERT_TRUE(log.find_dependencies(*changes.back(), dependencies));
            const auto past = log.past_of(dependencies.view());
            log.record(changes.back(), made.author, past, dependencies.view());
        }
        const auto covered = covered_by_each(test.history);
        for (std::uint32_t actor = 0; actor < 2; ++actor) {
            SCOPED_TRACE(actor);
            std::uint64_t last_end = 0;
            for (std::size_t index = 0; index < test.history.size(); ++index) {
                const Made& made = test.history[index];
                if (made.author == actor) {
                    last_end = made.start + 1;
                    EXPECT_EQ(log.applied_by(actor, sequences[index]), index);
                }
            }
            EXPECT_EQ(log.last_sequence(actor), made_by[actor]);
            EXPECT_EQ(log.last_end_counter(actor), last_end);
            EXPECT_EQ(log.applied_by(actor, made_by[actor] + 1), std::nullopt);
        }
        for (std::uint32_t index = 0; index < test.history.size(); ++index) {
            SCOPED_TRACE(index);
            EXPECT_EQ(log.end_counter_at(index), test.history[index].start + 1);
            const std::uint32_t own[] = {index};
            const auto past = log.past_of(own);
            // Each operation of the history and the counters either side of it.
            for (std::size_t made = 0; made < test.history.size(); ++made) {
                const Made& operation = test.history[made];
                for (const std::uint64_t counter :
                     {operation.start - 1, operation.start, operation.start + 1}) {
                    bool expected = false;
                    for (std::size_t other = 0; other < test.history.size(); ++other) {
                        expected = expected || (covered[index][other] &&
                                                test.history[other].author == operation.author &&
                                                test.history[other].start == counter);
                    }
                    EXPECT_EQ(log.covers(past, OpId{counter, operation.author}), expected)
                        << "counter " << counter << " of actor " << operation.author;
                }
            }
            EXPECT_EQ(log.change_at(index)->hash, changes[index]->hash);
            const auto dependencies = log.dependencies_at(index);
            EXPECT_EQ(std::vector<std::size_t>(dependencies.begin(), dependencies.end()),
                      test.history[index].after);
        }
    }
}

}  // namespace
}  // namespace orvella::crdt::detail
