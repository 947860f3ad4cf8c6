// Where applied changes wrote: the paths a reader of the tree re-reads instead of all of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lib/crdt/document.hpp"

namespace orvella::crdt {
namespace {

using Paths = std::vector<std::vector<std::string>>;

// A root map of records: "records" → record id → fields, one of them a list.
struct Records {
    Document document;
    ObjectId records;
    ObjectId first;
    ObjectId tags;

    // The setup is committed here, before a test starts tracking, so none of these writes appears
    // among the edits taken later.
    Records() {
        records = document.put_object(root, "records", ObjectKind::map).value();
        first = document.put_object(records, "r1", ObjectKind::map).value();
        // A fatal ASSERT returns from its function, which a constructor does not allow, so
        // failures here are only recorded.
        EXPECT_TRUE(document.put(first, "name", std::string_view("one")));
        tags = document.put_object(first, "tags", ObjectKind::list).value();
        EXPECT_TRUE(document.insert(tags, 0, std::string_view("a")));
        EXPECT_TRUE(document.put(root, "title", std::string_view("t")));
        document.commit();
    }
};

TEST(CrdtEdits, EditsNameThePathsTheyWroteCutToTheDepthAsked) {
    struct Case {
        const char* name;
        std::function<void(Records&)> edit;
        // The greatest number of keys kept of a path; shorter paths stay whole, so depth 5 leaves
        // the three keys of a record's field as they are.
        std::size_t depth;
        Paths expected;
    };
    // A write inside a list is named by the path of the list, without an index. Paths that become
    // equal once cut are named once: the three writes that make "r2" all cut to {"records", "r2"}.
    // A removed key is named like a written one.
    const Case cases[] = {
        {"a root key",
         [](Records& r) { ASSERT_TRUE(r.document.put(root, "title", std::uint64_t{1})); },
         2,
         {{"title"}}},
        {"a field of a record, cut at the record",
         [](Records& r) { ASSERT_TRUE(r.document.put(r.first, "name", std::string_view("x"))); },
         2,
         {{"records", "r1"}}},
        {"a field of a record, whole",
         [](Records& r) { ASSERT_TRUE(r.document.put(r.first, "name", std::string_view("x"))); },
         5,
         {{"records", "r1", "name"}}},
        {"a list inside a record",
         [](Records& r) { ASSERT_TRUE(r.document.insert(r.tags, 1, std::string_view("b"))); },
         5,
         {{"records", "r1", "tags"}}},
        {"a new record written whole, named once",
         [](Records& r) {
             const auto made = r.document.put_object(r.records, "r2", ObjectKind::map).value();
             ASSERT_TRUE(r.document.put(made, "name", std::string_view("two")));
             ASSERT_TRUE(r.document.put(made, "note", std::string_view("n")));
         },
         2,
         {{"records", "r2"}}},
        {"a removed record and a root key",
         [](Records& r) {
             ASSERT_TRUE(r.document.remove(r.records, "r1"));
             ASSERT_TRUE(r.document.put(root, "title", std::string_view("u")));
         },
         2,
         {{"records", "r1"}, {"title"}}},
        {"nothing written", [](Records&) {}, 2, {}},
    };
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.name);
        Records records;
        // Tracking has to start before the edit and the paths are taken after the commit. With
        // nothing written the result is an empty list, which differs from the nullopt of a
        // document that is not tracking.
        records.document.track_edits();
        shape.edit(records);
        records.document.commit();
        EXPECT_EQ(records.document.take_edits(shape.depth), shape.expected);
    }
}

TEST(CrdtEdits, ReceivedChangesNameWhatTheyWroteAndTrackingEndsWhenTaken) {
    Records local;
    // Both forks are taken before "r3" exists, so the record reaches local as saved changes and
    // behind through a merge.
    Document behind = local.document.fork();
    Document remote = local.document.fork();
    // Marks where the new work begins: save_since leaves out what these heads already cover.
    const auto before = remote.heads();
    // The id of "records" is looked up in remote itself, so the test does not rely on ids carrying
    // over from local to its fork.
    const auto made =
        remote.put_object(remote.get(root, "records").value()->object, "r3", ObjectKind::map)
            .value();
    ASSERT_TRUE(remote.put(made, "name", std::string_view("three")));
    remote.commit();
    const auto changes = remote.save_since(before).value();

    EXPECT_EQ(local.document.take_edits(2), std::nullopt) << "never tracked";
    local.document.track_edits();
    ASSERT_TRUE(local.document.load_incremental(changes));
    // Changes already held write nothing again.
    ASSERT_TRUE(local.document.load_incremental(changes));
    EXPECT_EQ(local.document.take_edits(2), (Paths{{"records", "r3"}}));
    // Taking the edits also ends the tracking, so a second take gives nullopt until track_edits is
    // called again.
    EXPECT_EQ(local.document.take_edits(2), std::nullopt) << "taken";

    behind.track_edits();
    ASSERT_TRUE(behind.merge(remote));
    // A merge is tracked like a load. At depth 1 both writes, the new record and its name, cut to
    // the single path "records".
    EXPECT_EQ(behind.take_edits(1), (Paths{{"records"}}));
}

}  // namespace
}  // namespace orvella::crdt
