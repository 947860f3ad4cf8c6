// The client against a scripted core: answers taken during the send, requests that wait for the
// core to start, deadlines that leave nothing queued, refusals that end every wait at once, and
// sends that wait for a condition.
#include "app/desktop/OrvellaKit/Intents/integration_client.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Intents/tests/integration_views.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::kit::intents {
namespace {

using namespace testing;
using capabilities::testing::run_for;
using capabilities::testing::run_until;
using integration::integration::IntegrationEvent;
using integration::query::QueryRequest;

using AnswerOutcome = std::optional<Result<Answer, IntentError>>;
using WaitOutcome = std::optional<Result<void, IntentError>>;

// Runs a real IntegrationClient over the fixture's capabilities::Core and ScriptedCoreBridge. A
// test sets the bridge's view, calls query, wait_for or send, and looks at an optional outcome
// that stays empty until the callback has run. Where the outcome is read straight after the call,
// the callback must have run inside it; where run_until comes first, the event loop has to deliver
// a render or a deadline. The events recorded by the bridge then show what really reached the
// core.
const QueryRequest user_query{QueryRequest::User{}};

class IntegrationClientTest : public ::testing::Test {
  protected:
    // The client starts while the bridge still has its initial loading view, so a test that shows
    // nothing else works against a core that is starting.
    void SetUp() override {
        capabilities::testing::ensure_qt_application();
        client.start();
    }

    // Shows `view` the way a render does; the client reads it on the next turn.
    void show(view::ViewModel view) {
        // The view must be set before the effect is processed, because the bridge hands out
        // whatever `view` holds when the core asks for it.
        bridge.view = std::move(view);
        core.process_effect({0, {effects::RenderOperation{}}});
    }
    // The core answers every query in the update that brings it.
    void answer_queries() {
        // The bridge calls this after recording the event and before returning its render request,
        // so the answer is already in the view that this update renders. An Acknowledge matches no
        // branch and leaves the view alone.
        bridge.on_event = [this](const app::Event& event) {
            const auto& request = integration_event(event);
            if (const auto* query = get_if<IntegrationEvent::Query>(&request.value)) {
                // Answers accumulate by request identifier, so the view for a second query still
                // carries the answer to the first.
                answers[query->id.as_str()] = Answer{};
                bridge.view = ready(answers);
            }
        };
    }
    void ask(AnswerOutcome& outcome) {
        // The callback holds a reference, so `outcome` must live until the callback has run.
        client.query(user_query, [&outcome](Result<Answer, IntentError> result) {
            outcome = std::move(result);
        });
    }
    // Expects integration events alone; the tests that send a Reset count `bridge.events`
    // directly.
    std::vector<IntegrationEvent> sent() const {
        std::vector<IntegrationEvent> events;
        for (const auto& event : bridge.events) {
            events.push_back(integration_event(event));
        }
        return events;
    }

    // Declared first, so it is there before the client logs its start and is destroyed last.
    log::testing::RecordCapture capture{"shell::integration=debug"};
    Answers answers;
    ScriptedCoreBridge bridge;
    capabilities::Core core{bridge};
    // The 300 ms deadline leaves room for the 20 ms pauses below and still lets the time-out tests
    // end quickly.
    IntegrationClient client{core, std::chrono::milliseconds(300)};
};

TEST_F(IntegrationClientTest, AnAnswerGivenWithinTheUpdateIsDeliveredDuringTheSend) {
    show(ready());
    answer_queries();
    AnswerOutcome outcome;
    ask(outcome);

    // No turn of the event loop lies between asking and this check, so a delivery on a later turn
    // would fail here.
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(*outcome);
    const auto events = sent();
    ASSERT_EQ(events.size(), 2U);
    const auto& query = orvella::get<IntegrationEvent::Query>(events[0].value);
    EXPECT_EQ(query.request, user_query);
    EXPECT_EQ(orvella::get<IntegrationEvent::Acknowledge>(events[1].value).id, query.id);
}

TEST_F(IntegrationClientTest, RequestsMadeWhileStartingAreSentInOrderOnceReady) {
    AnswerOutcome first;
    AnswerOutcome second;
    ask(first);
    // One request is made under the loading view and one under bootstrapping; both views count as
    // starting.
    show(bootstrapping());
    ask(second);
    run_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(bridge.events.empty());
    EXPECT_FALSE(first || second);

    // The answers are scripted before the ready view is shown; otherwise the queued queries would
    // go out unanswered and time out.
    answer_queries();
    show(ready());
    ASSERT_TRUE(run_until([&] { return first && second; }));
    EXPECT_TRUE(*first);
    EXPECT_TRUE(*second);
    const auto events = sent();
    // Acknowledgements may follow, so the count is a minimum. The first two events must both be
    // queries.
    ASSERT_GE(events.size(), 2U);
    EXPECT_TRUE(holds_alternative<IntegrationEvent::Query>(events[0].value));
    EXPECT_TRUE(holds_alternative<IntegrationEvent::Query>(events[1].value));
}

TEST_F(IntegrationClientTest, ARequestTheCoreNeverServesTimesOutAndIsNeverSent) {
    AnswerOutcome outcome;
    ask(outcome);
    ASSERT_TRUE(run_until([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome->error(), timed_out_error);
    EXPECT_EQ(client.gate().queued(), 0U);

    // A ready core would now receive anything the deadline had left in the queue.
    show(ready());
    run_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(bridge.events.empty());
}

TEST_F(IntegrationClientTest, ALockedCoreRefusesAtOnceAndEndsEveryOtherWait) {
    show(ready());
    AnswerOutcome pending;
    WaitOutcome condition;
    ask(pending);
    client.wait_for(
        [](const view::ViewModel& view) -> Result<bool, IntentError> {
            return view.title == "never";
        },
        [&](Result<void, IntentError> result) { condition = std::move(result); });
    EXPECT_FALSE(pending || condition);

    // The view changes without a render, so the lock is discovered by the next request, which must
    // also end the two older waits before it returns.
    bridge.view = locked();
    AnswerOutcome refused;
    ask(refused);

    ASSERT_TRUE(refused && pending && condition);
    EXPECT_EQ(refused->error(), locked_error);
    EXPECT_EQ(pending->error(), locked_error);
    EXPECT_EQ(condition->error(), locked_error);
}

TEST_F(IntegrationClientTest, ALockedRenderEndsTheWaitsWithoutANewRequest) {
    show(ready());
    AnswerOutcome pending;
    ask(pending);
    show(locked());
    // Here the lock arrives by a render, which the client reads on a later turn, so the loop has
    // to run.
    ASSERT_TRUE(run_until([&] { return pending.has_value(); }));
    EXPECT_EQ(pending->error(), locked_error);
    EXPECT_THAT(capture.messages(log::Level::debug),
                ::testing::Contains("Core locked or unavailable; failing mailbox waiters"));
}

TEST_F(IntegrationClientTest, ASendWhoseConditionHoldsAlreadyEndsWithoutARender) {
    show(ready({}, "Tasks"));
    // SetUp has already started the client; the single listener line counted below shows that a
    // second start adds no listener.
    client.start();
    WaitOutcome outcome;
    client.send(
        {app::ReadyActiveModelEvent::Reset{}},
        [](const view::ViewModel& view) -> Result<bool, IntentError> {
            return view.title == "Tasks";
        },
        [&](Result<void, IntentError> result) { outcome = std::move(result); });
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(*outcome);
    // The event is sent even though the condition held beforehand.
    EXPECT_EQ(bridge.events.size(), 1U);
    const auto lines = capture.messages(log::Level::debug);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Starting Core render listener"), 1);
}

TEST_F(IntegrationClientTest, ASendWaitingWhileStartingLeavesNothingQueuedWhenItTimesOut) {
    WaitOutcome outcome;
    client.send(
        {app::ReadyActiveModelEvent::Reset{}},
        [](const view::ViewModel& view) -> Result<bool, IntentError> {
            return view.title == "never";
        },
        [&](Result<void, IntentError> result) { outcome = std::move(result); });
    // The event waits in the gate while the caller waits for its condition; the deadline must
    // clear both.
    EXPECT_EQ(client.gate().queued(), 1U);
    ASSERT_TRUE(run_until([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome->error(), timed_out_error);
    EXPECT_EQ(client.gate().queued(), 0U);
}

}  // namespace
}  // namespace orvella::kit::intents
