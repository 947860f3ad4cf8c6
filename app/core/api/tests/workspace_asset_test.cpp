/*
 * Checks the JSON form of asset bindings and of the asset upload and download bodies, then the two
 * sort functions. Expected texts are put together from the same identifiers and the shared fixture
 * payload, so comparing them fixes key order and spacing to the byte. Reading is tried with the
 * keys in another order than they are written in, and with missing, extra or mistyped members,
 * which must be refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/api/json/document.hpp"
#include "app/core/api/tests/fixtures.hpp"
#include "app/core/api/workspace/asset.hpp"

namespace orvella::api::workspace::asset {
namespace {

using testing_values::quoted;

const std::string asset = "00000000-0000-4000-8000-0000000000a5";
const std::string document = "00000000-0000-4000-8000-0000000000d0";

// Dereferences the parse result unchecked, so callers have to pass a valid UUID text.
id::WorkspaceAssetDocumentId document_id(const std::string& text) {
    return *id::WorkspaceAssetDocumentId::from_str(text);
}

WorkspaceAssetBinding binding(const std::string& asset_text, const std::string& document_text) {
    return {*id::WorkspaceAssetPublicId::from_str(asset_text), document_id(document_text)};
}

// The text a RingEncryptedPayload of ring generation 2 must be written as; a request compared with
// it has to be built with the same generation.
std::string payload_json(const encryption::encrypted_payload::EncryptedPayload& payload) {
    return R"({"ringGeneration":2,"encryptedPayload":)" + quoted(payload.to_string()) + "}";
}

TEST(WorkspaceAssetBinding, ReadsAnyUuidCaseAndWritesLowerCase) {
    std::string upper = asset;
    for (char& c : upper) {
        // std::toupper is undefined for negative values other than EOF, hence the step through
        // unsigned char. The ending `a5` becomes `A5` here and has to come back as `a5`.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const auto read = json::decode<WorkspaceAssetBinding>(R"({"documentId":")" + document +
                                                          R"(","assetId":")" + upper + R"("})");
    ASSERT_TRUE(read.has_value()) << read.error();
    EXPECT_EQ(json::encode(*read),
              R"({"assetId":")" + asset + R"(","documentId":")" + document + R"("})");
    EXPECT_EQ(debug_string(*read), "WorkspaceAssetBinding { asset_id: WorkspaceAssetPublicId(" +
                                       asset + "), document_id: WorkspaceAssetDocumentId(" +
                                       document + ") }");
}

TEST(WorkspaceAssetBinding, IsAnObjectOfExactlyTwoUuidTexts) {
    // The refusal is matched as the start of the error, so a row may leave out whatever follows.
    // Each row is wrong in a single way, which keeps the expected refusal unambiguous.
    const struct {
        const char* name;
        std::string text;
        std::string refusal;
    } cases[] = {
        {"number_id", R"({"assetId":7,"documentId":")" + document + R"("})",
         "invalid type: integer `7`, expected a formatted UUID string"},
        {"extra_key", R"({"assetId":")" + asset + R"(","documentId":")" + document + R"(","x":1})",
         "unknown field `x`"},
        {"missing_document", R"({"assetId":")" + asset + R"("})", "missing field `documentId`"},
        // The two sides disagree on a positional array form; a binding is an object.
        {"array_form", R"([")" + asset + R"(",")" + document + R"("])",
         "invalid type: sequence, expected struct WorkspaceAssetBinding"},
    };
    for (const auto& c : cases) {
        const auto read = json::decode<WorkspaceAssetBinding>(c.text);
        ASSERT_FALSE(read.has_value()) << c.name;
        EXPECT_TRUE(read.error().starts_with(c.refusal)) << c.name << ": " << read.error();
    }
}

TEST(PutWorkspaceAssetRequest, IsWrittenCompactlyInDeclarationOrder) {
    const auto payload = testing_values::payload();
    const PutWorkspaceAssetRequest request{document_id(document),
                                           RingEncryptedPayload{ring::RingGeneration(2), payload}};
    EXPECT_EQ(json::encode(request),
              R"({"documentId":")" + document + R"(","payload":)" + payload_json(payload) + "}");
}

TEST(GetWorkspaceAssetResponse, IsReadStrictly) {
    const auto payload = testing_values::payload();
    // The payload stands before assetId here, the reverse of the order it is declared in.
    const auto read = json::decode<GetWorkspaceAssetResponse>(
        R"({"payload":)" + payload_json(payload) + R"(,"assetId":")" + asset + R"("})");
    ASSERT_TRUE(read.has_value()) << read.error();
    EXPECT_EQ(read->asset_id, *id::WorkspaceAssetPublicId::from_str(asset));
    EXPECT_EQ(read->payload.encrypted_payload, payload);

    EXPECT_EQ(
        json::decode<GetWorkspaceAssetResponse>(R"({"payload":)" + payload_json(payload) + "}")
            .error(),
        "missing field `assetId`");
    EXPECT_TRUE(json::decode<GetWorkspaceAssetResponse>(R"({"assetId":")" + asset +
                                                        R"(","payload":)" + payload_json(payload) +
                                                        R"(,"extra":0})")
                    .error()
                    .starts_with("unknown field `extra`"));
}

TEST(AssetOrder, BindingsFollowTheirDocumentIdTextStably) {
    const std::string d1 = "00000000-0000-4000-8000-0000000000d1";
    const std::string d2 = "00000000-0000-4000-8000-0000000000d2";
    const std::string da = "00000000-0000-4000-8000-0000000000da";
    // The asset identifiers number the input positions 1 to 4, and two bindings share d2. Sorting
    // by document gives 3, 2, 4, 1; a sort that isn't stable could put 4 before 2, and the
    // comparison would catch it.
    std::vector<WorkspaceAssetBinding> bindings{
        binding("00000000-0000-4000-8000-000000000001", da),
        binding("00000000-0000-4000-8000-000000000002", d2),
        binding("00000000-0000-4000-8000-000000000003", d1),
        binding("00000000-0000-4000-8000-000000000004", d2)};
    sort_by_document_id(bindings);
    EXPECT_EQ(bindings, (std::vector{binding("00000000-0000-4000-8000-000000000003", d1),
                                     binding("00000000-0000-4000-8000-000000000002", d2),
                                     binding("00000000-0000-4000-8000-000000000004", d2),
                                     binding("00000000-0000-4000-8000-000000000001", da)}));

    // A digit sorts before a letter, in the text and in the bytes alike.
    std::vector ids{document_id(da), document_id("10000000-0000-4000-8000-000000000000"),
                    document_id(d1)};
    // The first differing digit decides, so the identifier starting with 1 goes last although its
    // final digits are the lowest. Between the other two, `d1` comes before `da`, as 0xd1 is less
    // than 0xda.
    sort_by_text(ids);
    EXPECT_EQ(ids, (std::vector{document_id(d1), document_id(da),
                                document_id("10000000-0000-4000-8000-000000000000")}));
}

}  // namespace
}  // namespace orvella::api::workspace::asset
