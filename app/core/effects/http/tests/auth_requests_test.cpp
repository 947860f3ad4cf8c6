// Health, sign-in, registration, recovery and recovery-key rotation: the exact request of each
// command in production and development.
#include "app/core/effects/http/auth_requests.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/effects/http/tests/request_table.hpp"

namespace orvella::effects::http::command {
namespace {

using namespace request_table;

// Builds one row per command. The cells are positional: row name, builder, method, path, token and
// body text. A token is expected just in the rows whose builder passes a registration token or the
// signed-in client; nullopt in the last two cells means that the request has none.
std::vector<Expected> auth_commands() {
    const auto signed_in = bearer_client();
    // The constant email is spliced in as a whole member, name and value, while device is a bare
    // value and gets its quotes here. The code is a JSON string, so its leading zero survives.
    // These texts both build the request and serve as the expected body, so their field order and
    // lack of spaces must match what the encoder writes.
    const std::string verify_text = "{" + email + R"(,"code":"012345","deviceId":")" + device +
                                    R"(","shellType":"linux","localClient":"new"})";
    // Here details and recipient stand without added quotes because they are complete JSON values.
    // The final two braces close the client object and then the request.
    const std::string register_text = R"({"type":"device","name":"Desk","client":{"clientId":")" +
                                      client_id + R"(","details":)" + details + R"(,"publicKey":)" +
                                      recipient + "}}";
    const std::string recover_email_text = "{" + email + R"(,"code":"012345","deviceId":")" +
                                           device + R"(","deviceName":"Desk","clientDetails":)" +
                                           details + "}";
    // The challenge answer is quoted here and the public key is not: recipient already is a JSON
    // value.
    const std::string recover_verify_text =
        R"({"challengeAnswer":")" + challenge + R"(","clientPublicKey":)" + recipient + "}";
    const std::string rotate_text = R"({"operationId":")" + operation + R"(","challengeAnswer":")" +
                                    challenge + R"(","replacementRecoveryPublicKey":)" + recipient +
                                    "}";
    // The dereference counts on try_from accepting this text. The same text returns as the
    // expected token in the auth_register row.
    const auto registration = *api::token::RegistrationToken::try_from("rt_register");
    return {
        {"health",
         [](auto kind, const auto& base) {
             // This builder captures nothing, since a health check takes neither a client nor a
             // body; its path also lacks the v2 prefix of the other rows.
             return health::fetch_api_health<Event>(kind, base, ignore);
         },
         "GET", "healthz", std::nullopt, std::nullopt},
        {"auth_request_verification",
         [=](auto kind, const auto& base) {
             // The rows outlive this function, so the builders that use its locals capture them by
             // copy; a reference to verify_text or signed_in would dangle once the table is
             // returned.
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
             // The registration token takes the place of a signed-in client, so rt_register is
             // expected here and not ct_client.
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
             // The two recovery steps before this one run without a token; this one passes the
             // signed-in client and must therefore carry ct_client.
             return recovery::verify<Event>(
                 kind, base, signed_in,
                 body<api::auth::recover::PostAuthRecoverVerifyRequest>(recover_verify_text),
                 ignore);
         },
         "POST", "v2/auth/recover/verify", "ct_client", recover_verify_text},
        {"rotate_request_verification",
         [=](auto kind, const auto& base) {
             // No body is passed in, yet the row expects an empty JSON object: this command
             // supplies its own body. A nullopt in the last cell would instead expect a request
             // without any.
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
             // Of the three rotation commands this is the one that sends the operation identifier,
             // together with the challenge answer and the replacement key.
             return rotate::rotate<Event>(
                 kind, base, signed_in, body<api::auth::rotate::PostAuthRotateRequest>(rotate_text),
                 ignore);
         },
         "POST", "v2/auth/rotate", "ct_client", rotate_text},
    };
}

// A mismatch in one row is a change of what the server receives, so a row should change only along
// with the server's contract.
TEST(ServerRequests, SignInRecoveryAndRotationAreExact) {
    expect_exact_requests(auth_commands());
}

}  // namespace
}  // namespace orvella::effects::http::command
