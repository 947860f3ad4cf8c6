// The effect executor against a scripted bridge: dispatch order, the hand-over to the main loop,
// renders that notify only on change, and requests that come back from a resolve.
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/core.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaWireMirror/event.hpp"

namespace orvella::capabilities {
namespace {

using testing::ensure_qt_application;
using testing::run_until;

shared::ffi::Request render_request() {
    return {0, {effects::RenderOperation{}}};
}

// The recorder below ignores the URL, so the tests tell requests apart by id alone.
shared::ffi::Request navigation_request(std::uint32_t id, std::string url) {
    return {id,
            {effects::navigation::NavigationOperation{
                effects::navigation::NavigationOperation::OpenUrl{std::move(url)}}}};
}

// Plays the core's side of the bridge: a test loads the lists and the view it hands out, then
// reads back which events and answers reached it.
class ScriptedBridge final : public CoreBridge {
  public:
    void set_on_middleware_effects(RequestsHandler handler) override {
        deliver = std::move(handler);
    }
    std::vector<shared::ffi::Request> process_event(const app::Event&) override {
        ++events;
        // The exchange empties the script, so a loaded list is handed out once.
        return std::exchange(returned_by_update, {});
    }
    std::vector<shared::ffi::Request> resolve(std::uint32_t id,
                                              std::span<const std::uint8_t>) override {
        resolved.push_back(id);
        // Emptying the list here ends the recursion: a navigation is answered at once, which
        // resolves again, and a list still loaded would be returned without end.
        auto next = std::exchange(returned_by_resolve, {});
        return next;
    }
    view::ViewModel current_view() override { return view; }

    RequestsHandler deliver;
    view::ViewModel view;
    int events = 0;
    std::vector<std::uint32_t> resolved;
    std::vector<shared::ffi::Request> returned_by_update;
    std::vector<shared::ffi::Request> returned_by_resolve;
};

// Answers each navigation at once and remembers the order.
class RecordingNavigation final : public NavigationExecutorPort {
  public:
    explicit RecordingNavigation(Resolver& resolver) : resolver_(resolver) {}
    void execute(std::uint32_t id, const effects::navigation::NavigationOperation&) override {
        // Recorded before the answer, because the answer can run further navigations before it
        // returns; the order would otherwise come out reversed.
        order.push_back(id);
        resolver_.answer(id, effects::navigation::NavigationOutcome::Opened);
    }
    std::vector<std::uint32_t> order;

  private:
    Resolver& resolver_;
};

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ensure_qt_application();
        core = std::make_unique<Core>(bridge);
        auto recording = std::make_unique<RecordingNavigation>(*core);
        // Taken before the move below, which leaves `recording` empty.
        navigation = recording.get();
        ExecutorSet executors;
        executors.navigation = std::move(recording);
        core->set_executors(std::move(executors));
        // Each notification adds one title, so the length of `titles` counts the notifications.
        core->observe_view([this](const view::ViewModel&, const view::ViewModel& now) {
            titles.push_back(now.title);
        });
    }

    // Declared before the core that is built on it, so it is destroyed after it.
    ScriptedBridge bridge;
    std::unique_ptr<Core> core;
    RecordingNavigation* navigation = nullptr;
    std::vector<std::string> titles;
};

TEST_F(CoreTest, HoldsTheInitialViewAndNotifiesOnlyWhenARenderChangesIt) {
    // The bridge's view is still the one the core was built with. Of the three renders here only
    // the second finds a new title; the third sees "changed" again and adds nothing.
    core->process_effect(render_request());
    EXPECT_TRUE(titles.empty()) << "an equal view model notifies nobody";
    bridge.view.title = "changed";
    core->process_effect(render_request());
    core->process_effect(render_request());
    EXPECT_EQ(titles, std::vector<std::string>{"changed"});

    // A second core on the same bridge shows the view without any render request, so it is read on
    // construction.
    bridge.view.title = "initial";
    EXPECT_EQ(Core(bridge).view().title, "initial");
}

TEST_F(CoreTest, DeliveredListsRunInOrderOnALaterTurn) {
    // Calls the handler the core registered, as the bridge would. The ids run across two lists, so
    // the check covers the order within a list and between lists.
    bridge.deliver({navigation_request(1, "a"), navigation_request(2, "b")});
    bridge.deliver({navigation_request(3, "c")});
    EXPECT_TRUE(navigation->order.empty()) << "nothing runs inside the delivery";
    ASSERT_TRUE(run_until([&] { return navigation->order.size() == 3; }));
    EXPECT_EQ(navigation->order, (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(bridge.resolved, (std::vector<std::uint32_t>{1, 2, 3}));
}

TEST_F(CoreTest, RequestsReturnedByAResolveRunBeforeItReturns) {
    // Request 7 is answered and its resolve returns 8; the answer to 8 finds the list empty and
    // the chain stops. The event loop never turns here, so both ran inside the one call.
    bridge.returned_by_resolve = {navigation_request(8, "next")};
    core->process_effect(navigation_request(7, "first"));
    EXPECT_EQ(navigation->order, (std::vector<std::uint32_t>{7, 8}));
}

TEST_F(CoreTest, RequestsReturnedByAnUpdateRunBeforeItReturns) {
    bridge.returned_by_update = {navigation_request(4, "x")};
    core->update(app::Event{app::Event::TimeChanged{}});
    EXPECT_EQ(bridge.events, 1);
    EXPECT_EQ(navigation->order, std::vector<std::uint32_t>{4});
}

TEST_F(CoreTest, CommandFeedIsPassedOnAndNeverAnswered) {
    int fed = 0;
    core->set_on_command_feed([&](const effects::command_feed::CommandFeed&) { ++fed; });
    // The request carries id 5, yet no id may reach the bridge's `resolved`.
    core->process_effect({5, {effects::command_feed::CommandFeed{}}});
    EXPECT_EQ(fed, 1);
    EXPECT_TRUE(bridge.resolved.empty());
}

TEST_F(CoreTest, ListsDeliveredAfterTheExecutorIsGoneAreDropped) {
    // A copy of the handler, called while the core still exists; the core then ends before the
    // loop has turned.
    auto deliver = bridge.deliver;
    deliver({navigation_request(9, "late")});
    core.reset();
    // Gives the posted list its chance to run, without which the check below would pass trivially.
    // It reads the bridge, which outlives the core.
    testing::run_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(bridge.resolved.empty());
}

}  // namespace
}  // namespace orvella::capabilities
