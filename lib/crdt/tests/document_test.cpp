/*
 * Checks a document through its public calls: maps, lists and texts are written, read back and
 * misused, with failures told apart by error code. Objects are made under root, and the ObjectId
 * that comes back is what later reads and writes take. Writes can be read before they are
 * committed; commit gathers the pending ones into a change and returns nothing when there were
 * none. The last two tests need no document and check change hashes and the comparison of heads.
 */
#include "lib/crdt/document.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "lib/crdt/tests/tree_dump.hpp"

namespace orvella::crdt {
namespace {

using testing::dump_tree;

// The first value() unwraps the result, which is an error when the object is not a map; the second
// unwraps the optional, which is empty for an absent key. So this serves only keys the test has
// already written.
Value read(const Document& document, ObjectId map, std::string_view key) {
    return document.get(map, key).value().value();
}

TEST(CrdtDocument, NewDocumentIsAnEmptyRootMapWithoutHistory) {
    Document document;
    EXPECT_EQ(document.object_kind(root).value(), ObjectKind::map);
    EXPECT_EQ(document.length(root).value(), 0U);
    EXPECT_FALSE(document.get(root, "missing").value().has_value());
    EXPECT_TRUE(document.heads().empty());
}

TEST(CrdtDocument, ScalarsReadBackWithTheirKind) {
    Document document;
    // The integers sit at the ends of their ranges: the largest unsigned one fits no signed 64-bit
    // integer, so passing it through one would show. The smallest signed one is written as a
    // subtraction because its magnitude alone does not fit a long long literal.
    const std::tuple<std::string_view, Scalar, ValueKind> cases[] = {
        {"string", std::string_view("hello"), ValueKind::string},
        {"unsigned", std::uint64_t{18446744073709551615ULL}, ValueKind::unsigned_integer},
        {"signed", std::int64_t{-9223372036854775807LL - 1}, ValueKind::signed_integer},
        {"null", Null{}, ValueKind::null},
    };
    for (const auto& [key, value, kind] : cases) {
        ASSERT_TRUE(document.put(root, key, value));
    }
    // Reading starts only after every key is written, so a put that disturbed an earlier key would
    // be noticed.
    for (const auto& [key, value, kind] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(read(document, root, key).kind, kind);
    }
    EXPECT_EQ(read(document, root, "string").string, "hello");
    EXPECT_EQ(read(document, root, "unsigned").unsigned_integer, 18446744073709551615ULL);
    EXPECT_EQ(read(document, root, "signed").signed_integer, -9223372036854775807LL - 1);
}

TEST(CrdtDocument, WrittenStringsAreCopied) {
    Document document;
    {
        std::string text(100, 'x');
        // The key is a temporary that dies with this statement, so the lookup below also needs the
        // document to hold its own copy of the key.
        ASSERT_TRUE(document.put(root, std::string("key"), std::string_view(text)));
        // Overwriting the source at the same length changes what a mere view of it would show;
        // once the block ends, such a view would dangle.
        text.assign(100, 'y');
    }
    document.commit();
    EXPECT_EQ(read(document, root, "key").string, std::string(100, 'x'));
}

TEST(CrdtDocument, MapKeysIterateInByteOrder) {
    Document document;
    // The last key in order starts with byte 0xC3. Compared as signed chars it would be negative
    // and come before "B", so the expected order holds only for unsigned bytes. A prefix comes
    // before what extends it: "" first, "a" before "aa".
    for (const std::string_view key : {"b", "\xc3\xa9", "aa", "B", "a", ""}) {
        ASSERT_TRUE(document.put(root, key, Null{}));
    }
    std::vector<std::string_view> keys;
    const auto entries = document.entries(root).value();
    for (const MapEntry& entry : entries) {
        keys.push_back(entry.key);
    }
    EXPECT_EQ(keys, (std::vector<std::string_view>{"", "B", "a", "aa", "b", "\xc3\xa9"}));
}

TEST(CrdtDocument, PutIfChangedWritesOnlyDifferences) {
    Document document;
    ASSERT_TRUE(document.put(root, "name", std::string_view("Ada")));
    ASSERT_TRUE(document.put(root, "count", std::uint64_t{1}));
    ASSERT_TRUE(document.commit().has_value());

    EXPECT_FALSE(document.put_if_changed(root, "name", std::string_view("Ada")).value());
    EXPECT_FALSE(document.put_if_changed(root, "count", std::uint64_t{1}).value());
    // Neither call above recorded an operation, so there is nothing to commit.
    EXPECT_FALSE(document.commit().has_value());

    const std::tuple<std::string_view, Scalar> changes[] = {
        {"name", std::string_view("Grace")},  // other text
        {"count", std::int64_t{1}},           // same number, other kind
        {"count", std::string_view("1")},     // other kind
        {"absent", Null{}},                   // a new key
    };
    // The cases build on each other without a commit between them: "count" goes from unsigned 1 to
    // signed 1 to the string "1", each compared with the value pending from the case before. A
    // null written to an absent key counts as a difference, since absent and null are distinct.
    for (const auto& [key, value] : changes) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(document.put_if_changed(root, key, value).value());
    }
    EXPECT_TRUE(document.commit().has_value());
}

TEST(CrdtDocument, TransactionWithoutOperationsCreatesNoChange) {
    Document document;
    // Removing an absent key succeeds but leaves no operation behind, so even the saved bytes
    // equal those of a fresh document.
    ASSERT_TRUE(document.remove(root, "absent"));
    EXPECT_FALSE(document.commit().has_value());
    EXPECT_TRUE(document.heads().empty());
    EXPECT_EQ(document.save(), Document().save());
}

TEST(CrdtDocument, RemoveDeletesAKey) {
    Document document;
    ASSERT_TRUE(document.put(root, "a", std::uint64_t{1}));
    ASSERT_TRUE(document.put(root, "b", std::uint64_t{2}));
    ASSERT_TRUE(document.remove(root, "a"));
    EXPECT_FALSE(document.get(root, "a").value().has_value());
    EXPECT_TRUE(document.get_all(root, "a").value().empty());
    EXPECT_EQ(document.length(root).value(), 1U);
    EXPECT_EQ(document.entries(root).value().front().key, "b");
}

TEST(CrdtDocument, EnsureMapEditsTheExistingMapInPlace) {
    Document document;
    const ObjectId first = document.ensure_map(root, "record").value();
    ASSERT_TRUE(document.put(first, "field", std::string_view("kept")));
    // Had the second call made a new map, the id would differ and "field" would be gone.
    const ObjectId second = document.ensure_map(root, "record").value();
    EXPECT_EQ(first, second);
    EXPECT_EQ(read(document, second, "field").string, "kept");

    ASSERT_TRUE(document.put(root, "scalar", std::uint64_t{3}));
    // A scalar cannot be kept as a map, so it gives way to a new one, and the key then reads as
    // the very id returned here.
    const ObjectId replaced = document.ensure_map(root, "scalar").value();
    EXPECT_EQ(read(document, root, "scalar").kind, ValueKind::map);
    EXPECT_EQ(read(document, root, "scalar").object, replaced);
}

TEST(CrdtDocument, ListsAndTextsAreReadableAndClassified) {
    Document document;
    const ObjectId list = document.put_object(root, "list", ObjectKind::list).value();
    // The list goes [2], then ["one", 2], then ["one", 2, null], and loses its last element again.
    // Index 2 equals the length at that point, which insert accepts as an append.
    ASSERT_TRUE(document.insert(list, 0, std::uint64_t{2}));
    ASSERT_TRUE(document.insert(list, 0, std::string_view("one")));
    ASSERT_TRUE(document.insert(list, 2, Null{}));
    ASSERT_TRUE(document.remove_at(list, 2));
    const ObjectId text = document.put_object(root, "text", ObjectKind::text).value();
    for (const std::string_view fragment : {"h", "e", "y"}) {
        // The length is read anew each round, giving indexes 0, 1 and 2, so each fragment lands at
        // the end.
        ASSERT_TRUE(document.insert(text, document.length(text).value(), fragment));
    }
    ASSERT_TRUE(document.remove_at(text, 2));
    document.commit();

    EXPECT_EQ(read(document, root, "list").kind, ValueKind::list);
    EXPECT_EQ(read(document, root, "text").kind, ValueKind::text);
    EXPECT_EQ(dump_tree(document, list), "[\"one\",2u,]");
    EXPECT_EQ(document.text(text).value(), "he");
    EXPECT_EQ(document.length(text).value(), 2U);
}

TEST(CrdtDocument, MisusedObjectsAreErrors) {
    Document document;
    const ObjectId list = document.put_object(root, "list", ObjectKind::list).value();
    const ObjectId text = document.put_object(root, "text", ObjectKind::text).value();
    const ObjectId unknown{999};
    EXPECT_EQ(document.get(list, "k").error().code(), Error::Code::not_a_map);
    EXPECT_EQ(document.put(text, "k", Null{}).error().code(), Error::Code::not_a_map);
    EXPECT_EQ(document.insert(root, 0, Null{}).error().code(), Error::Code::not_a_sequence);
    // On the empty list insert may use index 0 but not 1, while remove_at needs an existing
    // element and so already fails at 0.
    EXPECT_EQ(document.insert(list, 1, Null{}).error().code(), Error::Code::index_out_of_range);
    EXPECT_EQ(document.remove_at(list, 0).error().code(), Error::Code::index_out_of_range);
    // Index 0 is valid for the empty text, so only the kind of the value can cause this error.
    EXPECT_EQ(document.insert(text, 0, std::uint64_t{1}).error().code(),
              Error::Code::text_needs_string);
    EXPECT_EQ(document.get(unknown, "k").error().code(), Error::Code::unknown_object);
    EXPECT_EQ(document.object_kind(unknown).error().message(), "no such object in this document");
}

TEST(CrdtDocument, ChangeHashTextRoundTripsAndRejectsMalformedText) {
    const std::string text(64, 'a');
    const ChangeHash hash = ChangeHash::from_hex(text).value();
    EXPECT_EQ(hash.to_hex(), text);
    // Upper-case digits are accepted and give the same hash; to_hex writes lower case.
    EXPECT_EQ(ChangeHash::from_hex(std::string(64, 'A')).value(), hash);
    // Lengths 62 and 66 still form whole digit pairs, so the length itself must be checked. The
    // last case has the right length and a bad digit only at its very end.
    const std::tuple<std::string, Error::Code> failures[] = {
        {std::string(62, 'a'), Error::Code::invalid_hash_length},
        {std::string(66, 'a'), Error::Code::invalid_hash_length},
        {std::string(63, 'a') + "g", Error::Code::invalid_hash_digit},
    };
    for (const auto& [bad, code] : failures) {
        EXPECT_EQ(ChangeHash::from_hex(bad).error().code(), code) << bad;
    }
}

TEST(CrdtDocument, HeadsCompareInAnyOrderAndCountDuplicates) {
    const ChangeHash a = ChangeHash::from_hex(std::string(64, 'a')).value();
    const ChangeHash b = ChangeHash::from_hex(std::string(64, 'b')).value();
    using Heads = std::vector<ChangeHash>;
    // {a, a, b} and {a, b, b} have equal sizes and the same distinct members, so comparing sizes
    // or sets is not enough: the repeats must match too.
    const std::tuple<Heads, Heads, bool> cases[] = {
        {{}, {}, true},
        {{a, b}, {b, a}, true},
        {{a, a, b}, {a, b, b}, false},
        {{a, b}, {a, a, b}, false},
        {{a}, {a, b}, false},
    };
    for (const auto& [left, right, same] : cases) {
        // Each pair is compared both ways round, since the answer must not depend on which side
        // holds the extra hash.
        EXPECT_EQ(same_heads(left, right), same) << left.size() << " and " << right.size();
        EXPECT_EQ(same_heads(right, left), same) << right.size() << " and " << left.size();
    }
}

}  // namespace
}  // namespace orvella::crdt
