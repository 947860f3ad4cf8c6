// A load holds each long text once, in a block the reader's window of earlier texts and the tree
// share: the tree's values must read what was saved whatever lets go first (the window, the batch
// carrying the row, the tree on an edit, a copy of the tree), in saves read ahead and read alone.
#include "lib/crdt/src/shared_long_text.hpp"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/save_format.hpp"
#include "lib/crdt/src/tree_texts.hpp"
#include "lib/crdt/tests/load_budget.hpp"
#include "lib/crdt/tests/noise.hpp"

namespace orvella::crdt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A long text of `size` letters beginning with `beginning`, the rest drawn from `seed`.
std::string long_text(const std::string& beginning, std::size_t size, std::uint64_t seed) {
    return beginning + testing::noise(seed, size - beginning.size());
}

// Notes of `records` records under the root, each grown by `rounds` appends, a change an append,
// so each version extends the one before; `notes` ends as what the tree shows.
Document grown_notes(int records, int rounds, std::vector<std::string>& notes) {
    Document document;
    notes.assign(static_cast<std::size_t>(records), {});
    for (int round = 0; round < rounds; ++round) {
        for (int index = 0; index < records; ++index) {
            std::string& note = notes[static_cast<std::size_t>(index)];
            note = note.empty() ? long_text("note " + std::to_string(index) + ": ", 80,
                                            static_cast<std::uint32_t>(index))
                                : note + long_text(" then", 20, static_cast<std::uint32_t>(round));
            static_cast<void>(document.put(root, "n" + std::to_string(index), note));
            document.commit();
        }
    }
    return document;
}

void expect_notes(const Document& document, const std::vector<std::string>& notes) {
    for (std::size_t index = 0; index < notes.size(); ++index) {
        const auto value = document.get(root, "n" + std::to_string(index));
        ASSERT_TRUE(value && *value) << "n" << index;
        EXPECT_EQ((*value)->string, notes[index]) << "n" << index;
    }
}

// What follows the load, whose document must show the notes throughout.
struct AfterLoad {
    const char* name;
    std::function<void(Document& loaded, std::vector<std::string>& notes)> step;
};

// Saves read ahead (on a second thread) and read alone.
const int record_counts[] = {4, 400};

TEST(SharedLongTexts, LoadedNotesReadAsSavedWhateverFollowsTheLoad) {
    const AfterLoad steps[] = {
        {"nothing", [](Document&, std::vector<std::string>&) {}},
        {"each note edited, releasing the text the tree held",
         [](Document& loaded, std::vector<std::string>& notes) {
             for (std::size_t index = 0; index < notes.size(); index += 2) {
                 notes[index] = long_text("edited ", 120, static_cast<std::uint32_t>(index));
                 ASSERT_TRUE(loaded.put(root, "n" + std::to_string(index), notes[index]));
             }
             loaded.commit();
         }},
        {"a fork, then the loaded document edited and gone",
         [](Document& loaded, std::vector<std::string>& notes) {
             Document fork = loaded.fork();
             for (std::size_t index = 0; index < notes.size(); ++index) {
                 ASSERT_TRUE(loaded.put(root, "n" + std::to_string(index), "replaced"));
             }
             loaded.commit();
             loaded = std::move(fork);
             // The fork edits too, once the document it was copied from is gone.
             notes[0] += " and more";
             ASSERT_TRUE(loaded.put(root, "n0", notes[0]));
             loaded.commit();
         }},
        {"saved and loaded again",
         [](Document& loaded, std::vector<std::string>&) {
             loaded = Document::load(loaded.save()).value();
         }},
    };
    for (const int records : record_counts) {
        std::vector<std::string> notes;
        Document written = grown_notes(records, 6, notes);
        const Bytes save = written.save();
        EXPECT_EQ(save.size() >= detail::read_ahead_min_save, records > 100);
        for (const AfterLoad& step : steps) {
            SCOPED_TRACE(std::to_string(records) + " records, " + step.name);
            std::vector<std::string> expected = notes;
            Document loaded = Document::load(save).value();
            step.step(loaded, expected);
            expect_notes(loaded, expected);
        }
    }
}

// Concurrent extensions of one note: the loser of the conflict is held as the winner is, and
// both go once an edit replaces them.
TEST(SharedLongTexts, BothTextsOfAConflictReadAsSavedUntilAnEditReplacesThem) {
    for (const int records : record_counts) {
        SCOPED_TRACE(std::to_string(records) + " records");
        std::vector<std::string> notes;
        Document first = grown_notes(records, 3, notes);
        Document second = first.fork();
        const std::string one = notes[0] + long_text(" one side", 40, 1);
        const std::string other = notes[0] + long_text(" other side", 40, 2);
        ASSERT_TRUE(first.put(root, "n0", one));
        first.commit();
        ASSERT_TRUE(second.put(root, "n0", other));
        second.commit();
        ASSERT_TRUE(first.merge(second));
        Document loaded = Document::load(first.save()).value();
        const auto all = loaded.get_all(root, "n0").value();
        ASSERT_EQ(all.size(), 2U);
        EXPECT_NE(all[0].string, all[1].string);
        for (const Value& value : all) {
            EXPECT_TRUE(value.string == one || value.string == other) << value.string;
        }
        ASSERT_TRUE(loaded.put(root, "n0", "settled"));
        loaded.commit();
        EXPECT_EQ(loaded.get_all(root, "n0").value().size(), 1U);
        notes[0] = "settled";
        expect_notes(loaded, notes);
    }
}

// Texts that begin alike each drop the one before from the window as they are read, before the
// tree applies that one: within a change, from one change to the next (in the batch carrying
// both), and a text a change writes at two keys, which the tree holds once and copies once.
TEST(SharedLongTexts, TextsDroppedFromTheWindowBeforeTheirApplyReadAsSaved) {
    const std::string beginning(40, 'b');
    for (const int changes : {2, 600}) {
        SCOPED_TRACE(std::to_string(changes) + " changes");
        Document written;
        std::vector<std::pair<std::string, std::string>> values;
        for (int change = 0; change < changes; ++change) {
            for (int key = 0; key < 3; ++key) {
                const std::string name = "c" + std::to_string(change) + "k" + std::to_string(key);
                values.emplace_back(name,
                                    long_text(beginning, 100 + 7 * static_cast<std::size_t>(key),
                                              static_cast<std::uint32_t>(change * 3 + key)));
                ASSERT_TRUE(written.put(root, name, values.back().second));
            }
            const std::string twice = values.back().second;
            ASSERT_TRUE(written.put(root, "twice" + std::to_string(change), twice));
            values.emplace_back("twice" + std::to_string(change), twice);
            written.commit();
        }
        Document loaded = Document::load(written.save()).value();
        // One of the two keys sharing a text lets go of it; the other still shows it.
        ASSERT_TRUE(loaded.put(root, "c0k2", "edited"));
        loaded.commit();
        values[2].second = "edited";
        for (const auto& [name, text] : values) {
            const auto value = loaded.get(root, name);
            ASSERT_TRUE(value && *value) << name;
            EXPECT_EQ((*value)->string, text) << name;
        }
    }
}

// A load of short notes reads tens of thousands of texts just past the long ones' threshold, and
// its tree holds them once the reader lets go: each block takes its text and the seven bytes
// before it, with no heap block around each and no hold of its own in the tree.
TEST(SharedLongTexts, ShortLongTextsHeldByATreeTakeAtMostTenBytesPastTheirText) {
    if (!testing::plain_build) {
        GTEST_SKIP() << "a sanitized build keeps its own memory beside each allocation";
    }
    constexpr std::size_t texts = 20000;
    const std::string text(100, 'n');
    const auto in_use = [] { return mallinfo2().uordblks; };
    const std::size_t before = in_use();
    detail::TreeTexts tree;
    for (std::size_t index = 0; index < texts; ++index) {
        detail::SharedLongText* const shared = detail::SharedLongText::make(text);
        EXPECT_EQ(tree.adopt(*shared), text);
        shared->let_go();
    }
    const double each = static_cast<double>(in_use() - before) / static_cast<double>(texts);
    // 108.2 bytes with the tree holding each slab once; 134.4 with a header of 17 bytes at a
    // 4-byte boundary (121.3) and a pointer in the tree for each text; 128 and more with a heap
    // block each.
    EXPECT_LE(each, static_cast<double>(text.size() + 10));
}

// A load's applying thread collects the slabs whose last block it lets go of, and the thread that
// made them gives them back; elsewhere a slab is given back as its last block is let go of.
TEST(SharedLongTexts, BlocksLetGoOfWhileCollectedAreGivenBackWhereTheirListIs) {
    if (!testing::plain_build) {
        GTEST_SKIP() << "a sanitized build keeps freed memory back";
    }
    constexpr int blocks = 1000;
    const std::string text(1000, 't');
    const auto in_use = [] { return mallinfo2().uordblks; };
    const std::size_t before = in_use();
    detail::FreedLongTexts freed;
    {
        const detail::CollectedLongTexts collecting(freed);
        for (int block = 0; block < blocks; ++block) {
            detail::SharedLongText::make(text)->let_go();
        }
    }
    EXPECT_GE(in_use(), before + blocks * text.size());
    // Every slab but the one this thread still cuts blocks from.
    const std::size_t kept = before + (std::size_t{64} << 10) + text.size() * 10;
    // Given back on another thread, as the reading thread does.
    std::thread([&freed] { freed.give_back(); }).join();
    EXPECT_LT(in_use(), kept);
    // Not collected: given back at once.
    for (int block = 0; block < blocks; ++block) {
        detail::SharedLongText::make(text)->let_go();
    }
    EXPECT_LT(in_use(), kept);
}

}  // namespace
}  // namespace orvella::crdt
