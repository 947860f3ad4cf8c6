/*
 * Pins down how a server reply or a failed transfer becomes either a body or one CloudError. A
 * table of replies runs through classify_reply, which hands the body on or picks the class from
 * the status and, for 401, 403, 409 and 429, from the body or headers as well. A second table
 * feeds single header values to retry_after_hint, the source of the wait in a 429. The last test
 * covers to_cloud_error, where a failure that carries a status must end in the same classes as a
 * reply. Errors are compared whole, so their texts, seconds and status numbers count too.
 */
#include "app/core/effects/http/classification.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvella::effects::http::command {
namespace {

using types::CloudConflict;
using types::CloudError;
using Reason = api::auth::authentication::ClientAuthenticationError;

// Copies the text byte for byte, without a terminator, so the result compares equal to the body
// that classify_reply hands on.
Body body_of(const std::string& text) {
    return Body(text.begin(), text.end());
}

// Most rows leave the headers out. The rate limit rows pass them, since a wait may come from a
// header or from the body.
HttpReply http_reply(std::uint16_t status, const std::string& body,
                     std::vector<ReplyHeader> headers = {}) {
    return HttpReply{status, std::move(headers), body_of(body)};
}

// Wraps a specific conflict in the general error. A 409 reaches such a class through the error
// name in its JSON body, and the other fields count as well: ringGenerationConflict with
// currentRingGeneration 7 gives RingGeneration(7), but the same name with -1, or with an
// additional field x, falls back to a message.
CloudError conflict(CloudConflict conflict) {
    return {CloudError::Conflict{std::move(conflict)}};
}

// The expected form of a 409 that fits no specific conflict. The text is the error name if the
// body holds one as a string, so "workspace locked" is kept as it came. If the error is a number,
// as in {"error":7}, or the body is not JSON, the text is the status line "409 Conflict".
CloudError message(const std::string& text) {
    return conflict({CloudConflict::Message{text}});
}

// Must describe the same position as head_json below: the rows send the JSON and expect this
// value. The two numbers differ, so a mix-up of generation and cursor would show.
const api::client::WorkspaceHead head{api::ring::RingGeneration(2),
                                      api::workspace::versions::Cursor(5)};
// Spliced into the conflict bodies as an unquoted value. One row puts it before the error name,
// which shows that the order of the fields does not matter.
const std::string head_json = R"({"ringGeneration":2,"cursor":5})";

// One row: a reply and what must become of it. The name also becomes part of the test's name, so
// it has to be unique and made of letters, digits and underscores.
struct Classified {
    std::string name;
    HttpReply reply;
    std::optional<CloudError> error;  // none: the body is handed on
};

// Holds no state; it exists to give the parameterized test its suite name and parameter type.
class Classification : public ::testing::TestWithParam<Classified> {};

// Success is judged by the class of the status and not by 200 alone: 204, 302 and even 600 must
// hand their body on unchanged.
TEST_P(Classification, GivesTheBodyOrOneClass) {
    const auto& expected = GetParam();
    const auto outcome = classify_reply(expected.reply);
    if (!expected.error) {
        // The assertion ends the test when an error came back, so the next line does not read a
        // body that is absent. The error's debug form is printed to show which class was chosen.
        ASSERT_TRUE(outcome.has_value()) << types::debug_string(outcome.error());
        EXPECT_EQ(*outcome, expected.reply.body);
    } else {
        // Guards the read of the error in the same way, for a reply that was wrongly let through.
        ASSERT_FALSE(outcome.has_value());
        EXPECT_EQ(outcome.error(), *expected.error) << types::debug_string(outcome.error());
    }
}

// Statuses 0 and 1000 are refused as invalid, with no status number stored; 418, 503 and 599 keep
// theirs beside the text. For 401 and 403 the reason must match exactly: "expired" is recognized
// even beside an extra field, but "Expired" or text after the JSON leaves the plain class. For 429
// a valid header beats the body, so "+120" wins over 12, while a date in the header falls through
// to the body's 30. The body must hold a whole number under its snake case name: 12.0 gives no
// wait. A space after the JSON does no harm.
INSTANTIATE_TEST_SUITE_P(
    Statuses, Classification,
    ::testing::Values(
        Classified{"ok", http_reply(200, "{}"), std::nullopt},
        Classified{"no_content", http_reply(204, ""), std::nullopt},
        Classified{"redirect", http_reply(302, "moved"), std::nullopt},
        Classified{"above_599", http_reply(600, "x"), std::nullopt},
        Classified{"status_0", http_reply(0, ""),
                   CloudError{CloudError::ServerError{"invalid HTTP status code: 0"}}},
        Classified{"status_1000", http_reply(1000, ""),
                   CloudError{CloudError::ServerError{"invalid HTTP status code: 1000"}}},
        Classified{"bad_request", http_reply(400, ""), CloudError{CloudError::BadRequest{}}},
        Classified{"unauthorized_empty", http_reply(401, ""),
                   CloudError{CloudError::Unauthorized{}}},
        Classified{"unauthorized_expired_with_extra",
                   http_reply(401, R"({"reason":"expired","detail":"x"})"),
                   CloudError{CloudError::AuthRejected{Reason::Expired}}},
        Classified{"unauthorized_capitalised", http_reply(401, R"({"reason":"Expired"})"),
                   CloudError{CloudError::Unauthorized{}}},
        Classified{"unauthorized_trailing", http_reply(401, R"({"reason":"expired"} x)"),
                   CloudError{CloudError::Unauthorized{}}},
        Classified{"forbidden_pending", http_reply(403, R"({"reason":"pending"})"),
                   CloudError{CloudError::AuthRejected{Reason::Pending}}},
        Classified{"forbidden_not_json", http_reply(403, "<html>"),
                   CloudError{CloudError::Forbidden{}}},
        Classified{"not_found", http_reply(404, ""), CloudError{CloudError::NotFound{}}},
        Classified{"gone", http_reply(410, ""), CloudError{CloudError::Gone{}}},
        Classified{"too_large", http_reply(413, ""), CloudError{CloudError::PayloadTooLarge{}}},
        Classified{"teapot", http_reply(418, ""),
                   CloudError{CloudError::ServerError{"server error: 418: 418 I'm a teapot", 418}}},
        Classified{
            "unavailable", http_reply(503, "down"),
            CloudError{CloudError::ServerError{"server error: 503: 503 Service Unavailable", 503}}},
        Classified{"status_599", http_reply(599, ""),
                   CloudError{CloudError::ServerError{
                       "server error: 599: 599 <unknown status code>", 599}}},
        // 409: every body the server may send.
        Classified{"conflict_empty", http_reply(409, ""), message("409 Conflict")},
        Classified{"conflict_operation_id_with_extra",
                   http_reply(409, R"({"error":"operationIdConflict","detail":1})"),
                   conflict({CloudConflict::OperationIdConflict{}})},
        Classified{
            "conflict_ring_generation",
            http_reply(409, R"({"error":"ringGenerationConflict","currentRingGeneration":7})"),
            conflict({CloudConflict::RingGeneration{api::ring::RingGeneration(7)}})},
        Classified{"conflict_ring_generation_with_extra",
                   http_reply(409, R"({"error":"ringGenerationConflict","currentRingGeneration":7,)"
                                   R"("x":1})"),
                   message("ringGenerationConflict")},
        Classified{
            "conflict_ring_generation_out_of_range",
            http_reply(409, R"({"error":"ringGenerationConflict","currentRingGeneration":-1})"),
            message("ringGenerationConflict")},
        Classified{"conflict_basis_superseded",
                   http_reply(409, R"({"error":"workspaceBasisSuperseded","currentHead":)" +
                                       head_json + "}"),
                   conflict({CloudConflict::WorkspaceBasisSuperseded{head}})},
        Classified{
            "conflict_snapshot_required",
            http_reply(409, R"({"currentHead":)" + head_json + R"(,"error":"snapshotRequired"})"),
            conflict({CloudConflict::SnapshotRequired{head}})},
        Classified{
            "conflict_rekey_snapshot_required",
            http_reply(409, R"({"error":"rekeySnapshotRequired","currentRingGeneration":3,)"
                            R"("currentHead":)" +
                                head_json + "}"),
            conflict({CloudConflict::RekeySnapshotRequired{api::ring::RingGeneration(3), head}})},
        Classified{"conflict_rekey_not_required",
                   http_reply(409, R"({"error":"rekeyNotRequired","currentRingGeneration":2,)"
                                   R"("currentHead":)" +
                                       head_json + "}"),
                   conflict({CloudConflict::RekeyNotRequired{api::ring::RingGeneration(2), head}})},
        Classified{"conflict_rekey_missing_head",
                   http_reply(409, R"({"error":"rekeyNotRequired","currentRingGeneration":2})"),
                   message("rekeyNotRequired")},
        Classified{"conflict_asset_id", http_reply(409, R"({"error":"assetIdConflict"})"),
                   conflict({CloudConflict::AssetIdConflict{}})},
        Classified{"conflict_storage_quota", http_reply(409, R"({"error":"storageQuotaExceeded"})"),
                   conflict({CloudConflict::StorageQuotaExceeded{}})},
        Classified{"conflict_recover_requires_invalid_client",
                   http_reply(409, R"({"error":"recoverRequiresInvalidClient"})"),
                   conflict({CloudConflict::RecoverRequiresInvalidClient{}})},
        Classified{"conflict_verification_rejected",
                   http_reply(409, R"({"error":"verificationRejected"})"),
                   message("verificationRejected")},
        Classified{"conflict_recovery_unavailable",
                   http_reply(409, R"({"error":"recoveryUnavailable"})"),
                   message("recoveryUnavailable")},
        Classified{"conflict_other_text", http_reply(409, R"({"error":"workspace locked","at":1})"),
                   message("workspace locked")},
        Classified{"conflict_number", http_reply(409, R"({"error":7})"), message("409 Conflict")},
        Classified{"conflict_not_json", http_reply(409, "conflict!"), message("409 Conflict")},
        // 429: the header first, then the body, else nothing.
        Classified{"rate_header", http_reply(429, "", {{"Retry-After", "30"}}),
                   CloudError{CloudError::TooManyRequests{30}}},
        Classified{"rate_header_wins",
                   http_reply(429, R"({"retry_after_seconds":12})", {{"retry-after", "+120"}}),
                   CloudError{CloudError::TooManyRequests{120}}},
        Classified{"rate_body", http_reply(429, R"({"retry_after_seconds":12} )"),
                   CloudError{CloudError::TooManyRequests{12}}},
        Classified{"rate_date_then_body",
                   http_reply(429, R"({"retry_after_seconds":30})",
                              {{"Retry-After", "Wed, 21 Oct 2026 07:28:00 GMT"}}),
                   CloudError{CloudError::TooManyRequests{30}}},
        Classified{"rate_body_fraction", http_reply(429, R"({"retry_after_seconds":12.0})"),
                   CloudError{CloudError::TooManyRequests{std::nullopt}}},
        Classified{"rate_body_camel_case", http_reply(429, R"({"retryAfterSeconds":12})"),
                   CloudError{CloudError::TooManyRequests{std::nullopt}}},
        Classified{"rate_neither", http_reply(429, ""),
                   CloudError{CloudError::TooManyRequests{std::nullopt}}}),
    [](const auto& test_case) { return test_case.param.name; });

// One header value and the wait it must give.
struct Hint {
    std::string value;
    // nullopt means the value is refused as a whole; no part of it is used, so "30.5" does not
    // become 30.
    std::optional<std::uint64_t> seconds;
};

// A separate fixture, since its parameter is a single header value and not a full reply.
class RetryAfter : public ::testing::TestWithParam<Hint> {};

// The header name is in capitals here and in other spellings in the other tests, so the lookup
// must ignore case.
TEST_P(RetryAfter, IsOnlyAPlainUnsignedNumber) {
    const std::vector<ReplyHeader> headers = {{"RETRY-AFTER", GetParam().value}};
    EXPECT_EQ(retry_after_hint(headers), GetParam().seconds);
}

// The accepted range is that of an unsigned 64-bit number: 18446744073709551615 is still read, and
// one more gives nothing instead of wrapping or being cut to the maximum. A leading plus is
// allowed, but not alone, and a minus is refused. Spaces are not trimmed on either side, nor is a
// tab between digits skipped. Without a name function the cases are numbered, 0 to 11, so
// inserting one shifts the names of those after it.
INSTANTIATE_TEST_SUITE_P(Values, RetryAfter,
                         ::testing::Values(Hint{"30", 30}, Hint{"+30", 30}, Hint{"0", 0},
                                           Hint{"18446744073709551615", UINT64_MAX},
                                           Hint{"18446744073709551616", std::nullopt},
                                           Hint{"30 ", std::nullopt}, Hint{" 30", std::nullopt},
                                           Hint{"-5", std::nullopt}, Hint{"30.5", std::nullopt},
                                           Hint{"+", std::nullopt}, Hint{"", std::nullopt},
                                           Hint{"3\t0", std::nullopt}));

// The parameterized cases above run under the prefix Values/, so this plain test forms a suite of
// its own despite the shared name.
TEST(RetryAfter, TakesTheFirstValidHeaderOfThatName) {
    const std::vector<ReplyHeader> headers = {
        {"x-other", "5"}, {"bad name", "1"}, {"Retry-After", "7"}, {"retry-after", "9"}};
    // The first two entries have other names and must not lend their 5 or 1. Of the two matching
    // ones the earlier wins: 7 and not 9, neither the larger nor the last.
    EXPECT_EQ(retry_after_hint(headers), 7U);
}

// Failures without a usable reply fall into three classes: an address that does not parse counts
// as a server error, a failed or timed-out transfer as a network error, and an unreadable or
// already taken body as a parse error. The cause is kept behind a fixed prefix where there is one.
TEST(RuntimeErrors, MapToTheirClassesWithTheirTexts) {
    EXPECT_EQ(to_cloud_error({HttpRuntimeError::Url{"Invalid URL"}}),
              CloudError{CloudError::ServerError{"Could not parse url: Invalid URL"}});
    EXPECT_EQ(to_cloud_error({HttpRuntimeError::Io{"reset"}}),
              CloudError{CloudError::NetworkError{"Could not access server: reset"}});
    // Kept in a variable because two texts are checked: the stored one names the timeout, while
    // to_string gives the general network sentence.
    const auto timeout = to_cloud_error({HttpRuntimeError::Timeout{}});
    EXPECT_EQ(timeout, CloudError{CloudError::NetworkError{"Server timed out"}});
    EXPECT_EQ(types::to_string(timeout), "an unexpected network error occurred");
    EXPECT_EQ(to_cloud_error({HttpRuntimeError::Json{"eof"}}),
              CloudError{CloudError::ParseError{"Could not parse json: eof"}});
    EXPECT_EQ(to_cloud_error({HttpRuntimeError::BodyAlreadyTaken{}}),
              CloudError{CloudError::ParseError{"response body had already been taken"}});
    // A failure with a status brings its headers and body along, so it is classified as a reply
    // would be: the header's 3 becomes the wait.
    EXPECT_EQ(to_cloud_error({HttpRuntimeError::Status{
                  429, "429 Too Many Requests", {{"retry-after", "3"}}, Body{}}}),
              CloudError{CloudError::TooManyRequests{3}});
    // Here the body decides: its reason turns a plain 401 into AuthRejected with Revoked.
    EXPECT_EQ(to_cloud_error({HttpRuntimeError::Status{
                  401, "401 Unauthorized", {}, body_of(R"({"reason":"revoked"})")}}),
              CloudError{CloudError::AuthRejected{Reason::Revoked}});
}

}  // namespace
}  // namespace orvella::effects::http::command
