#include <gtest/gtest.h>

#include <string>

#include "app/core/api/json/document.hpp"
#include "app/core/api/tests/fixtures.hpp"
#include "app/core/api/workspace/version.hpp"

namespace orvella::api::workspace::versions {
namespace {

using testing_values::quoted;

const std::string asset = "00000000-0000-4000-8000-0000000000a5";
const std::string document = "00000000-0000-4000-8000-0000000000d0";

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
    EXPECT_EQ(json::encode(request),
              R"({"operationId":"00000000-0000-4000-8000-000000000001",)"
              R"("basis":{"ringGeneration":3,"cursor":0},"version":{"kind":"change",)"
              R"("payload":{"ringGeneration":3,"encryptedPayload":")" +
                  payload.to_string() + R"("},"assetBindings":[{"assetId":")" + asset +
                  R"(","documentId":")" + document + R"("}]}})");
    EXPECT_EQ(json::decode<PostWorkspaceVersionRequest>(json::encode(request)), request);
}

struct VersionCase {
    std::string name;
    std::string document;
    bool accepted;
};

class EncryptedVersions : public ::testing::TestWithParam<VersionCase> {};

TEST_P(EncryptedVersions, AreReadStrictly) {
    const auto version = json::decode<EncryptedWorkspaceVersion>(GetParam().document);
    EXPECT_EQ(version.has_value(), GetParam().accepted)
        << (version ? std::string() : version.error());
}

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
    const auto listing = json::decode<GetWorkspaceVersionsResponse>(
        R"({"versions":[{"cursor":9,"version":)" +
        version_json("snapshot", R"(,"assetBindings":[])") + R"(},{"cursor":4,"version":)" +
        version_json("change", R"(,"assetBindings":[])") + "}]}");
    ASSERT_TRUE(listing.has_value()) << listing.error();
    ASSERT_EQ(listing->versions.size(), 2U);
    EXPECT_EQ(listing->versions[0].cursor, Cursor(9));
    EXPECT_EQ(listing->versions[1].version.kind, WorkspaceVersionKind::Change);
}

TEST(PostWorkspaceVersionResponse, RefusesACursorBeyondTheRange) {
    EXPECT_EQ(json::decode<PostWorkspaceVersionResponse>(R"({"cursor":4294967296})").error(),
              "invalid integer: 4294967296 is not a valid workspace cursor");
}

}  // namespace
}  // namespace orvella::api::workspace::versions
