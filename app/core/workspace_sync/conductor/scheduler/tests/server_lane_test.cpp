// The server retry lane: its delays, its exhaustion, and the timers it takes or ignores.
#include "app/core/workspace_sync/conductor/scheduler/server_lane.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/model/testing/request_text.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_sync::conductor::testing {
namespace {

using effects::http::types::CloudError;
using scheduler::SyncTaskResultKind;
using ::testing::ElementsAre;

struct LaneTask {
    std::string name;
};

struct LaneTimerFired {
    std::uint64_t task_id = 0;
    SyncTaskResultKind operation = SyncTaskResultKind::PushVersion;
    friend bool operator==(const LaneTimerFired&, const LaneTimerFired&) = default;
};

using Lane = scheduler::server_lane::ServerLane<LaneTask>;
using LaneProbe = runtime::testing::Probe<LaneTimerFired>;

const CloudError offline{CloudError::NetworkError{"connection refused"}};

LaneTimerFired fired_event(std::uint64_t task_id, SyncTaskResultKind operation) {
    return {task_id, operation};
}

// Schedules a retry; the timer request's text ("timer <nanos>"), or "exhausted".
std::string fail(Lane& lane, std::uint64_t task_id, CloudError error = offline,
                 SyncTaskResultKind operation = SyncTaskResultKind::PushVersion) {
    auto scheduled = lane.schedule_retry<LaneTimerFired>(task_id, LaneTask{"push"},
                                                         std::move(error), operation, fired_event);
    if (scheduled.index() == 1) {
        return "exhausted";
    }
    LaneProbe probe(std::move(orvella::get<0>(scheduled)));
    return model::testing::request_text(probe, 0);
}

std::string timer_of_seconds(std::uint64_t seconds) {
    return "timer " + std::to_string(seconds * 1'000'000'000ULL);
}

// The timer fires for the parked task and the scheduler takes it out to run it again.
void fire_and_restart(Lane& lane, std::uint64_t task_id) {
    EXPECT_FALSE(lane.mark_timer_fired(task_id, SyncTaskResultKind::PushVersion));
    const auto taken = lane.take_fired();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->task_id, task_id);
    EXPECT_TRUE(lane.is_retrying());
}

TEST(ServerLane, FiveFailuresWaitLongerEachTimeAndTheSixthIsHandedBack) {
    log::testing::RecordCapture capture("info");
    Lane lane;
    for (const std::uint64_t seconds : {1, 2, 4, 8, 16}) {
        EXPECT_EQ(fail(lane, 7), timer_of_seconds(seconds));
        fire_and_restart(lane, 7);
    }
    EXPECT_EQ(fail(lane, 7), "exhausted");
    EXPECT_TRUE(lane.is_idle());
    EXPECT_EQ(capture.messages(log::Level::warn).back(), "server retry attempts exhausted");
}

TEST(ServerLane, TheServersRetryAfterReplacesTheDelayButCountsAsAnAttempt) {
    Lane lane;
    EXPECT_EQ(fail(lane, 3, CloudError{CloudError::TooManyRequests{120}}), timer_of_seconds(120));
    fire_and_restart(lane, 3);
    EXPECT_EQ(fail(lane, 3), timer_of_seconds(2));
}

TEST(ServerLane, ACompletedRetryStartsTheScheduleAgain) {
    log::testing::RecordCapture capture("info");
    Lane lane;
    EXPECT_EQ(fail(lane, 3), timer_of_seconds(1));
    fire_and_restart(lane, 3);
    EXPECT_EQ(fail(lane, 3), timer_of_seconds(2));
    fire_and_restart(lane, 3);
    lane.complete_if_retrying();
    EXPECT_TRUE(lane.is_idle());
    EXPECT_EQ(fail(lane, 9), timer_of_seconds(1));
    EXPECT_THAT(capture.messages(log::Level::info),
                ::testing::Contains("server retry completed; resuming queued server work"));
}

TEST(ServerLane, AStaleTimerIsIgnoredAndTheParkedTaskKeepsWaiting) {
    log::testing::RecordCapture capture("info");
    Lane lane;
    EXPECT_TRUE(lane.mark_timer_fired(3, SyncTaskResultKind::PushVersion));
    auto records = capture.records(log::Level::warn);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records.at(0).message, "ignoring stale server retry timer");
    EXPECT_THAT(
        records.at(0).fields,
        ElementsAre(log::Field{"task_id", "3"}, log::Field{"operation", "push version"},
                    log::Field{"pending_task_id", ""}, log::Field{"pending_operation", ""}));

    // The timer's own answer becomes the event made for the parked task.
    auto scheduled = lane.schedule_retry<LaneTimerFired>(
        3, LaneTask{"push"}, offline, SyncTaskResultKind::PushVersion, fired_event);
    LaneProbe probe(std::move(orvella::get<0>(scheduled)));
    ASSERT_TRUE(probe.answer(
        0, effects::time::TimeResponse{effects::time::TimeResponse::DurationElapsed{}}));
    EXPECT_THAT(probe.events(), ElementsAre(LaneTimerFired{3, SyncTaskResultKind::PushVersion}));

    EXPECT_TRUE(lane.mark_timer_fired(3, SyncTaskResultKind::PullWorkspaceAsset));
    EXPECT_TRUE(lane.mark_timer_fired(4, SyncTaskResultKind::PushVersion));
    EXPECT_FALSE(lane.take_fired().has_value());
    ASSERT_NE(lane.parked(), nullptr);
    EXPECT_FALSE(lane.parked()->fired);
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::testing
