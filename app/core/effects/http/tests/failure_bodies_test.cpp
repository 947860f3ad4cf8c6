/*
 * Checks that the failure bodies the writers produce are read back by classify_reply as the error
 * they stand for. The tests write a body, pass it with its status through the shared helper and
 * compare the resulting error, so writer and reader have to change together.
 */
#include "app/core/effects/http/failure_bodies.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/core/effects/http/classification.hpp"

namespace orvella::effects::http::command {
namespace {

using types::CloudConflict;
using types::CloudError;
using Reason = api::auth::authentication::ClientAuthenticationError;

// What the classification makes of a refusal the server wrote with these bodies.
CloudError classified(std::uint16_t status, const std::string& body) {
    const std::vector<std::uint8_t> bytes(body.begin(), body.end());
    // The header list is empty, so the details in the error can come only from the body.
    auto outcome = classify_reply({status, {}, bytes});
    EXPECT_FALSE(outcome.has_value());
    return outcome.error();
}

TEST(FailureBodies, EveryReasonReadsBackAsTheSameRejection) {
    for (const auto status : {std::uint16_t{401}, std::uint16_t{403}}) {
        // Walks the enumerators by number up to and including Other. This relies on their values
        // running from 0 without gaps and on Other staying last; a reason placed after it would
        // not be visited.
        for (std::uint32_t index = 0; index <= static_cast<std::uint32_t>(Reason::Other); ++index) {
            const auto reason = static_cast<Reason>(index);
            EXPECT_EQ(classified(status, auth_rejection_body(reason)),
                      CloudError{CloudError::AuthRejected{reason}})
                << auth_rejection_body(reason);
        }
    }
    // The round trip alone would pass with any spelling both sides share, so one body is pinned to
    // its exact text.
    EXPECT_EQ(auth_rejection_body(Reason::ManualRevoke), R"({"reason":"manualRevoke"})");
}

TEST(FailureBodies, RateLimitBodyGivesTheWaitWithoutAHeader) {
    // Zero must stay a wait of zero seconds, and the largest value, 18446744073709551615, must
    // keep its last digit, which reading it as a double would lose.
    for (const std::uint64_t seconds :
         {std::uint64_t{0}, std::uint64_t{30}, std::numeric_limits<std::uint64_t>::max()}) {
        EXPECT_EQ(classified(429, rate_limit_body(seconds)),
                  CloudError{CloudError::TooManyRequests{seconds}});
    }
}

TEST(FailureBodies, ConflictMessageIsReadAsItsText) {
    struct Case {
        std::string text;
        CloudConflict expected;
    };
    const std::vector<Case> cases = {
        {"clientNotPending", {CloudConflict::Message{"clientNotPending"}}},
        // Quotes and non-ASCII text survive the round trip.
        {"say \"no\" — twice", {CloudConflict::Message{"say \"no\" — twice"}}},
        // A message that happens to name a typed refusal is that refusal.
        {"operationIdConflict", {CloudConflict::OperationIdConflict{}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classified(409, conflict_message_body(c.text)),
                  CloudError{CloudError::Conflict{c.expected}})
            << c.text;
    }
}

}  // namespace
}  // namespace orvella::effects::http::command
