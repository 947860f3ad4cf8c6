// A save large enough that loading it keeps its changes and objects in shared blocks: what a load
// stored there stays valid in every fork after the loaded document is gone, and grows there from
// two threads at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/tests/noise.hpp"
#include "lib/crdt/tests/settled_save.hpp"
#include "lib/crdt/tests/tree_dump.hpp"

namespace orvella::crdt {
namespace {

using testing::dump_tree;
using testing::noise;
using testing::settled_save;

constexpr int record_count = 6000;

std::string record_id(int index) {
    return "record-" + std::to_string(index);
}

Document workspace() {
    Document document;
    const ObjectId records = document.ensure_map(root, "records").value();
    std::uint64_t state = 1;
    for (int index = 0; index < record_count; ++index) {
        const ObjectId record = document.ensure_map(records, record_id(index)).value();
        const std::string text = noise(state, 64);
        EXPECT_TRUE(document.put(record, "text", std::string_view(text)));
        EXPECT_TRUE(document.put(record, "count", std::uint64_t(index)));
        document.commit();
    }
    return document;
}

ObjectId record(const Document& document, int index) {
    const ObjectId records = document.get(root, "records").value()->object;
    return document.get(records, record_id(index)).value()->object;
}

// Gives records [first, last) a field they did not have.
void add_field(Document& document, int first, int last, std::string_view value) {
    for (int index = first; index < last; ++index) {
        EXPECT_TRUE(document.put(record(document, index), "added", value));
    }
    document.commit();
}

TEST(CrdtLargeLoad, LoadedStorageOutlivesTheDocumentAndGrowsFromTwoThreads) {
    Document original = workspace();
    const auto saved = settled_save(original);
    // Smaller saves are loaded on the heap alone.
    ASSERT_GE(saved.size(), 256U * 1024);

    std::optional<Document> loaded = Document::load(saved).value();
    EXPECT_EQ(dump_tree(*loaded), dump_tree(original));
    EXPECT_EQ(loaded->save(), saved);

    Document left = loaded->fork();
    loaded.reset();
    Document right = left.fork();
    // Each side copies the records it writes, and so holds the loaded ones the other wrote alone.
    add_field(left, 0, 100, "left");
    add_field(right, 100, 200, "right");
    std::thread left_writer([&] { add_field(right, 0, 100, "right"); });
    add_field(left, 100, 200, "left");
    left_writer.join();

    ASSERT_TRUE(left.merge(right));
    ASSERT_TRUE(right.merge(left));
    EXPECT_EQ(dump_tree(left), dump_tree(right));
    Document reloaded = Document::load(left.save()).value();
    EXPECT_EQ(dump_tree(reloaded), dump_tree(right));
    EXPECT_EQ(reloaded.save(), left.save());
}

// A loaded change is written again wherever another document or an older replica needs it: in
// an incremental save of the whole history, in a merge into a document that holds none of it, and
// in the saves of a loaded document edited further.
TEST(CrdtLargeLoad, LoadedChangesTravelAsTheyWereSaved) {
    Document original = workspace();
    const auto saved = settled_save(original);
    Document loaded = Document::load(saved).value();

    Document from_since = Document::load(loaded.save_since({}).value()).value();
    EXPECT_EQ(dump_tree(from_since), dump_tree(original));
    EXPECT_EQ(settled_save(from_since), saved);

    Document merged;
    ASSERT_TRUE(merged.merge(loaded));
    EXPECT_EQ(dump_tree(merged), dump_tree(original));
    EXPECT_EQ(settled_save(merged), saved);

    const auto before_edit = loaded.heads();
    add_field(loaded, 0, 10, "edited");
    Document behind = Document::load(saved).value();
    ASSERT_TRUE(behind.load_incremental(loaded.save_since(before_edit).value()));
    const auto resaved = loaded.save();
    EXPECT_EQ(behind.save(), resaved);
    Document again = Document::load(resaved).value();
    EXPECT_EQ(dump_tree(again), dump_tree(loaded));
    EXPECT_EQ(again.save(), resaved);
}

// The save handed over is what later saves copy from: it lives as long as a document needs it,
// a fork of the loaded one included, and saves made from it are those made from a copy.
TEST(CrdtLargeLoad, ASaveHandedOverIsKeptForLaterSaves) {
    Document original = workspace();
    const auto saved = settled_save(original);
    std::optional<Document> loaded = Document::load(std::vector<std::uint8_t>(saved)).value();
    EXPECT_EQ(loaded->save(), saved);

    Document forked = loaded->fork();
    loaded.reset();
    add_field(forked, 0, 10, "edited");
    const auto resaved = forked.save();
    Document reloaded = Document::load(resaved).value();
    EXPECT_EQ(dump_tree(reloaded), dump_tree(forked));
    EXPECT_EQ(reloaded.save(), resaved);
}

}  // namespace
}  // namespace orvella::crdt
