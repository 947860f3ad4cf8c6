/*
 * Checks the JSON bodies of sign-in, registration, recovery, account deletion and client admission
 * against literal documents. Accepted documents are compared by display text, by exact encoding or
 * by a round trip through encode and decode. Refused ones mostly differ from an accepted one in a
 * single point, such as an extra key or a token with another prefix, so a failure points at one
 * rule. Tests that look inside a decoded reply assert first that it holds a value, and print the
 * decoding error if not.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/core/api/account/account.hpp"
#include "app/core/api/auth/recover.hpp"
#include "app/core/api/auth/register.hpp"
#include "app/core/api/auth/rotate.hpp"
#include "app/core/api/auth/verify.hpp"
#include "app/core/api/client/admit.hpp"
#include "app/core/api/json/document.hpp"
#include "app/core/api/tests/fixtures.hpp"

namespace orvella::api::auth {
namespace {

using testing_values::client_a;

// A std::string rather than a literal, because + cannot join two string literals and the cases
// below are built with it.
const std::string user = "00000000-0000-4000-8000-00000000000e";

struct VerifyCase {
    // Becomes part of the test's name, so GoogleTest needs it unique and made of letters, digits
    // and underscores.
    std::string name;
    std::string document;
    std::string expected;  // the reply's display, or empty when refused
};

class VerifyReplies : public ::testing::TestWithParam<VerifyCase> {};

// An empty expected text marks a document that must be refused; the test then ends early, as there
// is no reply to display.
TEST_P(VerifyReplies, ReadTheirTwoTagsWhereverTheyStand) {
    const auto reply = json::decode<verify::PostAuthVerifyResponse>(GetParam().document);
    if (GetParam().expected.empty()) {
        EXPECT_FALSE(reply.has_value());
        return;
    }
    ASSERT_TRUE(reply.has_value()) << reply.error();
    EXPECT_EQ(verify::to_string(*reply), GetParam().expected);
    // Compares values, not text: the cases list their keys in differing orders, which encoding
    // need not repeat.
    EXPECT_EQ(json::decode<verify::PostAuthVerifyResponse>(json::encode(*reply)), *reply);
}

// The accepted cases put "target" and "status" in different places, with userId present for device
// and client. The refused ones break one rule each: a userId beside the account target, a ct_
// token where an rt_ one belongs, and an unknown status.
INSTANTIATE_TEST_SUITE_P(
    Documents, VerifyReplies,
    ::testing::Values(
        VerifyCase{"account",
                   R"({"token":"rt_1","target":"account","status":"registrationRequired"})",
                   "account registration required"},
        VerifyCase{"device",
                   R"({"status":"registrationRequired","userId":")" + user +
                       R"(","target":"device","token":"rt_1"})",
                   "device registration required for " + user},
        VerifyCase{
            "client",
            R"({"target":"client","status":"registrationRequired","token":"rt_1","userId":")" +
                user + R"("})",
            "client registration required for " + user},
        VerifyCase{
            "account_with_user",
            R"({"status":"registrationRequired","target":"account","token":"rt_1","userId":")" +
                user + R"("})",
            ""},
        VerifyCase{"client_token_for_registration",
                   R"({"status":"registrationRequired","target":"account","token":"ct_1"})", ""},
        VerifyCase{"unknown_status", R"({"status":"registered","target":"account","token":"rt_1"})",
                   ""}),
    [](const auto& test_case) { return test_case.param.name; });

// The cookie is read as a bare string or as an object with a null value, but is written only as
// the bare string.
TEST(ClientAuthentication, ReadsTheCookieBothWaysAndTheBearerWithItsToken) {
    using authentication::ClientAuthentication;
    const ClientAuthentication cookie{ClientAuthentication::Cookie{}};
    EXPECT_EQ(json::decode<ClientAuthentication>(R"("cookie")"), cookie);
    EXPECT_EQ(json::decode<ClientAuthentication>(R"({"cookie":null})"), cookie);
    const auto bearer = json::decode<ClientAuthentication>(R"({"bearer":"ct_secret"})");
    ASSERT_TRUE(bearer.has_value()) << bearer.error();
    // The display names the method without the token, while the encoding on the next line carries
    // it.
    EXPECT_EQ(authentication::to_string(*bearer), "bearer");
    EXPECT_EQ(json::encode(*bearer), R"({"bearer":"ct_secret"})");
    EXPECT_EQ(json::encode(cookie), R"("cookie")");
    // In turn: a bearer without its token, a token of another kind, an unknown name, a cookie with
    // a value, and two methods at once.
    for (const char* refused : {R"("bearer")", R"({"bearer":"rt_secret"})", R"("token")",
                                R"({"cookie":1})", R"({"cookie":null,"bearer":"ct_x"})"}) {
        EXPECT_FALSE(json::decode<ClientAuthentication>(refused).has_value()) << refused;
    }
}

TEST(ClientAuthenticationError, NamesAndSentencesFollowTheReasons) {
    using authentication::ClientAuthenticationError;
    EXPECT_EQ(authentication::client_authentication_error_from_name("manualRevoke"),
              ClientAuthenticationError::ManualRevoke);
    // An unknown name gives no value; it does not fall back to Other.
    EXPECT_EQ(authentication::client_authentication_error_from_name("Expired"), std::nullopt);
    EXPECT_EQ(authentication::to_string(ClientAuthenticationError::Inactive),
              "stored client credential expired after inactivity");
    EXPECT_EQ(authentication::to_string(ClientAuthenticationError::Other),
              "stored client authentication was rejected");
}

// The request is a variant whose "type" tag shares one object with the device's own fields, while
// the client registration stays an object under "client".
TEST(RegisterRequest, OfADeviceCarriesItsKeysBesideTheTagAndTheClientNested) {
    const auto recipient = testing_values::recipient(3);
    const register_::PostAuthRegisterRequest request{register_::DeviceRegistration{
        *client::update::DeviceName::try_from("Desk"),
        register_::ClientRegistration{
            *id::ClientPublicId::from_str(client_a),
            client::details::ClientDetails{client::details::ShellType::Linux, "Debian", "12",
                                           std::nullopt, std::nullopt},
            recipient}}};
    const auto written = json::encode(request);
    // The exact text also fixes the key order and shows that absent browser fields are written as
    // null, not left out.
    EXPECT_EQ(written, std::string(R"({"type":"device","name":"Desk","client":{"clientId":")") +
                           client_a +
                           R"(","details":{"shellType":"linux","osName":"Debian",)"
                           R"("osVersion":"12","browserName":null,"browserVersion":null},)"
                           R"("publicKey":")" +
                           recipient.to_string() + R"("}})");
    EXPECT_EQ(json::decode<register_::PostAuthRegisterRequest>(written), request);
}

TEST(RecoverVerifyEmailResponse, NeedsItsEncryptedChallenge) {
    // Left without its closing brace, so that the same text can be closed at once or extended by
    // one more key. The two documents then differ only in encryptedChallenge.
    const std::string base = std::string(R"({"clientId":")") + client_a +
                             R"(","clientAuthentication":"cookie","clientAccessState":"pending")";
    EXPECT_FALSE(json::decode<recover::PostAuthRecoverVerifyEmailResponse>(base + "}").has_value());
    const auto reply = json::decode<recover::PostAuthRecoverVerifyEmailResponse>(
        base + R"(,"encryptedChallenge":")" + testing_values::payload().to_string() + "\"}");
    EXPECT_TRUE(reply.has_value()) << reply.error();
}

// Covers both halves of a deletion request: the typed phrase, and the token taken from the
// verification reply.
TEST(AccountDeletion, NeedsTheExactPhraseAndADeletionToken) {
    EXPECT_TRUE(account::AccountDeletionConfirmation::try_from("DELETE MY ACCOUNT").has_value());
    // A trailing space, lower case and a doubled space are each refused, so the phrase is neither
    // trimmed nor normalized.
    for (const char* refused : {"DELETE MY ACCOUNT ", "delete my account", "DELETE  MY ACCOUNT"}) {
        const auto confirmation = account::AccountDeletionConfirmation::try_from(refused);
        ASSERT_FALSE(confirmation.has_value());
        EXPECT_EQ(error::to_string(confirmation.error()),
                  "account deletion confirmation does not match");
    }
    const auto reply =
        json::decode<account::PostAccountDeleteVerifyResponse>(R"({"deletionToken":"dt_x"})");
    ASSERT_TRUE(reply.has_value()) << reply.error();
    // The token decoded from the reply goes into the request and must come out unchanged beside
    // the phrase.
    EXPECT_EQ(json::encode(account::DeleteAccountRequest{
                  reply->deletion_token,
                  *account::AccountDeletionConfirmation::try_from("DELETE MY ACCOUNT")}),
              R"({"deletionToken":"dt_x","confirmation":"DELETE MY ACCOUNT"})");
    // The token is valid here, so the refusal comes from the extra key alone.
    EXPECT_FALSE(json::decode<account::PostAccountDeleteVerifyResponse>(
                     R"({"deletionToken":"dt_x","extra":1})")
                     .has_value());
    // Here the shape is right and only the prefix is wrong: ct_ instead of dt_.
    EXPECT_FALSE(
        json::decode<account::PostAccountDeleteVerifyResponse>(R"({"deletionToken":"ct_x"})")
            .has_value());
}

// Admitting and revoking are separate request types with the same JSON, so each is checked against
// the same text.
TEST(ClientAdmission, IsTheOneKeyObject) {
    const auto client = *id::ClientPublicId::from_str(client_a);
    EXPECT_EQ(json::encode(client::admit::PostClientAdmitRequest{client}),
              std::string(R"({"clientId":")") + client_a + "\"}");
    EXPECT_EQ(json::encode(client::revoke::PostClientRevokeRequest{client}),
              std::string(R"({"clientId":")") + client_a + "\"}");
}

}  // namespace
}  // namespace orvella::api::auth
