// The integration service's desk: answers filed under their request, published until acknowledged
// or 5 seconds old, duplicates dropped, and confirmations that name nothing pending refused.
#include <gtest/gtest.h>

#include <string>

#include "app/core/effects/render.hpp"
#include "app/core/integration/service/integration.hpp"
#include "app/core/integration/tests/workspace.hpp"
#include "app/core/runtime/testing/probe.hpp"

namespace orvella::integration::testing {
namespace {

using effects::time::TimeRequest;
using effects::time::TimeResponse;
using integration::Integration;
using integration::IntegrationEvent;
using integration::Response;
using query::QueryRequest;
using Probe = runtime::testing::Probe<IntegrationEvent>;

// Canonical spelling of the identifier: lower case, hyphens, no surrounding space. The first test
// sends it in capitals with a space at both ends and expects the filed key to equal this text.
constexpr const char* request_text = "6ba7b810-9dad-11d1-80b4-00c04fd430c8";
// Counted in nanoseconds, because it is compared with the timer's duration.nanos: 5 ×
// 1,000,000,000.
constexpr std::uint64_t five_seconds = 5'000'000'000;

// Calling value() takes for granted that the text parses, so pass a well-formed identifier here.
request::RequestIdValue request_value(const char* text = request_text) {
    return request::RequestIdValue::from_str(text).value();
}
request::RequestId request_id() {
    return request::RequestId::from(request_value());
}

// GoogleTest builds a new fixture for each test, so each begins with no filed responses and a
// newly built workspace. Within one test the service keeps its state from one update to the next.
class IntegrationService : public ::testing::Test {
  protected:
    // Feeds one event to the service and wraps what it returns in a Probe, so a test can count the
    // requested effects, inspect them and answer them by hand. No real timer has to run.
    Probe update(IntegrationEvent event) {
        return Probe(
            integration.update(std::move(event), {workspace.store(), workspace.avatars()}));
    }
    Probe query(request::RequestIdValue id, QueryRequest request) {
        return update({IntegrationEvent::Query{std::move(id), std::move(request)}});
    }
    // Finds the response filed under request_id(), or null when there is none. The pointer leads
    // into the service's own map, so call this again after an update instead of keeping it: an
    // acknowledged or expired entry is gone.
    const Response* retained() const {
        const auto found = integration.responses().find(request_id());
        return found == integration.responses().end() ? nullptr : &found->second.response;
    }
    // The 5-second timer the answer was filed with, and the render that follows filing.
    static effects::time::TimerId answer_timer(const Probe& probe) {
        // The order matters to callers too: request 0 is the timer, request 1 the render. The
        // expiry test answers the timer by that index.
        EXPECT_EQ(probe.request_count(), 2U);
        const auto& timer = probe.request<TimeRequest>(0);
        const auto& after = orvella::get<TimeRequest::NotifyAfter>(timer.value);
        EXPECT_EQ(after.duration.nanos, five_seconds);
        EXPECT_TRUE(probe.is_request<effects::RenderOperation>(1));
        return after.id;
    }

    Workspace workspace;
    Integration integration;
};

TEST_F(IntegrationService, QueryIsAnsweredUnderItsCanonicalIdentifier) {
    // Capitals and outer spaces are accepted on input. If they survived into the key, the same
    // request written two ways would be filed twice and the duplicate check would miss it.
    const auto probe =
        query(request_value(" 6BA7B810-9DAD-11D1-80B4-00C04FD430C8 "), {QueryRequest::Groups{}});
    answer_timer(probe);
    ASSERT_NE(retained(), nullptr);
    const auto& answered = orvella::get<Response::Answered>(retained()->value);
    // Four, because the workspace is created with four groups; groups without contacts count as
    // well.
    EXPECT_EQ(orvella::get<query::QueryAnswer::Groups>(answered.answer.value).groups.size(), 4U);
    EXPECT_EQ(integration.responses().begin()->first.value().as_str(), request_text);
}

TEST_F(IntegrationService, DuplicateRequestIsDropped) {
    query(request_value(), {QueryRequest::User{}});
    const auto duplicate = query(request_value(), {QueryRequest::Groups{}});
    // Zero requests means the duplicate neither starts a second timer nor causes another render.
    EXPECT_EQ(duplicate.request_count(), 0U);
    ASSERT_NE(retained(), nullptr);
    // The two queries ask for different things so that the kept answer shows which one won: User
    // is the first, Groups would be the second.
    EXPECT_TRUE(orvella::holds_alternative<query::QueryAnswer::User>(
        orvella::get<Response::Answered>(retained()->value).answer.value));
}

TEST_F(IntegrationService, AcknowledgedAnswerLeavesAndItsIdentifierIsFree) {
    const auto filed = query(request_value(), {QueryRequest::User{}});
    const auto timer = answer_timer(filed);
    const auto acknowledged = update({IntegrationEvent::Acknowledge{request_value()}});
    EXPECT_EQ(retained(), nullptr);
    ASSERT_EQ(acknowledged.request_count(), 2U);
    // The cleared timer must carry the identifier of the one started at filing; otherwise the old
    // timer would keep running after its answer had left.
    EXPECT_EQ(acknowledged.request<TimeRequest>(0), (TimeRequest{TimeRequest::Clear{timer}}));
    EXPECT_TRUE(acknowledged.is_request<effects::RenderOperation>(1));

    // Acknowledging again finds nothing filed, so it asks for neither a clear nor a render.
    EXPECT_EQ(update({IntegrationEvent::Acknowledge{request_value()}}).request_count(), 0U);
    // Unlike a duplicate of a retained request, this one is filed, because the acknowledgment
    // released the identifier.
    query(request_value(), {QueryRequest::Groups{}});
    EXPECT_NE(retained(), nullptr);
}

TEST_F(IntegrationService, AnswerExpiresAfterFiveSecondsWithARender) {
    auto filed = query(request_value(), {QueryRequest::User{}});
    const auto timer = answer_timer(filed);
    // Plays the timer running out. The event this yields is held back in events and delivered
    // last, after the two events that must not expire the answer.
    ASSERT_TRUE(filed.answer(0, TimeResponse{TimeResponse::DurationElapsed{timer}}).has_value());
    const auto events = filed.take_events();
    ASSERT_EQ(events.size(), 1U);

    // Adding 1000 gives an identifier that differs from the pending timer's. An elapsed timer
    // counts for this answer only if the identifiers match.
    const auto stale = effects::time::TimerId{timer.value + 1000};
    EXPECT_EQ(update({IntegrationEvent::TimerElapsed{request_id(),
                                                     {TimeResponse::DurationElapsed{stale}}}})
                  .request_count(),
              0U);
    // Here the identifier is the right one but the case is Cleared, which does not expire the
    // answer either.
    EXPECT_EQ(update({IntegrationEvent::TimerElapsed{request_id(), {TimeResponse::Cleared{timer}}}})
                  .request_count(),
              0U);
    ASSERT_NE(retained(), nullptr);

    const auto expired = update(events[0]);
    EXPECT_EQ(retained(), nullptr);
    // One request, against two after an acknowledgment: the timer has already run out, so there is
    // nothing to clear and just the render remains.
    ASSERT_EQ(expired.request_count(), 1U);
    EXPECT_TRUE(expired.is_request<effects::RenderOperation>(0));
}

TEST_F(IntegrationService, ConfirmationsThatNamesNothingPendingHaveExpired) {
    const auto confirmation = snapshots::confirmation::ConfirmationIdValue::from_str(
                                  "16fd2706-8baf-433b-82eb-8c7fada847da")
                                  .value();
    const snapshots::confirmation::ConfirmationTarget target{
        snapshots::confirmation::ConfirmationTarget::ContactDeletion{}};
    // No confirmation was ever issued in this test, so the one named here is not pending. The
    // refusal is filed as a response under the request's own identifier, so the asker still gets
    // an answer.
    update({IntegrationEvent::Decline{request_value(), confirmation, target}});
    ASSERT_NE(retained(), nullptr);
    EXPECT_EQ(
        *retained(),
        (Response{Response::CommandFailed{{command::CommandFailure::ConfirmationExpired{}}}}));
}

}  // namespace
}  // namespace orvella::integration::testing
