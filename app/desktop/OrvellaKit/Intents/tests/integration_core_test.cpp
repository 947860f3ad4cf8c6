// The gate against a scripted core: the start-up queue and its order, refusals that empty it,
// leaving the ready phase, acknowledgements, and the log lines that tell them apart.
#include "app/desktop/OrvellaKit/Intents/integration_core.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Intents/tests/integration_views.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::kit::intents {
namespace {

using namespace testing;
using integration::integration::IntegrationEvent;
using integration::request::RequestIdValue;
using ::testing::ElementsAre;

// Calls IntegrationCore directly, with no client and no turn of the event loop, so each step of
// the gate comes from a call in the test. `show` changes what the core renders, and the next send,
// transition_when_ready or acknowledge meets that view. Under a starting view send queues, under a
// ready one it passes the event to the bridge, and under a locked one it returns the failure. The
// bridge's events, the queue length and the captured debug lines are then compared. An event's
// request identifier is separate from the key given as send's second argument.
app::ReadyActiveModelEvent query(const Uuid& id) {
    return {app::ReadyActiveModelEvent::Integration{
        {IntegrationEvent::Query{RequestIdValue::from_uuid(id), {}}}}};
}

// An event that carries no request identifier, so acknowledging a request cannot match it.
app::ReadyActiveModelEvent reset() {
    return {app::ReadyActiveModelEvent::Reset{}};
}

class IntegrationCoreTest : public ::testing::Test {
  protected:
    void SetUp() override { capabilities::testing::ensure_qt_application(); }

    // Shows `view` the way a render does.
    void show(view::ViewModel view) {
        bridge.view = std::move(view);
        core.process_effect({0, {effects::RenderOperation{}}});
    }
    std::vector<std::string> debug_lines() const { return capture.messages(log::Level::debug); }

    // The capture comes first so that it outlives the gate; bridge, core and gate follow in the
    // order in which each needs the one before.
    log::testing::RecordCapture capture{"shell::integration=debug"};
    ScriptedCoreBridge bridge;
    capabilities::Core core{bridge};
    IntegrationCore gate{core};
};

TEST_F(IntegrationCoreTest, EventsGivenWhileStartingGoInOrderOnceTheWorkspaceIsReady) {
    const auto first = Uuid::generate_v4();
    const auto second = Uuid::generate_v4();
    ASSERT_TRUE(gate.send(query(first), Uuid::generate_v4()));
    ASSERT_TRUE(gate.send(reset(), Uuid::generate_v4()));
    // The first two events are queued under loading and the third under activating, so moving from
    // one starting view to another must keep the queue and its order.
    show(activating());
    ASSERT_TRUE(gate.send(query(second), Uuid::generate_v4()));
    EXPECT_TRUE(bridge.events.empty());
    EXPECT_EQ(gate.queued(), 3U);

    show(ready());
    ASSERT_TRUE(gate.transition_when_ready());
    // The second call finds nothing left to send: the bridge still has three events, and the line
    // announcing them is logged once.
    ASSERT_TRUE(gate.transition_when_ready());

    ASSERT_EQ(bridge.events.size(), 3U);
    EXPECT_EQ(ready_event(bridge.events[0]), query(first));
    EXPECT_EQ(ready_event(bridge.events[1]), reset());
    EXPECT_EQ(ready_event(bridge.events[2]), query(second));
    EXPECT_TRUE(gate.ready());
    const auto lines = debug_lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Core ready; sending 3 queued Core events"),
              1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Event queued until Core is ready"), 3);
}

TEST_F(IntegrationCoreTest, AReadyGateSendsAtOnceAndFailsOnceWhenTheCoreStartsAgain) {
    show(ready());
    const auto id = Uuid::generate_v4();
    // No transition_when_ready comes first; send itself notices the ready view and does not queue.
    ASSERT_TRUE(gate.send(query(id), Uuid::generate_v4()));
    ASSERT_EQ(bridge.events.size(), 1U);
    EXPECT_THAT(debug_lines(),
                ::testing::Contains("Query " + upper_text(id) + ": sending to Core"));

    show(activating());
    // Leaving the ready phase is reported once, as Unavailable. The next call succeeds because the
    // gate is then simply waiting for a start again.
    EXPECT_EQ(gate.transition_when_ready().error(),
              IntegrationFailure{IntegrationFailure::Unavailable{}});
    EXPECT_TRUE(gate.transition_when_ready());
    ASSERT_TRUE(gate.send(reset(), Uuid::generate_v4()));
    // The count is still the one query from before, so the reset was accepted into the queue and
    // not sent.
    EXPECT_EQ(bridge.events.size(), 1U);
    const auto lines = debug_lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Core left ready phase"), 1);
}

TEST_F(IntegrationCoreTest, ALockedCoreDropsTheQueueAndNothingOfItIsSentLater) {
    ASSERT_TRUE(gate.send(query(Uuid::generate_v4()), Uuid::generate_v4()));
    show(locked());
    // This send meets the lock: it refuses its own event and also discards the query queued before
    // it.
    const auto sent = gate.send(reset(), Uuid::generate_v4());
    ASSERT_FALSE(sent);
    EXPECT_EQ(sent.error(), IntegrationFailure{IntegrationFailure::Locked{}});
    EXPECT_EQ(gate.queued(), 0U);

    // A later ready view must not bring back the discarded query.
    show(ready());
    ASSERT_TRUE(gate.transition_when_ready());
    EXPECT_TRUE(bridge.events.empty());
    EXPECT_THAT(debug_lines(),
                ::testing::Contains("Core unavailable; discarding queued Core events"));
}

TEST_F(IntegrationCoreTest, AnUpdateRequiredCarriesTheCoresMessage) {
    // The failure carries the text from the view, and the comparison below includes that text as
    // well as the kind of failure.
    show(update_required("A newer Orvella wrote this workspace."));
    EXPECT_EQ(gate.transition_when_ready().error(),
              (IntegrationFailure{
                  IntegrationFailure::UpdateRequired{"A newer Orvella wrote this workspace."}}));
}

TEST_F(IntegrationCoreTest, AcknowledgingTellsAReadyCoreOrSkipsALockedOne) {
    show(ready());
    ASSERT_TRUE(gate.transition_when_ready());
    const auto id = Uuid::generate_v4();
    gate.acknowledge(id);
    ASSERT_EQ(bridge.events.size(), 1U);
    EXPECT_EQ(integration_event(bridge.events[0]),
              (IntegrationEvent{IntegrationEvent::Acknowledge{RequestIdValue::from_uuid(id)}}));

    // With the core locked the acknowledgement is dropped, not queued, and the gate's phase stays
    // as it was: ready() is still true afterwards.
    show(locked());
    gate.acknowledge(id);
    EXPECT_EQ(bridge.events.size(), 1U);
    EXPECT_TRUE(gate.ready());
    EXPECT_THAT(debug_lines(),
                ::testing::Contains("Request " + upper_text(id) + ": acknowledgement skipped"));
}

TEST_F(IntegrationCoreTest, AcknowledgingWhileStartingDropsOnlyThatRequestsEvents) {
    const auto id = Uuid::generate_v4();
    const auto other = Uuid::generate_v4();
    const auto waiting_key = Uuid::generate_v4();
    ASSERT_TRUE(gate.send(query(id), Uuid::generate_v4()));
    ASSERT_TRUE(gate.send(reset(), waiting_key));
    ASSERT_TRUE(gate.send(query(other), Uuid::generate_v4()));

    // Neither identifier was ever queued, so both calls must leave the three events in place.
    gate.acknowledge(Uuid::generate_v4());
    gate.remove_queued(Uuid::generate_v4());
    EXPECT_EQ(gate.queued(), 3U);
    // The core has not seen this query yet, so acknowledging it takes it out of the queue, from
    // three to two, and no Acknowledge event is sent later.
    gate.acknowledge(id);
    EXPECT_EQ(gate.queued(), 2U);

    show(ready());
    ASSERT_TRUE(gate.transition_when_ready());
    ASSERT_EQ(bridge.events.size(), 2U);
    EXPECT_EQ(ready_event(bridge.events[0]), reset());
    EXPECT_EQ(ready_event(bridge.events[1]), query(other));
    const auto lines = debug_lines();
    // Matches the end of the line so that any identifier would count; exactly one shows that the
    // two unknown identifiers logged no removal.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.ends_with(": removed from startup queue");
                            }),
              1);
    EXPECT_THAT(lines,
                ::testing::Contains("Request " + upper_text(id) + ": removed from startup queue"));
}

}  // namespace
}  // namespace orvella::kit::intents
