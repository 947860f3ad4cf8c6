// Deleting the account, and an account that outlives a restart of the server.
#include "app/core/api/account/account.hpp"

#include <gtest/gtest.h>

#include "app/core/api/client/snapshot.hpp"
#include "server/tests/harness.hpp"
#include "tests/support/temporary_folder.hpp"

namespace orvella::devserver::testing {
namespace {

using namespace api::account;
using api::client::ClientSnapshot;

// Walks one account through deletion: a wrong confirmation, three tokens that must not serve, then
// a fresh token that does. The refusals come first because the account has to survive them for the
// last step to mean anything.
TEST(AccountDeletion, NeedsTheCodeTheTokenAndTheConfirmation) {
    Harness harness;
    const auto account = harness.sign_up("ada@example.com");
    const auto& token = account.device.token;
    // Goes through the whole e-mail step for a device: request a code, read it from the harness,
    // trade it for a deletion token. The clock moves 30 seconds first, so repeated requests for
    // one account are spaced apart.
    const auto deletion_token_of = [&](const Device& device) {
        harness.advance(std::chrono::seconds(30));
        EXPECT_TRUE(harness.empty(harness.request(
            Method::Post, {AccountEndpoint::DeleteRequestVerification}, device.token)));
        const auto code = primitives::verification_code::VerificationCode::from_str(
                              harness.code("delete", device.email))
                              .value();
        return harness.typed<PostAccountDeleteVerifyResponse>(
            harness.request(Method::Post, {AccountEndpoint::DeleteVerify}, device.token,
                            body(PostAccountDeleteVerifyRequest{code})));
    };
    const auto verified = deletion_token_of(account.device);
    ASSERT_TRUE(verified) << failure_of(verified);

    // The confirmation type cannot hold another text; the server refuses one all the same.
    auto unconfirmed = harness.request(Method::Delete, {AccountEndpoint::Account}, token);
    const std::string text = R"({"deletionToken":")" + verified->deletion_token.as_str() +
                             R"(","confirmation":"delete my account"})";
    unconfirmed.body.assign(text.begin(), text.end());
    unconfirmed.headers.insert(unconfirmed.headers.begin(), {"content-type", "application/json"});
    EXPECT_EQ(harness.empty(unconfirmed).error(), CloudError{CloudError::BadRequest{}});

    // Signed in as the first account whichever deletion token is passed, so the token is the one
    // thing that varies between the attempts.
    const auto deletion = [&](const api::token::DeletionToken& deletion_token) {
        return effects::http::command::decode_null_response(harness.perform(harness.request(
            Method::Delete, {AccountEndpoint::Account}, token,
            body(DeleteAccountRequest{
                deletion_token,
                AccountDeletionConfirmation::try_from("DELETE MY ACCOUNT").value()}))));
    };
    // Every token that no longer serves is the bare 401 the device answers by asking for a new
    // e-mail code; any other refusal would leave it resubmitting the dead token.
    harness.advance(std::chrono::seconds(600));
    const auto foreign = deletion_token_of(harness.sign_up("bob@example.com").device);
    ASSERT_TRUE(foreign) << failure_of(foreign);
    const std::pair<const char*, api::token::DeletionToken> dead[] = {
        {"forged", api::token::DeletionToken::try_from("dt_forged").value()},
        {"expired", verified->deletion_token},
        {"another account's", foreign->deletion_token},
    };
    for (const auto& [name, deletion_token] : dead) {
        EXPECT_EQ(deletion(deletion_token).error(), CloudError{CloudError::Unauthorized{}}) << name;
    }
    // A newly issued token is needed, since the account's first one has expired by now.
    ASSERT_TRUE(deletion(deletion_token_of(account.device).value().deletion_token));

    // The session token of the deleted account gets its own rejection reason, not the bare 401.
    EXPECT_EQ(
        harness.typed<ClientSnapshot>(harness.request(Method::Get, {ClientEndpoint::Client}, token))
            .error(),
        rejected(Reason::AccountDeleted));
    // The address is free for a new account.
    const auto again = harness.verify("ada@example.com", account.device.device_id,
                                      api::auth::verify::LocalClient::Existing);
    ASSERT_TRUE(again) << failure_of(again);
    EXPECT_TRUE(
        orvella::holds_alternative<api::auth::verify::PostAuthVerifyResponse::RegistrationRequired>(
            again->value));
}

TEST(Store, KeepsAccountsAcrossRestarts) {
    const orvella::testing::support::TemporaryFolder folder("orvella-devserver-store");
    const std::string database = folder.file("devserver.sqlite3").string();
    // The first server lives only inside this lambda and is destroyed when it returns, so the
    // second one can know the account from the file alone. The device is returned by value and
    // outlives its harness.
    const auto account = [&] {
        Harness first({}, database);
        return first.sign_up("ada@example.com").device;
    }();
    Harness second({}, database);
    const auto snapshot = second.typed<ClientSnapshot>(
        second.request(Method::Get, {ClientEndpoint::Client}, account.token));
    // The token issued by the first server still authenticates at the second, and the client keeps
    // its id and its active state.
    ASSERT_TRUE(snapshot) << failure_of(snapshot);
    EXPECT_EQ(snapshot->client().id, account.client_id);
    EXPECT_EQ(snapshot->access_state(), api::client::ClientAccessState::Active);
}

}  // namespace
}  // namespace orvella::devserver::testing
