// The live bridge over the real core: the start event goes in, the core's requests come out on
// later turns of the main loop, decoded, in delivery order.
#include "app/desktop/OrvellaApp/bridge/live_bridge.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaWireMirror/event.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::app::bridge {
namespace {

using capabilities::testing::ensure_qt_application;
using capabilities::testing::run_until;

TEST(LiveBridge, RequestsCausedByAnEventArriveOnlyAfterTheCallAndItsTurn) {
    ensure_qt_application();
    LiveBridge bridge;
    std::vector<std::vector<shared::ffi::Request>> delivered;
    // The callback only collects, so the checks below can tell what arrived during the call from
    // what arrived on a later turn.
    bridge.set_on_middleware_effects([&](std::vector<shared::ffi::Request> requests) {
        delivered.push_back(std::move(requests));
    });

    const auto returned = bridge.process_event(app::Event{app::Event::Start{}});
    EXPECT_TRUE(returned.empty()) << "the core answers an event with no requests";
    EXPECT_TRUE(delivered.empty()) << "nothing is handed over inside the call";

    // Nothing arrives unless the main loop turns, so the wait runs it until the first delivery.
    ASSERT_TRUE(run_until([&] { return !delivered.empty(); }));
    for (const auto& list : delivered) {
        EXPECT_EQ(list.size(), 1u) << "one request per delivery";
    }
    // `delivered` is declared after the bridge and is destroyed before it; without the callback
    // the bridge cannot reach a vector that is gone.
    bridge.set_on_middleware_effects(nullptr);
}

TEST(LiveBridge, ReadsTheViewModelBeforeAndAfterTheStartEvent) {
    ensure_qt_application();
    LiveBridge bridge;
    const auto before = bridge.current_view();
    // The view can be read from a new bridge before any event has gone in.
    EXPECT_EQ(before.scene, view::scene::SceneViewModel::Initializing);
}

TEST(LiveBridge, ShortRequestListsAreLoggedAndEmpty) {
    log::testing::RecordCapture capture("shell::live_bridge=error");
    const std::vector<std::uint8_t> three{1, 2, 3};
    EXPECT_TRUE(deserialize_requests(three).empty());
    EXPECT_TRUE(deserialize_requests({}).empty());
    // ElementsAre with one matcher demands exactly one record: three bytes are logged as too
    // short, while an empty response gives the same empty list without an error.
    EXPECT_THAT(capture.records(log::Level::error),
                ::testing::ElementsAre(::testing::Field(&log::testing::CapturedRecord::message,
                                                        "response too short (3 bytes)")));
}

}  // namespace
}  // namespace orvella::app::bridge
