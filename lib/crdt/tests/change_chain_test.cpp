// A history that begins as one device's chain of changes, each following the one before, keeps no
// range or clock for them: what it answers must not change where the chain ends, whether another
// device's change, a gap in the counters or nothing ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/crdt/document.hpp"

namespace orvella::crdt {
namespace {

// One step of a history of two devices, `a` and `b`, `b` forked from `a` before the first step.
enum class Step {
    a_edits,       // a puts "k" and a key of the step's own
    b_edits,       // the same on b
    a_merges_b,    // a takes b's changes
    b_merges_a,    // b takes a's changes
    a_skips_ahead  // a puts a list of ten items, so its next change starts ten counters on
};

// What a document answers about its history and its values.
struct Answers {
    std::vector<ChangeHash> heads;
    std::vector<std::vector<Value>> values;  // of "k" and each step's key
    std::vector<std::uint64_t> sequences;    // of every change from the heads back, in order
    std::vector<std::uint64_t> starts;       // their start counters
};

Answers answers_of(Document& document, std::size_t steps) {
    Answers answers;
    answers.heads = document.heads();
    answers.values.push_back(document.get_all(root, "k").value());
    for (std::size_t step = 0; step < steps; ++step) {
        answers.values.push_back(document.get_all(root, "s" + std::to_string(step)).value());
    }
    std::vector<ChangeHash> pending = answers.heads;
    std::vector<ChangeHash> seen;
    while (!pending.empty()) {
        const ChangeHash hash = pending.back();
        pending.pop_back();
        if (std::find(seen.begin(), seen.end(), hash) != seen.end()) {
            continue;
        }
        seen.push_back(hash);
        const auto info = document.change(hash);
        if (!info) {
            ADD_FAILURE() << "a change the heads reach is not found";
            return answers;
        }
        answers.sequences.push_back(info->sequence);
        answers.starts.push_back(info->start_counter);
        pending.insert(pending.end(), info->dependencies.begin(), info->dependencies.end());
    }
    return answers;
}

bool operator==(const Answers& left, const Answers& right) {
    return left.heads == right.heads && left.values == right.values &&
           left.sequences == right.sequences && left.starts == right.starts;
}

void apply(Document& a, Document& b, Step step, std::size_t index) {
    const auto edit = [index](Document& document, std::string_view who) {
        const std::string value = std::string(who) + std::to_string(index);
        ASSERT_TRUE(document.put(root, "k", std::string_view(value)));
        ASSERT_TRUE(document.put(root, "s" + std::to_string(index), std::uint64_t{index}));
        document.commit();
    };
    switch (step) {
        case Step::a_edits:
            return edit(a, "a");
        case Step::b_edits:
            return edit(b, "b");
        case Step::a_merges_b:
            ASSERT_TRUE(a.merge(b));
            return;
        case Step::b_merges_a:
            ASSERT_TRUE(b.merge(a));
            return;
        case Step::a_skips_ahead: {
            const auto list = a.put_object(root, "s" + std::to_string(index), ObjectKind::list);
            ASSERT_TRUE(list);
            for (std::size_t item = 0; item < 10; ++item) {
                ASSERT_TRUE(a.insert(*list, item, std::uint64_t{item}));
            }
            a.commit();
            return;
        }
    }
}

TEST(ChangeChain, ADocumentAnswersAlikeWhereverItsFirstDevicesChainEnds) {
    using enum Step;
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a lone device", {a_edits, a_edits, a_edits, a_edits}},
        {"the other device after the chain",
         {a_edits, a_edits, b_merges_a, b_edits, a_merges_b, a_edits, a_edits}},
        {"the other device concurrently",
         {a_edits, b_edits, a_edits, a_merges_b, a_edits, b_edits, a_merges_b, a_edits}},
        {"the other device first", {b_edits, b_edits, a_merges_b, a_edits, a_edits}},
        {"a change of many operations in the chain", {a_edits, a_skips_ahead, a_edits, a_edits}},
        {"concurrent after many operations",
         {a_skips_ahead, b_edits, a_edits, a_merges_b, a_skips_ahead, a_edits}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Document a;
        // Enough for the edits to be saved in chunks and read on a second thread.
        for (int filler = 0; filler < 3000; ++filler) {
            ASSERT_TRUE(a.put(root, "f" + std::to_string(filler), std::uint64_t(filler) * 7919));
            a.commit();
        }
        Document b = a.fork();
        for (std::size_t index = 0; index < test.steps.size(); ++index) {
            apply(a, b, test.steps[index], index);
        }
        const Answers written = answers_of(a, test.steps.size());
        auto loaded = Document::load(a.save());
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(answers_of(*loaded, test.steps.size()) == written);
        // Edited after its load, and the written document beside it: the edits are concurrent.
        const auto before_edit = loaded->heads();
        ASSERT_TRUE(loaded->put(root, "k", std::string_view("loaded")));
        ASSERT_TRUE(a.put(root, "k", std::string_view("written")));
        loaded->commit();
        a.commit();
        EXPECT_EQ(loaded->get_all(root, "k").value().size(), 1U);
        const auto since = loaded->save_since(before_edit);
        ASSERT_TRUE(since);
        auto other = Document::load(a.save());
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->load_incremental(*since));
        EXPECT_EQ(other->get_all(root, "k").value().size(), 2U) << "both edits after the load";
        // Its own change first, then the loaded ones as before, read again from the save.
        const Answers edited = answers_of(*loaded, test.steps.size());
        ASSERT_EQ(edited.sequences.size(), written.sequences.size() + 1);
        EXPECT_TRUE(std::equal(written.sequences.begin(), written.sequences.end(),
                               edited.sequences.begin() + 1));
        EXPECT_TRUE(
            std::equal(written.starts.begin(), written.starts.end(), edited.starts.begin() + 1));
    }
}

}  // namespace
}  // namespace orvella::crdt
