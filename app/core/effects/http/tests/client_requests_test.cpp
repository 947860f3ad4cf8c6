// The signed-in client's snapshot, session, admissions and account deletion: the exact request of
// each command in production and development.
#include "app/core/effects/http/client_requests.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/effects/http/tests/request_table.hpp"
#include "app/core/runtime/testing/probe.hpp"

namespace orvella::effects::http::command {
namespace {

using namespace request_table;

// Builds one row per command, with the cells in the order name, builder, method, path, token and
// body text. The builders copy what they capture because the rows outlive this function.
std::vector<Expected> client_commands() {
    // Shared by the whole table, which is why ct_client is the expected token in each row.
    const auto signed_in = bearer_client();
    // Serves both admit and revoke: the two requests have different types but the same JSON, so
    // their rows differ in path and not in body.
    const std::string admit_text = R"({"clientId":")" + client_id + R"("})";
    const std::string delete_text =
        R"({"deletionToken":"dt_x","confirmation":"DELETE MY ACCOUNT"})";
    return {
        {"get_client",
         [=](auto kind, const auto& base) {
             return client::get_client<Event>(kind, base, signed_in, ignore);
         },
         "GET", "v2/client", "ct_client", std::nullopt},
        {"get_session",
         [=](auto kind, const auto& base) {
             return client::get_session<Event>(kind, base, signed_in, ignore);
         },
         "GET", "v2/client/session", "ct_client", std::nullopt},
        {"delete_session",
         [=](auto kind, const auto& base) {
             // Same path as get_session; the method alone tells reading the session from ending
             // it.
             return client::delete_session<Event>(kind, base, signed_in, ignore);
         },
         "DELETE", "v2/client/session", "ct_client", std::nullopt},
        {"admit_client",
         [=](auto kind, const auto& base) {
             return client::admit_client<Event>(
                 kind, base, signed_in,
                 body<api::client::admit::PostClientAdmitRequest>(admit_text), ignore);
         },
         "POST", "v2/client/admit", "ct_client", admit_text},
        {"revoke_client",
         [=](auto kind, const auto& base) {
             return client::revoke_client<Event>(
                 kind, base, signed_in,
                 body<api::client::revoke::PostClientRevokeRequest>(admit_text), ignore);
         },
         "POST", "v2/client/revoke", "ct_client", admit_text},
        {"account_request_deletion_verification",
         [=](auto kind, const auto& base) {
             // A POST that must go out without a body. The similar request for recovery-key
             // rotation sends an empty JSON object instead, so the two are not interchangeable.
             return account::request_deletion_verification<Event>(kind, base, signed_in, ignore);
         },
         "POST", "v2/account/delete/request-verification", "ct_client", std::nullopt},
        {"account_verify_deletion",
         [=](auto kind, const auto& base) {
             return account::verify_deletion<Event>(
                 kind, base, signed_in,
                 body<api::account::PostAccountDeleteVerifyRequest>(R"({"code":"012345"})"),
                 ignore);
         },
         "POST", "v2/account/delete/verify", "ct_client", R"({"code":"012345"})"},
        {"account_delete",
         [=](auto kind, const auto& base) {
             // A DELETE with a body: the deletion token and the confirmation text travel in the
             // JSON, apart from the client's own token.
             return account::delete_account<Event>(
                 kind, base, signed_in, body<api::account::DeleteAccountRequest>(delete_text),
                 ignore);
         },
         "DELETE", "v2/account", "ct_client", delete_text},
    };
}

TEST(ServerRequests, ClientAndAccountAreExact) {
    expect_exact_requests(client_commands());
}

// A client authenticated by cookie has no token to show, so its requests must not carry an
// authorization header. One command without a body and one with a body are checked.
TEST(ServerRequests, ACookieClientSendsNoAuthorization) {
    const ClientAuthentication cookie{ClientAuthentication::Cookie{}};
    const ApiBaseUrl base{"https://api.orvella.test"};
    // Both commands run in one probe, which lists their requests in the order given here: 0 is
    // get_client, 1 is revoke_client.
    runtime::testing::Probe<Event> probe(runtime::Command<Event>::all(
        client::get_client<Event>(RuntimeKind::Staging, base, cookie, ignore),
        client::revoke_client<Event>(RuntimeKind::Staging, base, cookie,
                                     body<api::client::revoke::PostClientRevokeRequest>(
                                         R"({"clientId":")" + client_id + R"("})"),
                                     ignore)));
    // Stops the test if a request is missing, before the lines below access them by index.
    ASSERT_EQ(probe.request_count(), 2U);
    EXPECT_TRUE(probe.request<HttpEffect>(0).request.headers.empty());
    // The whole list is compared, so any additional header would fail. The content type is there
    // because this request has a body; the GET above has none and sends no headers at all.
    EXPECT_EQ(probe.request<HttpEffect>(1).request.headers,
              (std::vector<HttpHeader>{{"content-type", "application/json"}}));
}

}  // namespace
}  // namespace orvella::effects::http::command
