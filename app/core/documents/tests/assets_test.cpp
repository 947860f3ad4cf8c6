/*
 * Runs asset references through reading from a stored document tree and writing back, and pins the
 * exact text of each failure. The extension is tested alone first, then as one field of a whole
 * reference. The parameterised cases either replace the whole stored value or change one key of a
 * shared canonical map. The later tests work on a document directly, to show what a missing key
 * reads as and that a write goes into the map already there.
 */
#include "app/core/documents/surgeon/assets.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/core/documents/assets/asset_reference.hpp"
#include "app/core/documents/tests/named_cases.hpp"
#include "app/core/documents/tests/round_trip.hpp"
#include "app/core/documents/tests/stored_tree.hpp"

namespace orvella::documents::surgeon::assets {
namespace {

using documents::assets::AssetContentHash;
using nlohmann::json;

// The lower-case hyphenated form is the one written back; the braced upper-case spelling among the
// cases below must come out as this text.
const std::string kId = "67e55044-10b1-426f-9247-bb680e5fe0c8";
// 64 lower-case hex digits, which is 32 bytes. An upper-case digest is read too, but is written in
// this form.
const std::string kHash = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// Folds both outcomes into one string, so a single comparison can check either the cleaned
// extension or the failure message.
std::string converted(std::string text) {
    auto extension = AssetContentExtension::from(std::move(text));
    return extension ? extension->text() : std::string(to_string(extension.error()));
}

// Cleaning runs before the checks: " .PNG " loses the outer whitespace, then the leading dot, and
// is lowered to "png".
TEST(AssetContentExtension, IsCleanedThenChecked) {
    const std::string empty = "asset content extension cannot be empty";
    const std::string separators = "asset content extension cannot contain path separators";
    const std::string unsupported =
        "asset content extension can only contain ASCII letters, digits and . - _ +";
    EXPECT_EQ(converted(" .PNG "), "png");
    EXPECT_EQ(converted("..tar.GZ"), "tar.gz");
    // Only leading dots are stripped. A trailing dot stays, because the dot is itself an allowed
    // character.
    EXPECT_EQ(converted("jpg."), "jpg.");
    // U+2003 is an em space, so trimming has to cover Unicode whitespace and not just the ASCII
    // kind.
    EXPECT_EQ(converted("\u2003webp\n"), "webp");
    EXPECT_EQ(converted("..."), empty);
    EXPECT_EQ(converted("  \t"), empty);
    // Trimming exposes the dots, stripping them leaves nothing, and the emptiness check must
    // therefore see the cleaned text rather than the input.
    EXPECT_EQ(converted(" ... "), empty);
    // A slash is also outside the allowed characters, so the separator check has to come first for
    // this more specific message to appear.
    EXPECT_EQ(converted(".a/b"), separators);
    EXPECT_EQ(converted("a\\b"), separators);
    // The explicit length keeps the NUL byte, where a plain literal would end at "a". NUL is
    // reported together with the path separators.
    EXPECT_EQ(converted(std::string("a\0b", 3)), separators);
    // Becomes a file name: nothing outside the allow-list, not even letters of other scripts.
    EXPECT_EQ(converted("\u00c9PS"), unsupported);
    // Whitespace is trimmed at the ends only; an inner space is an unsupported character.
    EXPECT_EQ(converted("j pg"), unsupported);
    EXPECT_EQ(converted("jpg*"), unsupported);
    EXPECT_EQ(converted("svg+xml"), "svg+xml");
    // The limit is inclusive: 16 characters pass and 17 fail.
    EXPECT_EQ(converted(std::string(16, 'a')), std::string(16, 'a'));
    EXPECT_EQ(converted(std::string(17, 'a')),
              "asset content extension cannot exceed 16 characters");
}

using testing::RoundTrip;

class StoredReference : public ::testing::TestWithParam<RoundTrip> {};

// In each case the second value is the stored tree, and the third is either the tree expected
// after writing back or, as a string, the message of the failed read.
TEST_P(StoredReference, ReadsAndWritesBack) {
    testing::expect_round_trip(GetParam(), hydrate_optional_reference,
                               reconcile_optional_reference);
}

// The form a write produces. Cases that only differ in spelling, such as ".PNG" for "png", expect
// exactly this tree back.
const json kCanonical = {
    {"document_asset_id", kId}, {"content_hash", kHash}, {"content_extension", "png"}};

// The key becomes a JSON pointer, "/note" for "note", and may be one the canonical map does not
// have yet.
json with(const char* key, json value) {
    return testing::changed(kCanonical, std::string("/") + key, std::move(value));
}

json without(const char* key) {
    return testing::removed(kCanonical, std::string("/") + key);
}

// A missing extension is accepted and written as an explicit null, while a missing id fails.
// Unknown keys survive the write. The two bad hash lengths fail differently: 63 digits cannot be
// paired into bytes, and 66 digits decode to 33 bytes where 32 are needed. "../x" loses its
// leading dots and then fails on the slash that remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredReference,
    ::testing::Values(
        RoundTrip{"canonical", kCanonical, kCanonical}, RoundTrip{"null", nullptr, nullptr},
        RoundTrip{"braced_upper_case_id",
                  with("document_asset_id", "{67E55044-10B1-426F-9247-BB680E5FE0C8}"), kCanonical},
        RoundTrip{"upper_case_hash",
                  with("content_hash",
                       "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08"),
                  kCanonical},
        RoundTrip{"extension_cleaned", with("content_extension", ".PNG"), kCanonical},
        RoundTrip{"missing_extension", without("content_extension"),
                  with("content_extension", nullptr)},
        RoundTrip{"unknown_key_kept", with("note", "x"), with("note", "x")},
        RoundTrip{"list", json::array(), "unexpected a list, expected null or a map"},
        RoundTrip{
            "text_object", {{"$text", "x"}}, "unexpected a text object, expected null or a map"},
        RoundTrip{"missing_id", without("document_asset_id"),
                  "unexpected nothing, expected a string"},
        RoundTrip{"id_not_uuid", with("document_asset_id", "team"),
                  "unexpected expected 32 digits, or 36, 38 or 45 characters in a hyphenated "
                  "form, found 4 characters, expected a valid workspace document asset UUID"},
        RoundTrip{"hash_63_digits", with("content_hash", kHash.substr(0, 63)),
                  "unexpected identity parse failed: odd number of digits, "
                  "expected a valid SHA-256 hex digest"},
        RoundTrip{"hash_66_digits", with("content_hash", kHash + "00"),
                  "unexpected identity parse failed: expected 32 digest bytes, got 33, "
                  "expected a valid SHA-256 hex digest"},
        RoundTrip{"hash_number", with("content_hash", 5),
                  "unexpected an unsigned integer, expected a string"},
        RoundTrip{"empty_extension", with("content_extension", " . "),
                  "unexpected asset content extension cannot be empty, "
                  "expected a valid asset extension"},
        RoundTrip{"extension_with_separator", with("content_extension", "../x"),
                  "unexpected asset content extension cannot contain path separators, "
                  "expected a valid asset extension"},
        RoundTrip{"extension_map", with("content_extension", json::object()),
                  "unexpected a map, expected null or a string"}),
    testing::CaseName{});

// An absent key gives the same result as the stored null in the cases above: no reference, and no
// error.
TEST(StoredReference, MissingKeyReadsAsNone) {
    const crdt::Document document = testing::document_with(json::object());
    EXPECT_EQ(hydrate_optional_reference(document, crdt::root, "avatar").value(), std::nullopt);
}

// The object id must be the same before and after, which shows that the map is updated and not
// replaced. A fresh map would also lose "note", a key the typed reference does not carry.
TEST(StoredReference, IsWrittenInPlaceOverAStoredMap) {
    crdt::Document document = testing::document_with({{"avatar", with("note", "x")}});
    const crdt::ObjectId before = testing::map_at(document, "avatar");
    auto reference = hydrate_reference(document, crdt::root, "avatar").value();
    reference.content_extension.reset();
    reconcile_reference(reference, Slot{document, crdt::root, "avatar"}).value();
    EXPECT_EQ(testing::map_at(document, "avatar"), before);
    json expected = with("note", "x");
    // Clearing the extension leaves the key in place with null instead of removing it.
    expected["content_extension"] = nullptr;
    EXPECT_TRUE(testing::same_tree(testing::stored(document, crdt::root, "avatar"), expected));
}

TEST(WorkspaceAssetReference, EqualWhenEveryFieldIs) {
    // The dereferences rely on the constants being well formed, since none of the three parse
    // results is checked here.
    const WorkspaceAssetReference png{*api::id::WorkspaceAssetDocumentId::from_str(kId),
                                      *AssetContentHash::from_hex(kHash),
                                      *AssetContentExtension::from("png")};
    // Differs from png in the optional extension alone, so the comparison has to include that
    // field.
    WorkspaceAssetReference bare = png;
    bare.content_extension.reset();
    EXPECT_EQ(png, png);
    EXPECT_NE(png, bare);
    EXPECT_EQ(to_string(png.content_hash), kHash);
    EXPECT_EQ(to_string(*png.content_extension), "png");
}

}  // namespace
}  // namespace orvella::documents::surgeon::assets
