// A save is stamped with the oldest format whose reader knows every record in it: a program a
// format behind keeps reading what another device saves until a record of the newer format is
// really written, and refuses a save of a format newer than it reads as such, not as damage.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/save_format.hpp"
#include "lib/crdt/tests/noise.hpp"
#include "lib/crdt/tests/tree_dump.hpp"

namespace orvella::crdt {
namespace {

using testing::dump_tree;

// The records a reader of each format knows, by their first byte: three in format 1 (changes
// plain and deflated, deflated blocks), then two more (stored and deflated) with each format.
std::uint8_t records_known_by(std::uint8_t format) {
    return static_cast<std::uint8_t>(3 + 2 * (format - 1));
}

// The first byte of each record of a full save.
std::vector<std::uint8_t> record_kinds(std::span<const std::uint8_t> save) {
    detail::KeptRecords kept;
    const auto read = detail::read_save_each(
        save, [](const ChangeHash&) { return false; },
        [](detail::SharedChange) -> Result<void, Error> { return {}; }, &kept);
    EXPECT_TRUE(read);
    std::vector<std::uint8_t> kinds;
    for (const detail::SavedRecord& record : kept.records) {
        kinds.push_back(record.bytes.front());
    }
    return kinds;
}

std::string person(int index) {
    return "person " + std::to_string(index);
}

// `count` people with a field of `note_size` bytes of noise each, one change a person.
Document people_with_notes(int count, std::size_t note_size) {
    Document document;
    std::uint64_t state = 11;
    for (int index = 0; index < count; ++index) {
        const ObjectId entry = document.ensure_map(root, person(index)).value();
        EXPECT_TRUE(document.put(entry, "name", std::string_view(person(index))));
        EXPECT_TRUE(
            document.put(entry, "notes", std::string_view(testing::noise(state, note_size))));
        document.commit();
    }
    return document;
}

// Notes of `count` people grown by appends in rounds, each version written whole by its change,
// a round of changes after the version before.
Document grown_notes(int count, int rounds) {
    Document document;
    std::uint64_t state = 5;
    std::vector<std::string> notes(static_cast<std::size_t>(count));
    for (int round = 0; round < rounds; ++round) {
        for (int index = 0; index < count; ++index) {
            std::string& note = notes[static_cast<std::size_t>(index)];
            note += testing::noise(state, 60);
            EXPECT_TRUE(document.put(root, person(index), std::string_view(note)));
            document.commit();
        }
    }
    return document;
}

struct StampCase {
    std::string name;
    std::function<std::vector<std::uint8_t>()> save;
    std::uint8_t format;
};

TEST(CrdtSaveStamp, ASaveTakesTheOldestFormatThatReadsEachOfItsRecords) {
    const std::vector<StampCase> cases{
        {"nothing saved", [] { return Document{}.save(); }, 1},
        {"one change too large for a chunk, saved alone",
         [] {
             Document document;
             std::uint64_t state = 3;
             const std::string text = testing::noise(state, 300 * 1024);
             EXPECT_TRUE(document.put(root, "text", std::string_view(text)));
             return document.save();
         },
         1},
        {"short fields, in a chunk too small to keep",
         [] { return people_with_notes(20, 30).save(); }, 4},
        {"long notes written once, in a chunk too small to keep",
         [] { return people_with_notes(20, 400).save(); }, 4},
        {"the change since notes grew by appends",
         [] {
             Document document = grown_notes(4000, 3);
             const auto heads = document.heads();
             EXPECT_TRUE(document.put(root, person(0), std::string_view("grown once more")));
             return document.save_since(heads).value();
         },
         4},
        // Long texts in chunks kept, which a later chunk may extend: only format 5 keeps them.
        {"long notes written once, in chunks kept",
         [] { return people_with_notes(2000, 400).save(); }, 5},
        {"notes grown by appends, each version extending the one before",
         [] { return grown_notes(4000, 3).save(); }, 5},
    };
    for (const StampCase& row : cases) {
        SCOPED_TRACE(row.name);
        const auto save = row.save();
        ASSERT_GT(save.size(), 4U);
        EXPECT_EQ(save[4], row.format);
        for (const std::uint8_t kind : record_kinds(save)) {
            EXPECT_LT(kind, records_known_by(save[4]));
        }
        Document reader;
        EXPECT_TRUE(reader.load_incremental(save));
    }
}

// A save stamped one format past what this program reads is told apart from damage.
TEST(CrdtSaveStamp, ASaveOfANewerFormatIsRefusedAsUnsupported) {
    Document document = people_with_notes(3, 30);
    auto save = document.save();
    save[4] = 6;
    EXPECT_EQ(Document::load(save).error().code(), Error::Code::unsupported_format);
    Document held;
    EXPECT_EQ(held.load_incremental(save).error().code(), Error::Code::unsupported_format);
}

// Loaded and saved again, a save keeps the records it holds: one holding texts that extend
// earlier ones stays of format 5, whatever is added after it.
TEST(CrdtSaveStamp, ASaveLoadedKeepsTheFormatOfItsRecords) {
    Document grown = grown_notes(4000, 3);
    const auto first = grown.save();
    ASSERT_EQ(first[4], 5);
    Document loaded = Document::load(first).value();
    EXPECT_TRUE(loaded.put(root, "added", std::string_view("after the load")));
    loaded.commit();
    const auto again = loaded.save();
    EXPECT_EQ(again[4], 5);
    EXPECT_EQ(dump_tree(Document::load(again).value()), dump_tree(loaded));

    Document small = people_with_notes(20, 400);
    Document small_loaded = Document::load(small.save()).value();
    EXPECT_TRUE(small_loaded.put(root, "added", std::string_view("after the load")));
    small_loaded.commit();
    EXPECT_EQ(small_loaded.save()[4], 4);
}

}  // namespace
}  // namespace orvella::crdt
