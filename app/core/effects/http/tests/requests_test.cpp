// The exact request of every server command, in production and in development: method, URL,
// headers in order and body bytes. The bodies are read from their JSON text, so the bytes sent
// must be that text again.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/api/json/document.hpp"
#include "app/core/effects/http/auth_requests.hpp"
#include "app/core/effects/http/client_requests.hpp"
#include "app/core/effects/http/workspace_requests.hpp"
#include "app/core/effects/identity/tests/key_payload.hpp"
#include "app/core/runtime/testing/probe.hpp"

namespace orvella::effects::http::command {
namespace {

using api::auth::authentication::ClientAuthentication;
using environment::ApiBaseUrl;
using environment::RuntimeKind;
using runtime::testing::Probe;

// The probe's state keeps nothing: these tests look at the requests alone.
using Event = int;
// Accepts a result of any type, so one callable serves commands whose responses differ, and it
// returns the int that Event stands for.
constexpr auto ignore = [](auto&&) { return 0; };

// Reads a request value that the command will encode again. Because the sent bytes are compared
// with the original text, that text must have the encoder's own key order and spacing.
template <class T>
T body(const std::string& text) {
    auto value = api::json::decode<T>(text);
    // The streamed message is evaluated only on failure, so error() is not called on a value that
    // was read.
    EXPECT_TRUE(value) << text << ": " << value.error();
    return *value;
}

const std::string user = "00000000-0000-4000-8000-0000000000e1";
const std::string client_id = "00000000-0000-4000-8000-0000000000c1";
const std::string device = "00000000-0000-4000-8000-0000000000a1";
const std::string operation = "00000000-0000-4000-8000-000000000001";
const std::string asset_text = "00000000-0000-4000-8000-0000000000a5";
const std::string document = "00000000-0000-4000-8000-0000000000d0";
// Parentheses pick the constructor for 64 copies of 'c'; braces would make a string of two
// characters.
const std::string challenge(64, 'c');
// One member without its braces: some requests wrap it alone, others add more members behind it.
const std::string email = R"("email":"ada@example.test")";
// The null members are written out because the encoder has to send them again; dropping them here
// would make the texts differ.
const std::string details =
    R"({"shellType":"linux","osName":"Debian","osVersion":"12","browserName":null,)"
    R"("browserVersion":null})";

// Nothing is escaped, so it suits only text without quotes, backslashes or control characters.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A new identity is made in each run. That does no harm to an exact comparison, because the
// request and its expected body are built from this one string. The quotes are already included,
// so it is spliced into JSON as it stands.
const std::string recipient =
    quoted(encryption::passphrase::Identity::generate().to_recipient().to_string());
const std::string payload = quoted(identity::testing::encrypted_to_a_key().to_string());
// Relies on asset_text being initialised first, which the order of definition within this file
// guarantees.
const auto asset = *api::id::WorkspaceAssetPublicId::from_str(asset_text);

// The token must be the "ct_client" that the rows name as their bearer.
ClientAuthentication bearer_client() {
    return ClientAuthentication{
        ClientAuthentication::Bearer{*api::token::ClientToken::try_from("ct_client")}};
}

// One row pairs a way of building a command with the request it must emit. A new command needs a
// row in every_command, since the test sees only what is listed there.
struct Expected {
    std::string name;
    // A function rather than a finished command, because the kind and the base URL are known only
    // inside the test loop, which builds the command once per environment.
    std::function<runtime::Command<Event>(RuntimeKind, const ApiBaseUrl&)> build;
    std::string method;
    // Has no leading slash, as expected_request adds it, and includes the query string where there
    // is one.
    std::string path;
    // The token alone; the "Bearer " prefix is added when the expectation is built.
    std::optional<std::string> bearer;
    // Absent means no body and no content-type header, which is a different request from a body of
    // "{}".
    std::optional<std::string> body;
    // Rows that leave this out expect Required, so a command that is Independent has to say so in
    // its row.
    ResponseDependency dependency = ResponseDependency::Required;
};

// Builds the table of commands. The lambdas capture by value because they outlive this function's
// locals; capturing by reference would leave them with dangling texts and credentials. The texts
// serve twice, as the source of the request value and as the expected body.
std::vector<Expected> every_command() {
    const auto signed_in = bearer_client();
    // The code is a JSON string, so its leading zero survives; as a number it could not be written
    // this way.
    const std::string verify_text = "{" + email + R"(,"code":"012345","deviceId":")" + device +
                                    R"(","shellType":"linux","localClient":"new"})";
    // client_id is bare text and gets its quotes here, while details and recipient are complete
    // JSON values and are inserted without any.
    const std::string register_text = R"({"type":"device","name":"Desk","client":{"clientId":")" +
                                      client_id + R"(","details":)" + details + R"(,"publicKey":)" +
                                      recipient + "}}";
    const std::string recover_email_text = "{" + email + R"(,"code":"012345","deviceId":")" +
                                           device + R"(","deviceName":"Desk","clientDetails":)" +
                                           details + "}";
    const std::string recover_verify_text =
        R"({"challengeAnswer":")" + challenge + R"(","clientPublicKey":)" + recipient + "}";
    // Serves both admit_client and revoke_client, whose requests have the same JSON form.
    const std::string admit_text = R"({"clientId":")" + client_id + R"("})";
    const std::string rotate_text = R"({"operationId":")" + operation + R"(","challengeAnswer":")" +
                                    challenge + R"(","replacementRecoveryPublicKey":)" + recipient +
                                    "}";
    const std::string delete_text =
        R"({"deletionToken":"dt_x","confirmation":"DELETE MY ACCOUNT"})";
    // Adjacent raw literals are joined before any + applies, so this is one text with two values
    // spliced in. payload already carries its quotes. The cursor of 0 has to be sent as a number,
    // not left out as a default.
    const std::string push_text = R"({"operationId":")" + operation +
                                  R"(","basis":{"ringGeneration":3,"cursor":0},)"
                                  R"("version":{"kind":"change","payload":{"ringGeneration":3,)"
                                  R"("encryptedPayload":)" +
                                  payload + R"(},"assetBindings":[]}})";
    const std::string put_text = R"({"documentId":")" + document +
                                 R"(","payload":{"ringGeneration":2,"encryptedPayload":)" +
                                 payload + "}}";
    // Dereferenced at once, so the text must be one that try_from accepts.
    const auto registration = *api::token::RegistrationToken::try_from("rt_register");
    using Versions = api::workspace::versions::Cursor;
    return {
        {"health",
         [](auto kind, const auto& base) {
             // Needs no capture: ignore lives at namespace scope and the command takes neither
             // credentials nor a body.
             return health::fetch_api_health<Event>(kind, base, ignore);
         },
         "GET", "healthz", std::nullopt, std::nullopt},
        {"auth_request_verification",
         [=](auto kind, const auto& base) {
             // Takes no credentials, so the row expects no authorization header even though it has
             // a body.
             return auth::request_verification<Event>(
                 kind, base,
                 body<api::auth::verify::PostAuthRequestVerificationRequest>("{" + email + "}"),
                 ignore);
         },
         "POST", "v2/auth/request-verification", std::nullopt, "{" + email + "}"},
        {"auth_verify",
         [=](auto kind, const auto& base) {
             return auth::verify<Event>(
                 kind, base, body<api::auth::verify::PostAuthVerifyRequest>(verify_text), ignore);
         },
         "POST", "v2/auth/verify", std::nullopt, verify_text},
        {"auth_register",
         [=](auto kind, const auto& base) {
             // Authorised by the registration token instead of the client's, so the expected
             // bearer is "rt_register".
             return auth::register_<Event>(
                 kind, base, registration,
                 body<api::auth::register_::PostAuthRegisterRequest>(register_text), ignore);
         },
         "POST", "v2/auth/register", "rt_register", register_text},
        {"recovery_request_verification",
         [=](auto kind, const auto& base) {
             return recovery::request_verification<Event>(
                 kind, base,
                 body<api::auth::recover::PostAuthRecoverRequestVerificationRequest>("{" + email +
                                                                                     "}"),
                 ignore);
         },
         "POST", "v2/auth/recover/request-verification", std::nullopt, "{" + email + "}"},
        {"recovery_verify_email",
         [=](auto kind, const auto& base) {
             return recovery::verify_email<Event>(
                 kind, base,
                 body<api::auth::recover::PostAuthRecoverVerifyEmailRequest>(recover_email_text),
                 ignore);
         },
         "POST", "v2/auth/recover/verify-email", std::nullopt, recover_email_text},
        {"recovery_verify",
         [=](auto kind, const auto& base) {
             // The two recovery steps before this one go out without credentials; this one
             // presents the client's token.
             return recovery::verify<Event>(
                 kind, base, signed_in,
                 body<api::auth::recover::PostAuthRecoverVerifyRequest>(recover_verify_text),
                 ignore);
         },
         "POST", "v2/auth/recover/verify", "ct_client", recover_verify_text},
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
             // Shares its path with get_session, so only the method tells the two requests apart.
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
        {"rotate_request_verification",
         [=](auto kind, const auto& base) {
             // Takes no request value from the caller but still sends "{}", and therefore a
             // content-type header as well.
             return rotate::request_verification<Event>(kind, base, signed_in, ignore);
         },
         "POST", "v2/auth/rotate/request-verification", "ct_client", "{}"},
        {"rotate_verify_email",
         [=](auto kind, const auto& base) {
             return rotate::verify_email<Event>(
                 kind, base, signed_in,
                 body<api::auth::rotate::PostAuthRotateVerifyEmailRequest>(R"({"code":"012345"})"),
                 ignore);
         },
         "POST", "v2/auth/rotate/verify-email", "ct_client", R"({"code":"012345"})"},
        {"rotate",
         [=](auto kind, const auto& base) {
             return rotate::rotate<Event>(
                 kind, base, signed_in, body<api::auth::rotate::PostAuthRotateRequest>(rotate_text),
                 ignore);
         },
         "POST", "v2/auth/rotate", "ct_client", rotate_text},
        {"account_request_deletion_verification",
         [=](auto kind, const auto& base) {
             // Also a POST without a request value, but this one sends no body at all, so
             // content-type must be absent. Giving it the "{}" of the rotation request would fail
             // the row.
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
             // A DELETE that carries a body, in contrast to delete_session.
             return account::delete_account<Event>(
                 kind, base, signed_in, body<api::account::DeleteAccountRequest>(delete_text),
                 ignore);
         },
         "DELETE", "v2/account", "ct_client", delete_text},
        {"push_version",
         [=](auto kind, const auto& base) {
             // The caller passes no dependency here; the command itself chooses Independent, and
             // the row pins that choice.
             return workspace::push_version<Event>(
                 kind, base, signed_in,
                 body<api::workspace::versions::PostWorkspaceVersionRequest>(push_text), ignore);
         },
         "POST", "v2/workspace/versions", "ct_client", push_text, ResponseDependency::Independent},
        {"pull_versions",
         [=](auto kind, const auto& base) {
             // For pulls the caller chooses the dependency, so this row and the next use different
             // values to show that it is passed on. Without a cursor the query ends after
             // ringGeneration.
             return workspace::pull_versions<Event>(kind, base, signed_in,
                                                    api::ring::RingGeneration(7), std::nullopt,
                                                    ResponseDependency::Required, ignore);
         },
         "GET", "v2/workspace/versions?ringGeneration=7", "ct_client", std::nullopt},
        {"pull_versions_after",
         [=](auto kind, const auto& base) {
             // 4294967295 is the largest unsigned 32-bit number and must print in full, not as a
             // negative one. Cursor 0 still appears in the query, because only an absent cursor is
             // left out.
             return workspace::pull_versions<Event>(
                 kind, base, signed_in, api::ring::RingGeneration(4294967295U), Versions(0),
                 ResponseDependency::Independent, ignore);
         },
         "GET", "v2/workspace/versions?ringGeneration=4294967295&afterCursor=0", "ct_client",
         std::nullopt, ResponseDependency::Independent},
        {"get_asset",
         [=](auto kind, const auto& base) {
             // The path ends in the same text the identifier was read from, so parsing and
             // printing must agree.
             return workspace::get_asset<Event>(kind, base, signed_in, asset, ignore);
         },
         "GET", "v2/workspace/assets/" + asset_text, "ct_client", std::nullopt,
         ResponseDependency::Independent},
        {"put_asset",
         [=](auto kind, const auto& base) {
             // Shares the path of get_asset; the method and the body make the difference.
             return workspace::put_asset<Event>(
                 kind, base, signed_in, asset,
                 body<api::workspace::asset::PutWorkspaceAssetRequest>(put_text), ignore);
         },
         "PUT", "v2/workspace/assets/" + asset_text, "ct_client", put_text,
         ResponseDependency::Independent},
    };
}

// Written out by hand instead of calling the production assembly, so an error there shows up as a
// difference. Headers are compared in order, which makes the sequence of the steps below part of
// the expectation.
HttpEffect expected_request(const Expected& command, RuntimeKind kind, const std::string& base) {
    HttpRequest request{command.method, base + "/" + command.path, {}, {}};
    if (command.body) {
        request.headers.push_back({"content-type", "application/json"});
        request.body.assign(command.body->begin(), command.body->end());
    }
    // The table runs in Production and Development, so this header separates the two expectations
    // for a command, besides the base URL.
    if (kind == RuntimeKind::Development) {
        request.headers.push_back({"x-forwarded-for", "127.0.0.1"});
    }
    if (command.bearer) {
        request.headers.push_back({"authorization", "Bearer " + *command.bearer});
    }
    // The dependency is part of the effect and so takes part in the comparison.
    return {std::move(request), command.dependency};
}

TEST(ServerRequests, AreExactInProductionAndDevelopment) {
    // The bases are given without trailing slashes, as the expected URL adds its own.
    const std::vector<std::pair<RuntimeKind, std::string>> environments{
        {RuntimeKind::Production, "https://api.orvella.test"},
        {RuntimeKind::Development, "http://127.0.0.1:3000"}};
    for (const auto& command : every_command()) {
        for (const auto& [kind, base] : environments) {
            // Trailing slashes of the configured base change nothing.
            Probe<Event> probe(command.build(kind, ApiBaseUrl::from_text(base + "//")));
            // Ends the whole test on a wrong count, because the next line reads request 0. The
            // command's name in the message tells which row stopped it.
            ASSERT_EQ(probe.request_count(), 1U) << command.name;
            EXPECT_EQ(probe.request<HttpEffect>(0), expected_request(command, kind, base))
                << command.name << " in " << environment::to_string(kind);
        }
    }
}

// Picks three commands of different form: a GET, a POST that sends "{}", and a GET for one asset.
TEST(ServerRequests, ACookieClientSendsNoAuthorization) {
    const ClientAuthentication cookie{ClientAuthentication::Cookie{}};
    const ApiBaseUrl base{"https://api.orvella.test"};
    // The three commands run as one batch, and the indexes below follow the order in which they
    // are passed. Staging is used because it adds no x-forwarded-for, so a header list can be
    // completely empty.
    Probe<Event> probe(runtime::Command<Event>::all(
        client::get_client<Event>(RuntimeKind::Staging, base, cookie, ignore),
        rotate::request_verification<Event>(RuntimeKind::Staging, base, cookie, ignore),
        workspace::get_asset<Event>(RuntimeKind::Staging, base, cookie, asset, ignore)));
    ASSERT_EQ(probe.request_count(), 3U);
    EXPECT_TRUE(probe.request<HttpEffect>(0).request.headers.empty());
    // The "{}" body still brings its content-type; only the authorization header is missing for a
    // cookie client.
    EXPECT_EQ(probe.request<HttpEffect>(1).request.headers,
              (std::vector<HttpHeader>{{"content-type", "application/json"}}));
    EXPECT_TRUE(probe.request<HttpEffect>(2).request.headers.empty());
}

}  // namespace
}  // namespace orvella::effects::http::command
