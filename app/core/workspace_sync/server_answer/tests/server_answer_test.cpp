// Every reply a server can give, classified from the bytes the shell hands over, as final or
// transient; and the waits a transient answer is retried after.
#include "app/core/workspace_sync/server_answer/server_answer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/effects/http/classification.hpp"

namespace orvella::workspace_sync::server_answer {
namespace {

using effects::http::command::HttpReply;
using effects::http::types::CloudError;
using state_machine::retry::Duration;

// Copies by the view's length, so bodies that are not valid UTF-8 reach the classifier byte for
// byte.
std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// One row of the classification tables: a server reply as the shell would report it, and the
// verdict expected for it.
struct ReplyCase {
    std::string name;
    std::uint16_t status;
    std::vector<effects::http::HttpHeader> headers;
    std::string body;
    // The expected verdict of whichever predicate the table tests, not always is_transient; the
    // push table stores the result of push_rides_out here.
    bool transient;
};

// Goes through the real classify_reply, so each row also covers how status, headers and body are
// decoded. A row must describe a failing reply: EXPECT_FALSE records a mismatch but does not stop,
// and the error is taken either way.
CloudError classified(const ReplyCase& reply) {
    auto result = effects::http::command::classify_reply(
        HttpReply{reply.status, reply.headers, bytes(reply.body)});
    EXPECT_FALSE(result.has_value()) << reply.name;
    return std::move(result).error();
}

TEST(ServerAnswer, FailedStatusesAreTransientUnlessTheServerMeansThemAsFinal) {
    const std::vector<ReplyCase> cases{
        {"500", 500, {}, "", true},
        {"502", 502, {}, "<html>bad gateway</html>", true},
        {"503", 503, {}, "", true},
        {"503 with Retry-After", 503, {{"Retry-After", "20"}}, "", true},
        {"504", 504, {}, "", true},
        {"408", 408, {}, "", true},
        {"429", 429, {}, "", true},
        {"429 with Retry-After", 429, {{"retry-after", "20"}}, "", true},
        {"400", 400, {}, "", false},
        {"401 revoked", 401, {}, R"({"reason":"revoked"})", false},
        {"401", 401, {}, "", false},
        {"403 account deleted", 403, {}, R"({"reason":"accountDeleted"})", false},
        {"404", 404, {}, "", false},
        {"409 basis superseded",
         409,
         {},
         R"({"error":"workspaceBasisSuperseded","currentHead":{"ringGeneration":1,"cursor":4}})",
         false},
        {"409 snapshot required",
         409,
         {},
         R"({"error":"snapshotRequired","currentHead":{"ringGeneration":1,"cursor":4}})",
         false},
        {"409 unreadable", 409, {}, "{", false},
        {"410", 410, {}, "", false},
        {"413", 413, {}, "", false},
        // Any other 4xx is the request refused as it stands: asked again, refused again.
        {"402", 402, {}, "", false},
        {"405", 405, {}, "", false},
        {"422", 422, {}, R"({"error":"unprocessable"})", false},
        {"451", 451, {}, "", false},
        {"499 without a reason phrase", 499, {}, "", false},
        // Any other 5xx is the server's own fault, however it names it.
        {"501", 501, {}, "", true},
        {"507", 507, {}, "", true},
        {"599 without a reason phrase", 599, {}, "", true},
    };
    // The 409 rows are final here, even the unreadable one. A push still waits that one out, but
    // through is_unknown_conflict, so is_transient must stay false for it.
    for (const auto& reply : cases) {
        EXPECT_EQ(is_transient(classified(reply)), reply.transient) << reply.name;
    }
}

// These failures have no usable HTTP reply to classify, so they enter through to_cloud_error
// instead of classified.
TEST(ServerAnswer, TransportFailuresAndUnreadableBodiesAreTransient) {
    using effects::http::command::HttpRuntimeError;
    EXPECT_TRUE(is_transient(effects::http::command::to_cloud_error(
        {HttpRuntimeError::Io{"connection reset by peer"}})));
    EXPECT_TRUE(
        is_transient(effects::http::command::to_cloud_error({HttpRuntimeError::Timeout{}})));
    EXPECT_TRUE(is_transient(
        effects::http::command::to_cloud_error({HttpRuntimeError::Json{"truncated"}})));
    EXPECT_TRUE(is_transient(
        effects::http::command::to_cloud_error({HttpRuntimeError::InvalidStatusCode{1000}})));
    // Already a CloudError, so it is tested without a conversion.
    EXPECT_TRUE(is_transient({CloudError::ParseError{"response body too large"}}));
}

// A refusal that asks for a wait ends with the next answer the server gives another request; a
// fault's back-off does not, as another request's answer says nothing of the failing one.
TEST(ServerAnswer, AnyAnswerEndsTheWaitOfARefusalButNotOfAFault) {
    // The last column: another answer ends the wait.
    const std::vector<ReplyCase> cases{
        {"429", 429, {}, "", true},
        {"429 with Retry-After", 429, {{"Retry-After", "300"}}, "", true},
        {"503 with Retry-After", 503, {{"Retry-After", "300"}}, "", true},
        {"409 naming no known refusal", 409, {}, R"({"error":"somethingNew"})", true},
        {"409 without a body", 409, {}, "", true},
        {"500", 500, {}, "", false},
        {"503", 503, {}, "", false},
        {"408", 408, {}, "", false},
        {"409 basis superseded",
         409,
         {},
         R"({"error":"workspaceBasisSuperseded","currentHead":{"ringGeneration":1,"cursor":4}})",
         false},
        {"404", 404, {}, "", false},
    };
    // The two 503 rows differ only in the header: Retry-After alone turns a fault's back-off into
    // a wait that another answer ends. A 429 needs no header, as its alternative is enough.
    for (const auto& reply : cases) {
        EXPECT_EQ(any_answer_ends_wait(classified(reply)), reply.transient) << reply.name;
    }
    // Neither error can carry a Retry-After or a conflict, so all three conditions of
    // any_answer_ends_wait fail.
    EXPECT_FALSE(any_answer_ends_wait({CloudError::NetworkError{"timed out"}}));
    EXPECT_FALSE(any_answer_ends_wait({CloudError::ParseError{"truncated"}}));
}

// A 409 to a push says the server holds something this device has not seen: unless its body
// names a refusal with a path of its own, the push waits and is sent again, as after any
// transient answer; a final refusal of another status stays final.
TEST(ServerAnswer, APushRidesOutEvery409ThatNamesNoKnownRefusal) {
    // A refusal counts as known only when its body decodes in full. workspaceBasisSuperseded
    // without currentHead therefore falls back to an unknown conflict and is waited out, while the
    // complete body in the tables above is not.
    const std::vector<ReplyCase> cases{
        {"409 naming an unknown refusal", 409, {}, R"({"error":"somethingNew"})", true},
        {"409 with a plain message", 409, {}, R"({"error":"plain message"})", true},
        {"409 without a body", 409, {}, "", true},
        {"409 with unreadable bytes", 409, {}, "\xff\xfe{", true},
        {"409 naming a refusal of another request",
         409,
         {},
         R"({"error":"recoveryUnavailable"})",
         true},
        {"409 naming a known refusal without its members",
         409,
         {},
         R"({"error":"workspaceBasisSuperseded"})",
         true},
        {"503", 503, {}, "", true},
        {"409 re-key not required",
         409,
         {},
         R"({"error":"rekeyNotRequired","currentRingGeneration":2,)"
         R"("currentHead":{"ringGeneration":2,"cursor":9}})",
         false},
        {"409 ring generation",
         409,
         {},
         R"({"error":"ringGenerationConflict",)"
         R"("currentRingGeneration":4})",
         false},
        {"409 operation id", 409, {}, R"({"error":"operationIdConflict"})", false},
        {"409 asset id", 409, {}, R"({"error":"assetIdConflict"})", false},
        {"409 storage quota", 409, {}, R"({"error":"storageQuotaExceeded"})", false},
        {"400", 400, {}, "", false},
        {"404", 404, {}, "", false},
        {"422", 422, {}, R"({"error":"somethingNew"})", false},
    };
    for (const auto& reply : cases) {
        const auto error = classified(reply);
        EXPECT_EQ(push_rides_out(error), reply.transient) << reply.name;
        // The status check is needed for the 503 row, which a push rides out because it is
        // transient and not because it is a conflict. The 422 row shows the reverse: an unknown
        // refusal name means nothing outside a 409.
        EXPECT_EQ(is_unknown_conflict(error), reply.status == 409 && reply.transient) << reply.name;
    }
}

// Multiplies without a cap, unlike jittered, so it suits only short delays such as the ones here,
// of 30 s at most.
std::uint64_t nanos_of(Duration delay) {
    return delay.seconds * Duration::nanos_per_second + delay.nanos;
}

TEST(ServerAnswer, AScheduledDelayIsSpreadOverItsUpperHalf) {
    // Half of 1 s fits a single 32-bit draw in steps of 1 ns. Halves of 16 s and 30 s do not, so
    // they cover the coarser steps of 2 ns and 4 ns.
    for (const Duration delay : {Duration{1, 0}, Duration{16, 0}, Duration{30, 0}}) {
        // Both start at the far end of the range, so the first draw can replace them.
        std::uint64_t shortest = nanos_of(delay);
        std::uint64_t longest = 0;
        // Even the 1 s delay has about 500 million possible results, so two hundred equal draws,
        // which would fail the strict comparison after the loop, do not happen in practice.
        for (int draw = 0; draw < 200; ++draw) {
            // The error has no Retry-After, so retry_delay has to fall back to the jittered
            // schedule.
            const auto waited = nanos_of(retry_delay(delay, {CloudError::ServerError{"503"}}));
            EXPECT_GE(waited, nanos_of(delay) / 2);
            EXPECT_LE(waited, nanos_of(delay));
            shortest = std::min(shortest, waited);
            longest = std::max(longest, waited);
        }
        // Spread, not one fixed point: two hundred devices do not come back in the same second.
        EXPECT_LT(shortest, longest);
    }
    // A zero delay leaves nothing to spread, so no random number is drawn and the 1 ms floor is
    // the whole result.
    EXPECT_EQ(nanos_of(jittered(Duration{0, 0})), 1'000'000U);
}

TEST(ServerAnswer, ARetryAfterIsObeyedWithinItsBounds) {
    struct Case {
        std::optional<std::uint64_t> retry_after;
        Duration expected;
    };
    // The last two rows are far above the 300 s limit, the final one being the largest 64-bit
    // value: the clamp must come before any conversion to nanoseconds.
    for (const auto& [retry_after, expected] :
         std::vector<Case>{{20, {20, 0}},
                           {0, {1, 0}},
                           {300, {300, 0}},
                           {31'536'000, longest_retry_after},
                           {18'446'744'073'709'551'615ULL, longest_retry_after}}) {
        // Exact equality holds because a Retry-After is not jittered. The 0 row gives 1 s, below
        // the scheduled 2 s, so the schedule is no lower bound either.
        EXPECT_EQ(retry_delay({2, 0}, {CloudError::TooManyRequests{retry_after}}), expected);
    }
    // A 429 without the header uses the schedule: 2 s spread over its upper half is 1 s to 2 s.
    const auto without = retry_delay({2, 0}, {CloudError::TooManyRequests{std::nullopt}});
    EXPECT_LE(without, (Duration{2, 0}));
    EXPECT_GE(without, (Duration{1, 0}));
}

TEST(ServerAnswer, AFailedStatusCarriesItsRetryAfterToTheWait) {
    struct Case {
        std::string name;
        std::uint16_t status;
        std::vector<effects::http::HttpHeader> headers;
        // Empty when the reply gives no usable Retry-After, which leaves the wait to the schedule.
        std::optional<Duration> expected;
    };
    // Header names match in either case and a leading plus sign is accepted. A date is not turned
    // into a wait; it counts as no Retry-After at all.
    const std::vector<Case> cases{
        {"503 with Retry-After", 503, {{"Retry-After", "20"}}, Duration{20, 0}},
        {"502 with retry-after", 502, {{"retry-after", "+7"}}, Duration{7, 0}},
        {"503 with a Retry-After of a year",
         503,
         {{"Retry-After", "31536000"}},
         longest_retry_after},
        {"503 with a Retry-After of 0", 503, {{"Retry-After", "0"}}, Duration{1, 0}},
        {"503 with an HTTP date",
         503,
         {{"Retry-After", "Wed, 21 Oct 2026 07:28:00 GMT"}},
         std::nullopt},
        {"503 without one", 503, {}, std::nullopt},
        {"429 with Retry-After", 429, {{"Retry-After", "20"}}, Duration{20, 0}},
    };
    for (const auto& [name, status, headers, expected] : cases) {
        // The empty body and the final true only fill the row; classified does not read the
        // verdict.
        const auto error = classified({name, status, headers, "", true});
        EXPECT_EQ(bounded_retry_after(error), expected) << name;
        // Rows without a Retry-After are left out because their wait is random and has no single
        // expected value.
        if (expected) {
            EXPECT_EQ(retry_delay({2, 0}, error), *expected) << name;
        }
    }
}

TEST(ServerAnswer, AScheduledWaitWithoutRetryAfterStaysOnTheSchedule) {
    // A status of 500 alone must not bring a Retry-After with it, so the wait stays between half
    // the scheduled 2 s and all of it.
    const auto without = retry_delay({2, 0}, {CloudError::ServerError{"server error: 500", 500}});
    EXPECT_LE(without, (Duration{2, 0}));
    EXPECT_GE(without, (Duration{1, 0}));
}

TEST(ServerAnswer, TheTransientScheduleDoublesToItsCeiling) {
    // Eight attempts are enough to pass the ceiling and repeat it, and a finite count is what ends
    // the loop below.
    auto policy = transient_retry_policy(8);
    std::vector<std::uint64_t> delays;
    while (const auto attempt = policy.next_attempt()) {
        delays.push_back(attempt->delay.seconds);
    }
    // After 16 s doubling would give 32 s, which is cut to 30 s and stays there. The policy's
    // delays are exact, as jitter is added later by retry_delay.
    EXPECT_EQ(delays, (std::vector<std::uint64_t>{1, 2, 4, 8, 16, 30, 30, 30}));
}

}  // namespace
}  // namespace orvella::workspace_sync::server_answer
