// A loaded document's changes of the save's chunks keep no bytes: whatever needs them reads them
// again from the chunk. Merging, forking, saving since heads, encoding the last chunk again and
// rebuilding after a displaced change must give what a document whose changes kept their bytes
// gives, on every shape of history, texts extending texts of other chunks among them.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/byte_io.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/compacted_chunk.hpp"
#include "lib/crdt/tests/change_builder.hpp"
#include "lib/crdt/tests/load_budget.hpp"
#include "lib/crdt/tests/noise.hpp"
#include "lib/crdt/tests/settled_save.hpp"
#include "lib/crdt/tests/tree_dump.hpp"

namespace orvella::crdt {
namespace {

using testing::dump_tree;
using testing::noise;

// Enough records for several chunks.
constexpr int workspace_records = 3000;

enum class Shape { one_change, change_per_record, then_edits, growing_notes };

// Rounds of appends to every record's notes: a round is more than a chunk, so each version of a
// note extends one in another chunk.
constexpr int note_rounds = 5;

// A canonical identifier text, which a change holds as its 16 bytes.
std::string identifier(int index) {
    std::array<char, 40> text{};
    std::snprintf(text.data(), text.size(), "%08x-0000-4000-8000-%012x",
                  static_cast<unsigned>(index), static_cast<unsigned>(index * 7));
    return text.data();
}

struct Workspace {
    Document document;
    std::vector<ChangeHash> middle;  // heads halfway through its history
};

Workspace workspace(Shape shape) {
    Workspace built;
    Document& document = built.document;
    const ObjectId records = document.ensure_map(root, "records").value();
    std::uint64_t state = 1;
    for (int index = 0; index < workspace_records; ++index) {
        const ObjectId record = document.ensure_map(records, identifier(index)).value();
        const std::string text = noise(state, 48);
        EXPECT_TRUE(document.put(record, "text", std::string_view(text)));
        EXPECT_TRUE(document.put(record, "owner", std::string_view(identifier(index + 1))));
        EXPECT_TRUE(document.put(record, "count", std::uint64_t(index)));
        if (shape != Shape::one_change) {
            document.commit();
        }
        if (index == workspace_records / 2) {
            built.middle = document.heads();
        }
    }
    std::vector<std::string> notes(shape == Shape::growing_notes ? workspace_records : 0);
    for (int round = 0; round < note_rounds && !notes.empty(); ++round) {
        for (int index = 0; index < workspace_records; ++index) {
            const ObjectId record = document.get(records, identifier(index)).value()->object;
            std::string& note = notes[static_cast<std::size_t>(index)];
            note += noise(state, 40);
            EXPECT_TRUE(document.put(record, "notes", std::string_view(note)));
            document.commit();
        }
    }
    for (int index = 0; shape == Shape::then_edits && index < workspace_records; index += 3) {
        const ObjectId record = document.get(records, identifier(index)).value()->object;
        EXPECT_TRUE(document.put(record, "text", std::string_view(noise(state, 16))));
        document.commit();
        if (index == workspace_records / 2) {
            // Concurrent edits merged: the next change depends on both.
            Document other = document.fork();
            EXPECT_TRUE(other.put(record, "count", std::uint64_t{1}));
            EXPECT_TRUE(document.put(record, "owner", std::string_view(identifier(0))));
            document.commit();
            EXPECT_TRUE(document.merge(other));
        }
    }
    document.commit();
    return built;
}

// A change claiming the author and sequence number of the change `head` names, with a smaller
// hash: every replica keeps it and displaces the other, rebuilding the tree.
std::vector<std::uint8_t> displacing_rival(const Document& document, const ChangeHash& head) {
    const ChangeInfo claimed = document.change(head).value();
    for (std::uint64_t value = 0;; ++value) {
        detail::Change rival;
        rival.actors.push_back(claimed.actor);
        rival.sequence = claimed.sequence;
        rival.start_counter = claimed.start_counter;
        rival.dependencies.assign(claimed.dependencies.begin(), claimed.dependencies.end());
        rival.strings().push_back("rival");
        rival.ops().push_back(detail::ChangeOp{
            detail::OpAction::put, {}, 0, {}, {ValueKind::unsigned_integer, value, 0}, 0, 0});
        auto sealed = testing::sealed(std::move(rival));
        if (sealed->hash < head) {
            return testing::save_of({sealed});
        }
    }
}

TEST(CrdtReadAgain, ALoadedDocumentGivesWhatOneThatKeptItsChangesBytesGives) {
    const std::pair<Shape, const char*> shapes[] = {
        {Shape::one_change, "one change"},
        {Shape::change_per_record, "one change per record"},
        {Shape::then_edits, "one change per record, then edits"},
        {Shape::growing_notes, "one change per record, then notes grown round by round"},
    };
    for (const auto& [shape, name] : shapes) {
        SCOPED_TRACE(name);
        Workspace built = workspace(shape);
        Document& kept = built.document;
        const auto saved = testing::settled_save(kept);
        Document loaded = Document::load(saved).value();
        ASSERT_EQ(dump_tree(loaded), dump_tree(kept));

        Document merged;
        ASSERT_TRUE(merged.merge(loaded));
        EXPECT_EQ(testing::settled_save(merged), saved);
        EXPECT_EQ(dump_tree(merged), dump_tree(kept));
        EXPECT_EQ(loaded.fork().save(), saved);
        EXPECT_EQ(loaded.fork_at(built.middle).value().save(),
                  kept.fork_at(built.middle).value().save());
        EXPECT_EQ(loaded.save_since(built.middle).value(), kept.save_since(built.middle).value());

        // An edit encodes the save's last chunk again with the change it adds.
        Document edited = loaded.fork();
        ASSERT_TRUE(edited.put(root, "edited", std::uint64_t{1}));
        const Document reloaded = Document::load(edited.save()).value();
        EXPECT_EQ(dump_tree(reloaded), dump_tree(edited));

        const auto rival = displacing_rival(kept, kept.heads().front());
        Document displaced_kept = kept.fork();
        Document displaced_loaded = loaded.fork();
        ASSERT_TRUE(displaced_kept.load_incremental(rival));
        ASSERT_TRUE(displaced_loaded.load_incremental(rival));
        EXPECT_EQ(displaced_loaded.heads(), displaced_kept.heads());
        EXPECT_EQ(dump_tree(displaced_loaded), dump_tree(displaced_kept));
        EXPECT_EQ(displaced_loaded.save(), displaced_kept.save());
    }
}

// The writer saves a change this large alone, but a save written elsewhere may hold it in a
// chunk: a save that encodes it again reads it again from there and writes it whole, alone.
TEST(CrdtReadAgain, ALargeChangeOfAChunkIsSavedAloneFromItsChunk) {
    const std::string text(300 * 1024, 'a');
    detail::Change large;
    large.actors.push_back(testing::actor_named(1));
    large.sequence = 1;
    large.start_counter = 1;
    large.strings() = {"text", text};
    large.ops().push_back(
        detail::ChangeOp{detail::OpAction::put, {}, 0, {}, {ValueKind::string, 0, 1}, 0, 0});
    const auto change = testing::sealed(std::move(large));
    const detail::Change* const chunked[] = {change.get()};
    detail::EarlierTexts earlier_texts;
    const auto content =
        detail::encode_chunk(
            chunked, 0, [](const ChangeHash&) { return std::nullopt; }, earlier_texts)
            .content;
    detail::ByteWriter save;
    constexpr std::uint8_t header[] = {'O', 'R', 'V', 'D', 5};
    constexpr std::uint8_t chunk_record = 9;  // stored, its texts extending earlier ones
    save.bytes(header);
    save.byte(chunk_record);
    save.varint(content.size());
    save.bytes(content);

    Document loaded = Document::load(save.take()).value();
    Document merged;
    ASSERT_TRUE(merged.merge(loaded));
    const Document reloaded = Document::load(merged.save()).value();
    EXPECT_EQ(reloaded.change(change->hash)->operation_count, 1U);
    EXPECT_EQ(reloaded.get(root, "text").value()->string, text);
}

// A change too large to keep its operations while loaded, saved as it is (not deflated), keeps its
// bytes: its text used again is copied out beside its identifiers' texts when it is checked, and
// whatever reads it again spells those identifiers from its bytes.
TEST(CrdtReadAgain, ALargeChangeSavedAsItIsIsReadAgainWithItsIdentifiers) {
    constexpr std::uint32_t keys = 2 * detail::operation_window;
    detail::Change large;
    large.actors.push_back(testing::actor_named(1));
    large.sequence = 1;
    large.start_counter = 1;
    std::vector<std::string> texts;
    for (std::uint32_t index = 0; index < keys; ++index) {
        texts.push_back(identifier(static_cast<int>(index)));
    }
    // In order of first use: the first key, the value every key takes, the other keys.
    large.strings().push_back(texts[0]);
    large.strings().push_back("shared");
    for (std::uint32_t index = 1; index < keys; ++index) {
        large.strings().push_back(texts[index]);
    }
    for (std::uint32_t index = 0; index < keys; ++index) {
        const std::uint32_t key = index == 0 ? 0 : index + 1;
        large.ops().push_back(
            detail::ChangeOp{detail::OpAction::put, {}, key, {}, {ValueKind::string, 0, 1}, 0, 0});
    }
    const auto change = testing::sealed(std::move(large));
    detail::ByteWriter save;
    constexpr std::uint8_t header[] = {'O', 'R', 'V', 'D', 4};
    constexpr std::uint8_t change_record = 0;  // canonical bytes as they are
    save.bytes(header);
    save.byte(change_record);
    save.varint(change->bytes().size());
    save.bytes(change->bytes());

    Document loaded = Document::load(save.take()).value();
    Document merged;
    ASSERT_TRUE(merged.merge(loaded));
    EXPECT_EQ(dump_tree(merged), dump_tree(loaded));
    const Document reloaded = Document::load(merged.save()).value();
    EXPECT_EQ(dump_tree(reloaded), dump_tree(loaded));
    EXPECT_EQ(reloaded.get(root, texts.back()).value()->string, "shared");
}

// Rows read again rebuild their texts from the chunks before them, whose long texts a thread keeps
// while later chunks may extend them: once it has read the last such chunk, it keeps none.
TEST(CrdtReadAgain, AThreadKeepsNoTextOnceItReadTheLastChunkExtendingOnesAgain) {
    if (!testing::plain_build) {
        GTEST_SKIP() << "a sanitized build keeps freed memory back";
    }
    // About 2 MiB of notes, each version extending the one before.
    Document written;
    std::vector<std::string> notes(2000);
    for (int round = 0; round < 8; ++round) {
        for (std::size_t index = 0; index < notes.size(); ++index) {
            notes[index] += "round " + std::to_string(round) + " of note " +
                            std::to_string(index * 7919) +
                            std::string(100, static_cast<char>('a' + round % 26));
            ASSERT_TRUE(written.put(root, "n" + std::to_string(index), notes[index]));
            written.commit();
        }
    }
    Document loaded = Document::load(written.save()).value();
    // What the thread still holds once it read every change again: what its end frees.
    std::size_t read_again = 0;
    std::thread reader([&] {
        {
            // Reads every change again, in order, for its bytes.
            Document merged;
            ASSERT_TRUE(merged.merge(loaded));
        }
        read_again = mallinfo2().uordblks;
    });
    reader.join();
    const std::size_t ended = mallinfo2().uordblks;
    // 575 KB, the rows of the chunk read last; 2.67 MB with the texts kept for a chunk to come.
    EXPECT_LE(read_again - std::min(read_again, ended), std::size_t{1} << 20)
        << read_again << " bytes in use once read again, " << ended << " once the thread ended";
}

}  // namespace
}  // namespace orvella::crdt
