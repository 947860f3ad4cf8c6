/*
 * Checks how workspace versions are written for upload and read back from the server. A single
 * version is read strictly, and a payload that is no age file refuses it. A listing is more
 * lenient on that one point: an entry with such a payload goes to `unparsable` with its cursor,
 * kind, text and error, and the entries around it stay in `versions`. A fault in the JSON shape
 * still refuses the whole listing. The helpers build raw JSON text, so they can express documents
 * that the types could not hold.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/api/json/document.hpp"
#include "app/core/api/tests/fixtures.hpp"
#include "app/core/api/workspace/version.hpp"
#include "app/core/encryption/codec/base64.hpp"

namespace orvella::api::workspace::versions {
namespace {

using testing_values::quoted;

const std::string asset = "00000000-0000-4000-8000-0000000000a5";
const std::string document = "00000000-0000-4000-8000-0000000000d0";

// `bindings` is raw JSON put straight after the payload, so it has to start with its own comma; an
// empty text leaves the assetBindings key out altogether.
std::string version_json(const std::string& kind, const std::string& bindings) {
    return R"({"kind":")" + kind + R"(","payload":{"ringGeneration":3,"encryptedPayload":)" +
           quoted(testing_values::payload().to_string()) + "}" + bindings + "}";
}

TEST(PostWorkspaceVersionRequest, IsWrittenCompactlyInDeclarationOrder) {
    const auto payload = testing_values::payload();
    const PostWorkspaceVersionRequest request{
        *id::WorkspaceVersionOperationId::from_str("00000000-0000-4000-8000-000000000001"),
        WorkspaceVersionBasis{ring::RingGeneration(3), Cursor(0)},
        EncryptedWorkspaceVersion{
            WorkspaceVersionKind::Change,
            RingEncryptedPayload{ring::RingGeneration(3), payload},
            {asset::WorkspaceAssetBinding{*id::WorkspaceAssetPublicId::from_str(asset),
                                          *id::WorkspaceAssetDocumentId::from_str(document)}}}};
    // Compared as text because key order and the lack of spaces are being fixed; the round trip
    // after it couldn't notice either.
    EXPECT_EQ(json::encode(request),
              R"({"operationId":"00000000-0000-4000-8000-000000000001",)"
              R"("basis":{"ringGeneration":3,"cursor":0},"version":{"kind":"change",)"
              R"("payload":{"ringGeneration":3,"encryptedPayload":")" +
                  payload.to_string() + R"("},"assetBindings":[{"assetId":")" + asset +
                  R"(","documentId":")" + document + R"("}]}})");
    EXPECT_EQ(json::decode<PostWorkspaceVersionRequest>(json::encode(request)), request);
}

struct VersionCase {
    // Becomes the suffix of the test's name, where googletest accepts letters, digits and
    // underscores and allows no repeats.
    std::string name;
    std::string document;
    bool accepted;
};

class EncryptedVersions : public ::testing::TestWithParam<VersionCase> {};

TEST_P(EncryptedVersions, AreReadStrictly) {
    const auto version = json::decode<EncryptedWorkspaceVersion>(GetParam().document);
    // The error is read only when there is no value; an accepted version has none to print.
    EXPECT_EQ(version.has_value(), GetParam().accepted)
        << (version ? std::string() : version.error());
}

// The kind is matched case-sensitively, and assetBindings is required even with nothing to bind:
// `[]` passes, a missing key doesn't. `AAAA` is well-formed base64 for three zero bytes, so
// payload_not_encrypted is refused for its content and not for its encoding.
INSTANTIATE_TEST_SUITE_P(
    Documents, EncryptedVersions,
    ::testing::Values(
        VersionCase{"snapshot", version_json("snapshot", R"(,"assetBindings":[])"), true},
        VersionCase{"change", version_json("change", R"(,"assetBindings":[])"), true},
        VersionCase{"capitalised_kind", version_json("Snapshot", R"(,"assetBindings":[])"), false},
        VersionCase{"bindings_missing", version_json("change", ""), false},
        VersionCase{"binding_with_extra_key",
                    version_json("change", R"(,"assetBindings":[{"assetId":")" + asset +
                                               R"(","documentId":")" + document + R"(","x":1}])"),
                    false},
        VersionCase{"binding_not_an_object", version_json("change", R"(,"assetBindings":[7])"),
                    false},
        VersionCase{"payload_not_encrypted",
                    R"({"kind":"change","payload":{"ringGeneration":3,"encryptedPayload":"AAAA"},)"
                    R"("assetBindings":[]})",
                    false}),
    [](const auto& test_case) { return test_case.param.name; });

TEST(WorkspaceAssetBinding, NamesItsTypeWhenTheShapeIsWrong) {
    EXPECT_EQ(json::decode<asset::WorkspaceAssetBinding>("7").error(),
              "invalid type: integer `7`, expected struct WorkspaceAssetBinding");
}

TEST(GetWorkspaceVersionsResponse, KeepsTheServersOrder) {
    EXPECT_EQ(json::decode<GetWorkspaceVersionsResponse>(R"({"versions":[]})")->versions.size(),
              0U);
    EXPECT_FALSE(json::decode<GetWorkspaceVersionsResponse>("{}").has_value());
    EXPECT_FALSE(
        json::decode<GetWorkspaceVersionsResponse>(R"({"versions":[],"more":true})").has_value());
    // Cursor 9 comes before 4, so a reader that sorted by cursor would fail on the first entry.
    const auto listing = json::decode<GetWorkspaceVersionsResponse>(
        R"({"versions":[{"cursor":9,"version":)" +
        version_json("snapshot", R"(,"assetBindings":[])") + R"(},{"cursor":4,"version":)" +
        version_json("change", R"(,"assetBindings":[])") + "}]}");
    ASSERT_TRUE(listing.has_value()) << listing.error();
    ASSERT_EQ(listing->versions.size(), 2U);
    EXPECT_EQ(listing->versions[0].cursor, Cursor(9));
    EXPECT_EQ(listing->versions[1].version.kind, WorkspaceVersionKind::Change);
}

// The encrypted payload's bytes with the first `from` of its header replaced by `to`, in the
// listing's text form.
std::string with_header_changed(const std::string& from, const std::string& to) {
    auto bytes = testing_values::payload().bytes();
    const std::string text(bytes.begin(), bytes.end());
    const auto at = text.find(from);
    // Fails the test when the fixture has no such text, as the payload would then not carry the
    // damage the case is named after.
    EXPECT_NE(at, std::string::npos) << from;
    const auto changed = text.substr(0, at) + to + text.substr(at + from.size());
    // Encoding again with the listing's alphabet keeps the outer base64 sound, so the reader gets
    // as far as the altered header.
    return encryption::codec::encode_base64(
        std::vector<std::uint8_t>(changed.begin(), changed.end()),
        encryption::codec::Base64Alphabet::UrlSafe);
}

struct DamagedPayload {
    std::string name;
    // A function and not a ready text, so the payload is built inside the running test and a
    // failed expectation in with_header_changed counts against it.
    std::function<std::string()> text;
};

class ListedPayloadsNoAgeFile : public ::testing::TestWithParam<DamagedPayload> {};

std::string listed(std::uint32_t cursor, const std::string& kind, const std::string& payload) {
    return R"({"cursor":)" + std::to_string(cursor) + R"(,"version":{"kind":")" + kind +
           R"(","payload":{"ringGeneration":3,"encryptedPayload":)" + quoted(payload) +
           R"(},"assetBindings":[]}})";
}

TEST_P(ListedPayloadsNoAgeFile, AreKeptOutByTheirCursorBesideEveryOtherVersion) {
    const auto good = testing_values::payload().to_string();
    const auto damaged = GetParam().text();
    // The bad entries sit between two good ones, one of each kind. Reading must neither stop at 5
    // nor lose 7: cursors 4 and 7 land in `versions`, 5 and 6 in `unparsable`, each list in the
    // order received.
    const auto listing = json::decode<GetWorkspaceVersionsResponse>(
        R"({"versions":[)" + listed(4, "change", good) + "," + listed(5, "change", damaged) + "," +
        listed(6, "snapshot", damaged) + "," + listed(7, "change", good) + "]}");
    ASSERT_TRUE(listing.has_value()) << listing.error();
    ASSERT_EQ(listing->versions.size(), 2U);
    EXPECT_EQ(listing->versions[0].cursor, Cursor(4));
    EXPECT_EQ(listing->versions[1].cursor, Cursor(7));
    ASSERT_EQ(listing->unparsable.size(), 2U);
    EXPECT_EQ(listing->unparsable[0].cursor, Cursor(5));
    EXPECT_EQ(listing->unparsable[0].kind, WorkspaceVersionKind::Change);
    EXPECT_FALSE(listing->unparsable[0].error.empty());
    EXPECT_EQ(listing->unparsable[1].cursor, Cursor(6));
    EXPECT_EQ(listing->unparsable[1].kind, WorkspaceVersionKind::Snapshot);
    EXPECT_EQ(listing->unparsable[1].encrypted_payload, damaged);
    // Written back, the listing reads as the same.
    EXPECT_EQ(json::decode<GetWorkspaceVersionsResponse>(json::encode(*listing)), listing);
}

// The cases damage different layers. Those through with_header_changed alter the decoded bytes: a
// double space makes an empty argument, and `!` lies outside the base64 alphabet. The last ones
// alter the text itself. Cut to 40 characters, it decodes to 30 bytes, of which the version line
// takes 22, so the header ends within its first stanza. `==` adds padding, and `+/` belongs to the
// standard alphabet where the URL-safe one has `-_`.
INSTANTIATE_TEST_SUITE_P(
    Damages, ListedPayloadsNoAgeFile,
    ::testing::Values(
        DamagedPayload{
            "version_line",
            [] { return with_header_changed("age-encryption.org/v1", "age-encryption.org/v2"); }},
        DamagedPayload{"stanza_argument_empty",
                       [] { return with_header_changed("-> X25519 ", "-> X25519  "); }},
        DamagedPayload{"stanza_body_not_base64",
                       [] { return with_header_changed("\n---", "!\n---"); }},
        DamagedPayload{"mac_line", [] { return with_header_changed("\n--- ", "\n-- "); }},
        DamagedPayload{"mac_not_base64", [] { return with_header_changed("\n--- ", "\n--- !"); }},
        DamagedPayload{"line_feed_lost", [] { return with_header_changed("v1\n", "v1 "); }},
        DamagedPayload{"armoured",
                       [] {
                           // The markers surround the payload's text and the whole is encoded once
                           // more, so the result decodes but starts with a marker in place of the
                           // version line.
                           const std::string armour = "-----BEGIN AGE ENCRYPTED FILE-----\n" +
                                                      testing_values::payload().to_string() +
                                                      "\n-----END AGE ENCRYPTED FILE-----\n";
                           return encryption::codec::encode_base64(
                               std::vector<std::uint8_t>(armour.begin(), armour.end()),
                               encryption::codec::Base64Alphabet::UrlSafe);
                       }},
        DamagedPayload{"cut_short",
                       [] { return testing_values::payload().to_string().substr(0, 40); }},
        DamagedPayload{"padded_text", [] { return testing_values::payload().to_string() + "=="; }},
        DamagedPayload{"standard_alphabet",
                       [] { return "+/" + testing_values::payload().to_string(); }},
        DamagedPayload{"empty", [] { return std::string(); }}),
    [](const auto& test_case) { return test_case.param.name; });

TEST(GetWorkspaceVersionsResponse, RefusesAListingAVersionOfWhichIsOfTheWrongShape) {
    const auto good = testing_values::payload().to_string();
    // Each entry has one fault of shape: a numeric payload, an extra key, an unknown kind, a
    // quoted cursor, missing assetBindings. Four of them also carry `AAAA`, which is no age file,
    // so the fault of shape has to win over setting the entry aside.
    for (const std::string version :
         {R"({"cursor":5,"version":{"kind":"change","payload":{"ringGeneration":3,)"
          R"("encryptedPayload":7},"assetBindings":[]}})",
          R"({"cursor":5,"version":{"kind":"change","payload":{"ringGeneration":3,)"
          R"("encryptedPayload":"AAAA","x":1},"assetBindings":[]}})",
          R"({"cursor":5,"version":{"kind":"other","payload":{"ringGeneration":3,)"
          R"("encryptedPayload":"AAAA"},"assetBindings":[]}})",
          R"({"cursor":"5","version":{"kind":"change","payload":{"ringGeneration":3,)"
          R"("encryptedPayload":"AAAA"},"assetBindings":[]}})",
          R"({"cursor":5,"version":{"kind":"change","payload":{"ringGeneration":3,)"
          R"("encryptedPayload":"AAAA"}}})"}) {
        EXPECT_FALSE(json::decode<GetWorkspaceVersionsResponse>(
                         R"({"versions":[)" + listed(4, "change", good) + "," + version + "]}")
                         .has_value())
            << version;
    }
    EXPECT_FALSE(json::decode<GetWorkspaceVersionsResponse>(R"({"versions":{}})").has_value());
    EXPECT_FALSE(json::decode<GetWorkspaceVersionsResponse>(R"({"versions":[)").has_value());
}

TEST(PostWorkspaceVersionResponse, RefusesACursorBeyondTheRange) {
    // 4294967296 is 2^32, one past the last cursor; the refusal keeps the cursor type's own words.
    EXPECT_EQ(json::decode<PostWorkspaceVersionResponse>(R"({"cursor":4294967296})").error(),
              "invalid integer: 4294967296 is not a valid workspace cursor");
}

}  // namespace
}  // namespace orvella::api::workspace::versions
