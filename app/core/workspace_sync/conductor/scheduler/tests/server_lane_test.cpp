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

// Schedules a retry; the timer's delay in nanoseconds, or nothing once the lane hands it back.
std::optional<std::uint64_t> fail(Lane& lane, std::uint64_t task_id, CloudError error = offline,
                                  bool counted = true,
                                  SyncTaskResultKind operation = SyncTaskResultKind::PushVersion) {
    auto scheduled = lane.schedule_retry<LaneTimerFired>(
        task_id, LaneTask{"push"}, std::move(error), operation, counted, fired_event);
    if (scheduled.index() == 1) {
        return std::nullopt;
    }
    LaneProbe probe(std::move(orvella::get<0>(scheduled)));
    const auto text = model::testing::request_text(probe, 0);
    EXPECT_TRUE(text.starts_with("timer ")) << text;
    return std::stoull(text.substr(6));
}

constexpr std::uint64_t nanos_of_seconds(std::uint64_t seconds) {
    return seconds * 1'000'000'000ULL;
}

// A jittered wait of a scheduled delay: in its upper half.
::testing::Matcher<std::optional<std::uint64_t>> waits_about(std::uint64_t seconds) {
    return ::testing::Optional(::testing::AllOf(::testing::Ge(nanos_of_seconds(seconds) / 2),
                                                ::testing::Le(nanos_of_seconds(seconds))));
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
        EXPECT_THAT(fail(lane, 7), waits_about(seconds));
        fire_and_restart(lane, 7);
    }
    EXPECT_EQ(fail(lane, 7), std::nullopt);
    EXPECT_TRUE(lane.is_idle());
    EXPECT_EQ(capture.messages(log::Level::warn).back(), "server retry attempts exhausted");
}

// A task the scheduler cannot set aside (a versions pull, a re-key push) is never given up: a
// server down for minutes is waited out at the ceiling, and the session stays open.
TEST(ServerLane, AnUncountedTaskIsRetriedAtTheCeilingUntilTheServerAnswers) {
    log::testing::RecordCapture capture("info");
    Lane lane;
    for (const std::uint64_t seconds : {1, 2, 4, 8, 16, 30, 30, 30, 30, 30, 30, 30}) {
        EXPECT_THAT(fail(lane, 7, offline, false), waits_about(seconds));
        fire_and_restart(lane, 7);
    }
    EXPECT_THAT(capture.messages(log::Level::warn),
                ::testing::Not(::testing::Contains("server retry attempts exhausted")));
}

TEST(ServerLane, TheServersRetryAfterReplacesTheDelayWithinItsBoundButCountsAsAnAttempt) {
    Lane lane;
    EXPECT_EQ(fail(lane, 3, CloudError{CloudError::TooManyRequests{120}}), nanos_of_seconds(120));
    fire_and_restart(lane, 3);
    EXPECT_THAT(fail(lane, 3), waits_about(2));
    fire_and_restart(lane, 3);
    // A year is not obeyed as such.
    EXPECT_EQ(fail(lane, 3, CloudError{CloudError::TooManyRequests{31'536'000}}),
              nanos_of_seconds(300));
    fire_and_restart(lane, 3);
    EXPECT_THAT(fail(lane, 3, CloudError{CloudError::TooManyRequests{std::nullopt}}),
                waits_about(8));
}

TEST(ServerLane, ACompletedRetryStartsTheScheduleAgain) {
    log::testing::RecordCapture capture("info");
    Lane lane;
    EXPECT_THAT(fail(lane, 3), waits_about(1));
    fire_and_restart(lane, 3);
    EXPECT_THAT(fail(lane, 3), waits_about(2));
    fire_and_restart(lane, 3);
    lane.complete_if_retrying();
    EXPECT_TRUE(lane.is_idle());
    EXPECT_THAT(fail(lane, 9), waits_about(1));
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
        3, LaneTask{"push"}, offline, SyncTaskResultKind::PushVersion, true, fired_event);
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
