// The shared half of the request tables, compiled once: the JSON reading of the request bodies,
// the sample values and the check of each command's request.
#include "app/core/effects/http/tests/request_table.hpp"

#include <gtest/gtest.h>

#include <utility>

#include "app/core/api/account/account.hpp"
#include "app/core/api/auth/recover.hpp"
#include "app/core/api/auth/register.hpp"
#include "app/core/api/auth/rotate.hpp"
#include "app/core/api/auth/verify.hpp"
#include "app/core/api/client/admit.hpp"
#include "app/core/api/json/document.hpp"
#include "app/core/api/workspace/asset.hpp"
#include "app/core/api/workspace/version.hpp"
#include "app/core/effects/identity/testing/key_payload.hpp"
#include "app/core/runtime/testing/probe.hpp"

namespace orvella::effects::http::command::request_table {

// The value decoded here is encoded again by the command, so a text used in a table has to match
// the encoder's key order and spacing, not merely be valid JSON.
template <class T>
T body(const std::string& text) {
    auto value = api::json::decode<T>(text);
    // The streamed part is evaluated only when the check fails, so error() is not called on a
    // value that was read.
    EXPECT_TRUE(value) << text << ": " << value.error();
    return *value;
}

// The template's definition is visible only in this file, so each request type a table sends needs
// a line below; without one the table fails to link. T is deduced from the return type, and the
// variadic parameter lets a type that contains commas through.
#define ORVELLA_REQUEST_TABLE_BODY(...) template __VA_ARGS__ body(const std::string& text)

ORVELLA_REQUEST_TABLE_BODY(api::account::DeleteAccountRequest);
ORVELLA_REQUEST_TABLE_BODY(api::account::PostAccountDeleteVerifyRequest);
ORVELLA_REQUEST_TABLE_BODY(api::auth::recover::PostAuthRecoverRequestVerificationRequest);
ORVELLA_REQUEST_TABLE_BODY(api::auth::recover::PostAuthRecoverVerifyEmailRequest);
ORVELLA_REQUEST_TABLE_BODY(api::auth::recover::PostAuthRecoverVerifyRequest);
ORVELLA_REQUEST_TABLE_BODY(api::auth::register_::PostAuthRegisterRequest);
ORVELLA_REQUEST_TABLE_BODY(api::auth::rotate::PostAuthRotateRequest);
ORVELLA_REQUEST_TABLE_BODY(api::auth::rotate::PostAuthRotateVerifyEmailRequest);
ORVELLA_REQUEST_TABLE_BODY(api::auth::verify::PostAuthRequestVerificationRequest);
ORVELLA_REQUEST_TABLE_BODY(api::auth::verify::PostAuthVerifyRequest);
ORVELLA_REQUEST_TABLE_BODY(api::client::admit::PostClientAdmitRequest);
ORVELLA_REQUEST_TABLE_BODY(api::client::revoke::PostClientRevokeRequest);
ORVELLA_REQUEST_TABLE_BODY(api::workspace::asset::PutWorkspaceAssetRequest);
ORVELLA_REQUEST_TABLE_BODY(api::workspace::versions::PostWorkspaceVersionRequest);

namespace {

// Adds quotes but escapes nothing, so the text must hold no quote, backslash or control character.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Spells out the expected request by hand rather than calling assemble, so a mistake there cannot
// repeat itself here. The order of the three steps is the header order the test demands.
HttpEffect expected_request(const Expected& command, RuntimeKind kind, const std::string& base) {
    HttpRequest request{command.method, base + "/" + command.path, {}, {}};
    // An empty optional means no body and no content-type; a body of "{}" brings both.
    if (command.body) {
        request.headers.push_back({"content-type", "application/json"});
        request.body.assign(command.body->begin(), command.body->end());
    }
    if (kind == RuntimeKind::Development) {
        request.headers.push_back({"x-forwarded-for", "127.0.0.1"});
    }
    if (command.bearer) {
        request.headers.push_back({"authorization", "Bearer " + *command.bearer});
    }
    return {std::move(request), command.dependency};
}

}  // namespace

// These constants get external linkage from the extern declarations in the header; a plain const
// at namespace scope would be local to this file. Static initialisers in other files cannot rely
// on their being set yet, so tables should read them while a test runs.
const std::string client_id = "00000000-0000-4000-8000-0000000000c1";
const std::string device = "00000000-0000-4000-8000-0000000000a1";
const std::string operation = "00000000-0000-4000-8000-000000000001";
const std::string asset_text = "00000000-0000-4000-8000-0000000000a5";
const std::string document = "00000000-0000-4000-8000-0000000000d0";
// The parentheses matter: this is 64 copies of 'c', while braces would give a string of two
// characters.
const std::string challenge(64, 'c');
// A bare member without braces, so that callers can send it alone or put further members after it.
const std::string email = R"("email":"ada@example.test")";
const std::string details =
    R"({"shellType":"linux","osName":"Debian","osVersion":"12","browserName":null,)"
    R"("browserVersion":null})";
// Generated anew in each run. The same string goes into the request and the expectation, so the
// comparison holds although the value changes.
const std::string recipient =
    quoted(encryption::passphrase::Identity::generate().to_recipient().to_string());
const std::string payload = quoted(identity::testing::encrypted_to_a_key().to_string());
// Initialised in order of definition, so asset_text has to stay above this line.
const api::id::WorkspaceAssetPublicId asset =
    *api::id::WorkspaceAssetPublicId::from_str(asset_text);

ClientAuthentication bearer_client() {
    return ClientAuthentication{
        ClientAuthentication::Bearer{*api::token::ClientToken::try_from("ct_client")}};
}

void expect_exact_requests(const std::vector<Expected>& commands) {
    const std::vector<std::pair<RuntimeKind, std::string>> environments{
        {RuntimeKind::Production, "https://api.orvella.test"},
        {RuntimeKind::Development, "http://127.0.0.1:3000"}};
    for (const auto& command : commands) {
        for (const auto& [kind, base] : environments) {
            runtime::testing::Probe<Event> probe(
                command.build(kind, ApiBaseUrl::from_text(base + "//")));
            // Leaves the function when the count is wrong, since the next line reads request 0;
            // the remaining commands are then not checked.
            ASSERT_EQ(probe.request_count(), 1U) << command.name;
            EXPECT_EQ(probe.request<HttpEffect>(0), expected_request(command, kind, base))
                << command.name << " in " << environment::to_string(kind);
        }
    }
}

}  // namespace orvella::effects::http::command::request_table
