// Every request is read strictly: what a body, a query, a path, a method or a credential may
// not be, and the class the core gives each refusal.
#include <gtest/gtest.h>

#include "app/core/api/client/snapshot.hpp"
#include "server/tests/harness.hpp"

namespace orvella::devserver::testing {
namespace {

// One raw request and the refusal it must get. The parts are plain text because the typed request
// builders could not express most of these mistakes.
struct Case {
    std::string name;
    std::string method;
    std::string path;
    // Without a value no content-type header is sent at all.
    std::optional<std::string> content_type;
    std::string body;
    // "none" for no credentials, "account" for the signed-up device's token, else this text.
    std::string authorization;
    // The error as the client's core reads it from the reply, not the bare HTTP status.
    CloudError error;
    // A text the refusal's body names, when it says why.
    std::string explained = {};
};

const CloudError bad_request{CloudError::BadRequest{}};
const std::string json = "application/json";
// A member without its braces, so a case can repeat it, extend it or put text after the closing
// brace.
const std::string email = R"("email":"ada@example.com")";

TEST(Validation, RefusesMalformedRequestsWithTheClientsErrorClasses) {
    Policy policy;
    // Low enough for a body of 2048 spaces to go over it, while the other bodies stay well below
    // and are refused for their own faults.
    policy.http.most_body_bytes = 1024;
    Harness harness(policy);
    // The cases marked "account" carry this device's valid token, so their refusals come from the
    // request itself and not from missing credentials.
    const auto account = harness.sign_up("ada@example.com");
    const std::string verification = "/v2/auth/request-verification";
    // Each case breaks one rule and keeps the rest of the request in order. 4294967296 is 2 to the
    // power of 32, one more than an unsigned 32-bit number can hold. The case with cursor "01" has
    // a valid ring generation, which leaves the leading zero as the reason.
    const std::vector<Case> cases = {
        {"undeclared key", "POST", verification, json, "{" + email + R"(,"extra":1})", "none",
         bad_request, "extra"},
        {"repeated key", "POST", verification, json, "{" + email + "," + email + "}", "none",
         bad_request, "duplicate"},
        {"missing key", "POST", "/v2/auth/verify", json, "{" + email + "}", "none", bad_request,
         "code"},
        {"invalid address", "POST", verification, json, R"({"email":"nobody"})", "none",
         bad_request},
        {"not JSON", "POST", verification, json, "email=ada@example.com", "none", bad_request},
        {"trailing text", "POST", verification, json, "{" + email + "} x", "none", bad_request},
        {"other content type", "POST", verification, "text/plain", "{" + email + "}", "none",
         bad_request},
        {"body where none belongs", "DELETE", "/v2/client/session", json, "{}", "account",
         bad_request},
        {"query where none belongs", "GET", "/v2/client?x=1", std::nullopt, "", "account",
         bad_request},
        {"unknown path", "GET", "/v2/nothing", std::nullopt, "", "none",
         CloudError{CloudError::NotFound{}}},
        {"method the path does not take", "PUT", "/v2/client", json, "{}", "account",
         CloudError{CloudError::ServerError{"server error: 405: 405 Method Not Allowed", 405}}},
        {"versions without a ring generation", "GET", "/v2/workspace/versions", std::nullopt, "",
         "account", bad_request},
        {"negative ring generation", "GET", "/v2/workspace/versions?ringGeneration=-1",
         std::nullopt, "", "account", bad_request},
        {"ring generation past 32 bits", "GET", "/v2/workspace/versions?ringGeneration=4294967296",
         std::nullopt, "", "account", bad_request},
        {"cursor with a leading zero", "GET",
         "/v2/workspace/versions?ringGeneration=1&afterCursor=01", std::nullopt, "", "account",
         bad_request},
        {"repeated query parameter", "GET",
         "/v2/workspace/versions?ringGeneration=1&ringGeneration=2", std::nullopt, "", "account",
         bad_request},
        {"unknown query parameter", "GET", "/v2/workspace/versions?ringGeneration=1&limit=5",
         std::nullopt, "", "account", bad_request},
        {"asset identifier that is no UUID", "GET", "/v2/workspace/assets/avatar", std::nullopt, "",
         "account", bad_request},
        {"body over the limit", "POST", verification, json, std::string(2048, ' '), "none",
         CloudError{CloudError::PayloadTooLarge{}}},
        {"no credentials", "GET", "/v2/client", std::nullopt, "", "none",
         rejected(Reason::Invalid)},
        {"another scheme", "GET", "/v2/client", std::nullopt, "",
         "Basic YWRhOnNlY3JldA==", rejected(Reason::Invalid)},
        {"forged client token", "GET", "/v2/client", std::nullopt, "",
         "Bearer ct_00000000000000000000000000000000_"
         "0000000000000000000000000000000000000000000000000000000000000000",
         rejected(Reason::Invalid)},
        {"registration token for a client request", "GET", "/v2/client", std::nullopt, "",
         "Bearer rt_anything", rejected(Reason::Invalid)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Put together by hand, since the path, query and method have to reach the server exactly
        // as the case spells them.
        HttpRequest request{c.method, harness.base_url() + c.path, {}, {}};
        if (c.content_type) {
            request.headers.push_back({"content-type", *c.content_type});
        }
        // The two marker words are handled first. Any other text is sent as the header's value
        // unchanged, which is how the foreign scheme and the made-up tokens get through.
        if (c.authorization == "account") {
            request.headers.push_back({"authorization", "Bearer " + account.device.token.token});
        } else if (c.authorization != "none") {
            request.headers.push_back({"authorization", c.authorization});
        }
        request.body.assign(c.body.begin(), c.body.end());
        const auto result = harness.perform(request);
        // Reads the raw result the way the client does, so the comparison covers the server's
        // reply and the core's sorting of it together.
        const auto outcome = effects::http::command::protocol_body(result);
        // Stops the test if a request was accepted, because the next line reads the error.
        ASSERT_FALSE(outcome);
        EXPECT_EQ(outcome.error(), c.error) << effects::http::types::debug_string(outcome.error());
        if (!c.explained.empty()) {
            // Ok means that a reply arrived, whatever its status, so the body of a refusal is
            // found here too.
            const auto& reply = orvella::get<HttpResult::Ok>(result.value).response.body;
            EXPECT_NE(std::string(reply.begin(), reply.end()).find(c.explained), std::string::npos);
        }
    }
}

// No account is signed up and no token is passed, so the probe has to work on a server without any
// users.
TEST(Validation, HealthProbeAnswersWithoutCredentials) {
    Harness harness;
    EXPECT_TRUE(harness.empty(harness.request(Method::Get, {Endpoint::Health{}})));
}

}  // namespace
}  // namespace orvella::devserver::testing
