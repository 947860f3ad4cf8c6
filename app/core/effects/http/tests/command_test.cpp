// How a server request is assembled and how its single answer is decoded.
#include "app/core/effects/http/command.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/core/api/account/account.hpp"
#include "app/core/runtime/testing/probe.hpp"

namespace orvella::effects::http::command {
namespace {

using environment::RuntimeKind;
using runtime::testing::Probe;
using types::CloudError;

// Takes its length from the view, so bodies are compared byte for byte, control characters such as
// 0x01 included.
std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Ok here means only that an answer arrived, whatever its status. A reply built with 404 is still
// Ok at this level, and it is the decoder under test that turns it into an error. The header list
// stays empty, so tests that need headers build their HttpResult by hand.
HttpResult reply(std::uint16_t status, std::string_view body) {
    return {HttpResult::Ok{{status, {}, bytes(body)}}};
}

// The bytes are put straight into the wrapper without passing through the JSON encoder, so the
// table below can demand exactly these bytes back.
const JsonBody one_key{bytes(R"({"a":1})")};

// Three independent conditions each add one header: a body adds content-type, the Development kind
// adds x-forwarded-for, and credentials add authorization. The rows cover none of them, one, two
// and all three.
TEST(AssembledRequests, CarryOnlyTheHeadersTheirConditionsCallFor) {
    struct Case {
        std::string name;
        RuntimeKind kind;
        std::optional<Credentials> credentials;
        std::optional<JsonBody> body;
        // Compared as a whole vector, so a changed order or an extra header fails just as a
        // missing one does.
        std::vector<HttpHeader> headers;
    };
    const Credentials token{"ct_abc"};
    const std::vector<Case> cases{
        {"production_plain", RuntimeKind::Production, std::nullopt, std::nullopt, {}},
        {"development_plain",
         RuntimeKind::Development,
         std::nullopt,
         std::nullopt,
         {{"x-forwarded-for", "127.0.0.1"}}},
        {"staging_body_and_bearer",
         RuntimeKind::Staging,
         token,
         one_key,
         {{"content-type", "application/json"}, {"authorization", "Bearer ct_abc"}}},
        {"development_everything",
         RuntimeKind::Development,
         token,
         one_key,
         {{"content-type", "application/json"},
          {"x-forwarded-for", "127.0.0.1"},
          {"authorization", "Bearer ct_abc"}}},
    };
    for (const auto& c : cases) {
        // The extra headers are passed empty, so whatever appears in the request came from the
        // kind, the credentials or the body.
        const auto effect = assemble(Method::Post, "https://h/x", c.kind, c.credentials, c.body, {},
                                     ResponseDependency::Independent);
        EXPECT_EQ(effect.request.headers, c.headers) << c.name;
        // A request without a body must carry zero bytes, not an encoded null or an empty object.
        EXPECT_EQ(effect.request.body, c.body ? c.body->bytes : std::vector<std::uint8_t>{})
            << c.name;
        EXPECT_EQ(effect.request.method, "POST");
        EXPECT_EQ(effect.request.url, "https://h/x");
        EXPECT_EQ(effect.response_dependency, ResponseDependency::Independent);
    }
}

TEST(AssembledRequests, LowerOnlyTheAsciiCapitalsOfExtraHeaderNamesAndKeepTheirOrder) {
    // The two names differ only in a letter outside ASCII. Lowering A to Z alone turns
    // "X-Trace-ÄB" into "x-trace-Äb" and leaves the bytes of Ä as they are, so the names stay
    // distinct and neither entry replaces the other. Header values keep their capitals.
    const std::vector<HttpHeader> extra{{"X-Trace-ÄB", "Value-Kept"}, {"x-trace-äb", "second"}};
    const auto effect = assemble(Method::Get, "u", RuntimeKind::Production, Credentials{"ct_t"},
                                 std::nullopt, extra, ResponseDependency::Required);
    // Extra headers follow the ones assemble adds itself, which is why authorization comes first
    // here.
    EXPECT_EQ(effect.request.headers, (std::vector<HttpHeader>{{"authorization", "Bearer ct_t"},
                                                               {"x-trace-Äb", "Value-Kept"},
                                                               {"x-trace-äb", "second"}}));
}

TEST(AssembledRequests, NameTheirMethodsInCapitals) {
    const std::vector<std::pair<Method, std::string>> methods{{Method::Get, "GET"},
                                                              {Method::Post, "POST"},
                                                              {Method::Put, "PUT"},
                                                              {Method::Delete, "DELETE"}};
    for (const auto& [method, text] : methods) {
        EXPECT_EQ(to_string(method), text);
    }
}

TEST(AssembledRequests, ACookieClientPresentsNoCredentials) {
    using api::auth::authentication::ClientAuthentication;
    // With no credentials to hand over, assemble has nothing to build an authorization header
    // from.
    EXPECT_FALSE(credentials_of(ClientAuthentication{ClientAuthentication::Cookie{}}));
    const auto token = api::token::ClientToken::try_from("ct_secret");
    // Stops the test before the token is dereferenced below.
    ASSERT_TRUE(token);
    const auto bearer = credentials_of(ClientAuthentication{ClientAuthentication::Bearer{*token}});
    ASSERT_TRUE(bearer);
    // The credentials hold the bare token. The "Bearer " prefix is added only when the request is
    // assembled, as "ct_abc" became "Bearer ct_abc" in the table above.
    EXPECT_EQ(bearer->token, "ct_secret");
}

TEST(RequestBodies, TheEmptyRequestIsAnEmptyObject) {
    // An empty request is still a body of two bytes, so a command sending it also gets a
    // content-type header, unlike a command with no body at all.
    EXPECT_EQ(json_body(rotate::EmptyRequest{}).bytes, bytes("{}"));
}

TEST(ApiBaseUrls, LoseEveryTrailingSlash) {
    // Only slashes at the end go: the pair after "https:" and the one before "v" stay. Text made
    // of slashes alone shrinks to nothing, and empty text is accepted as it is.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"https://api.example.test", "https://api.example.test"},
        {"https://api.example.test//", "https://api.example.test"},
        {"https://api.example.test/v/", "https://api.example.test/v"},
        {"///", ""},
        {"", ""},
    };
    for (const auto& [text, base] : cases) {
        EXPECT_EQ(environment::ApiBaseUrl::from_text(text).value, base) << text;
    }
}

TEST(ReplyDecoding, ReadsTheWholeBodyAsOneValueWithOnlyWhiteSpaceAfterIt) {
    using Reply = api::account::PostAccountDeleteVerifyResponse;
    const std::string value = R"({"deletionToken":"dt_x"})";
    // The tail holds a space, carriage return, line feed and tab, the four characters JSON counts
    // as white space.
    const auto accepted = decode_response<Reply>(reply(200, value + " \r\n\t "));
    ASSERT_TRUE(accepted) << types::debug_string(accepted.error());
    EXPECT_EQ(accepted->deletion_token.as_str(), "dt_x");

    // Four different refusals: a stray letter after the value, a second complete value, no value
    // at all, and an object that lacks the required key. The status is 200 throughout, so the
    // refusal can come only from the body.
    for (const std::string& refused :
         std::vector<std::string>{value + " x", value + value, std::string(), "{}"}) {
        const auto decoded = decode_response<Reply>(reply(200, refused));
        ASSERT_FALSE(decoded) << refused;
        // get_if gives null when the error is of another kind, so the check below must come before
        // the message is read.
        const auto* parse = orvella::get_if<CloudError::ParseError>(&decoded.error().value);
        ASSERT_NE(parse, nullptr) << refused;
        // Only the prefix is fixed; the detail after it differs from one refusal to another.
        EXPECT_THAT(parse->message, ::testing::StartsWith("Could not parse json: ")) << refused;
    }

    // The status is judged before the body is parsed. Were the order reversed, this text would
    // give a ParseError and hide the NotFound.
    const auto status_first = decode_response<Reply>(reply(404, "not json"));
    ASSERT_FALSE(status_first);
    EXPECT_EQ(status_first.error(), CloudError{CloudError::NotFound{}});
}

TEST(ReplyDecoding, TheEmptyDecoderIgnoresAnySuccessfulBody) {
    // Success is wider than the 2xx range: 302 and 600 pass as well. The HTML body shows that
    // nothing tries to parse it.
    for (const auto status : {200, 204, 302, 600}) {
        EXPECT_TRUE(decode_empty_response(reply(static_cast<std::uint16_t>(status), "<html>")))
            << status;
    }
    EXPECT_EQ(decode_empty_response(reply(410, "")).error(), CloudError{CloudError::Gone{}});
    // Failures without any reply are mapped too: a timeout and an I/O error become NetworkError,
    // while a URL that could not be used becomes ServerError. The wording of the message is part
    // of what is compared.
    EXPECT_EQ(decode_empty_response({HttpResult::Err{{HttpError::Timeout{}}}}).error(),
              CloudError{CloudError::NetworkError{"Server timed out"}});
    EXPECT_EQ(decode_empty_response({HttpResult::Err{{HttpError::Url{"Invalid URL"}}}}).error(),
              CloudError{CloudError::ServerError{"Could not parse url: Invalid URL"}});
    EXPECT_EQ(decode_empty_response({HttpResult::Err{{HttpError::Io{"reset"}}}}).error(),
              CloudError{CloudError::NetworkError{"Could not access server: reset"}});
}

TEST(ReplyDecoding, TheNullDecoderNeedsTheNullLiteral) {
    // White space is allowed before the literal as well as after it.
    for (const char* accepted : {"null", " null\r\n\t"}) {
        EXPECT_TRUE(decode_null_response(reply(200, accepted))) << accepted;
    }
    // An empty body is refused here although decode_empty_response accepts one, so the two
    // decoders cannot be swapped. "nul" checks that a cut-off literal is not taken for the whole.
    for (const char* refused : {"", "{}", "null x", "nul"}) {
        const auto decoded = decode_null_response(reply(200, refused));
        ASSERT_FALSE(decoded) << refused;
        const auto* parse = orvella::get_if<CloudError::ParseError>(&decoded.error().value);
        ASSERT_NE(parse, nullptr) << refused;
        EXPECT_THAT(parse->message, ::testing::StartsWith("Could not parse json: ")) << refused;
    }
}

TEST(ReplyDecoding, TheProtocolBodyIsTheReplysBodyUnchanged) {
    // Retry-After has no effect on a 299, and the 0x01 byte must come through without being read
    // as text.
    HttpResult result{HttpResult::Ok{{299, {{"Retry-After", "3"}}, bytes("raw \x01 bytes")}}};
    EXPECT_EQ(protocol_body(result).value(), bytes("raw \x01 bytes"));
    // The body is empty, so the 30 seconds can come only from the header, whose name is matched
    // whatever its case.
    HttpResult limited{HttpResult::Ok{{429, {{"RETRY-AFTER", "30"}}, {}}}};
    EXPECT_EQ(protocol_body(limited).error(), CloudError{CloudError::TooManyRequests{30}});
}

TEST(ServerCommands, EmitTheirRequestWhenRunAndDeliverOneDecodedResult) {
    using Event = types::EmptyCloudResponse;
    // The mapping function returns its argument, so the event the probe records is the decoded
    // result itself.
    Probe<Event> probe(build_no_response<Event>(
        Method::Delete, "https://h/v2/client/session", RuntimeKind::Production, Credentials{"ct_t"},
        std::nullopt, ResponseDependency::Required,
        [](types::EmptyCloudResponse result) { return result; }));
    ASSERT_EQ(probe.request_count(), 1U);
    EXPECT_EQ(probe.request<HttpEffect>(0).request.method, "DELETE");
    // Answers the request at index 0. The reason in the 401 body selects the error compared below,
    // so this also shows that the command runs the shared classification.
    ASSERT_TRUE(probe.answer(0, reply(401, R"({"reason":"revoked"})")));
    ASSERT_EQ(probe.events().size(), 1U);
    EXPECT_EQ(probe.events()[0].error(),
              CloudError{CloudError::AuthRejected{
                  api::auth::authentication::ClientAuthenticationError::Revoked}});
}

}  // namespace
}  // namespace orvella::effects::http::command
