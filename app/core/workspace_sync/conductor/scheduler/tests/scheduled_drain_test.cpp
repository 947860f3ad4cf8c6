// The upload drain run by the scheduler over the real commit task, against a disk, a server and a
// document runtime: a committed version is reported and the drain looks again, a push that could
// not reach the server is retried from what is on disk, and a drain the disk refused waits for
// the storage retry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "app/core/effects/time/time_request.hpp"
#include "app/core/workspace_sync/conductor/scheduler/sync_task_scheduler.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tests/context_lender.hpp"
#include "app/core/workspace_sync/testing/outbox_fakes.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_sync::conductor::scheduler::testing {
namespace {

namespace outbox = tasks::outbox_testing;
using ::testing::Contains;
using ::testing::ElementsAre;
using DrainProbe = runtime::testing::Probe<SyncTaskSchedulerEvent>;

// The scheduler and everything that answers its tasks' requests. Timers are answered only when
// a test fires them.
class ScheduledOutbox {
  public:
    ScheduledOutbox() { lender.ring = conductor::testing::ring_of(3); }

    void take(SyncTaskSchedulerUpdate outcome) {
        if (outcome.completion) {
            completions.emplace_back(to_string(*outcome.completion));
        }
        probes.push_back({std::make_unique<DrainProbe>(std::move(outcome.command)), 0});
    }

    // Answers every outstanding request but timers, dispatching whenever no task runs, until
    // nothing more happens.
    void settle(bool fire_timers = false) {
        for (bool progressed = true; progressed;) {
            progressed = false;
            take(scheduler.dispatch_next_inner(lender.context(), std::nullopt));
            for (std::size_t index = 0; index < probes.size(); ++index) {
                auto& [probe, answered] = probes[index];
                while (answered < probe->request_count()) {
                    if (probe->is_request<effects::time::TimeRequest>(answered) && !fire_timers) {
                        break;
                    }
                    answer(*probe, answered++);
                    progressed = true;
                    for (auto& event : probe->take_events()) {
                        take(scheduler.update(std::move(event), lender.context()));
                    }
                }
            }
        }
    }

    ContextLender lender;
    SyncTaskScheduler scheduler;
    outbox::FakeDisk disk;
    outbox::FakeServer server;
    outbox::FakeRuntime runtime;
    bool offline = false;
    std::vector<std::string> completions;

  private:
    void answer(DrainProbe& probe, std::size_t index) {
        if (probe.is_request<effects::storage::StorageRequest>(index)) {
            ASSERT_TRUE(probe.answer(
                index, disk.apply(probe.request<effects::storage::StorageRequest>(index))));
        } else if (probe.is_request<effects::http::HttpEffect>(index)) {
            auto reply = offline ? effects::http::HttpResult{effects::http::HttpResult::Err{
                                       {effects::http::HttpError::Io{"offline"}}}}
                                 : server.apply(probe.request<effects::http::HttpEffect>(index));
            ASSERT_TRUE(probe.answer(index, std::move(reply)));
        } else if (probe.is_request<effects::document::DocumentRequest>(index)) {
            ASSERT_TRUE(probe.answer(
                index, runtime.apply(probe.request<effects::document::DocumentRequest>(index))));
        } else {
            ASSERT_TRUE(probe.answer(index, effects::time::TimeResponse{
                                                effects::time::TimeResponse::DurationElapsed{}}));
        }
    }

    struct Outstanding {
        std::unique_ptr<DrainProbe> probe;
        std::size_t answered = 0;
    };
    // A deque: taking an outcome while answering must not move the probe being answered.
    std::deque<Outstanding> probes;
};

TEST(ScheduledDrain, ACommittedVersionIsReportedAndTheDrainLooksAgain) {
    ScheduledOutbox outbox;
    const auto upload = outbox::pending_upload("h1");
    outbox.disk.put("v3/pending.upload", upload);
    outbox.runtime.local_heads = {{{"h1"}}};
    outbox.scheduler.schedule_commit_pending_workspace_version(upload, false);
    outbox.settle();
    EXPECT_THAT(outbox.completions,
                ElementsAre("committed pending workspace version", "upload drain finished"));
    ASSERT_EQ(outbox.server.versions.size(), 1U);
    EXPECT_EQ(outbox.server.versions.at(0).request.operation_id, upload.metadata.operation_id);
    EXPECT_FALSE(outbox.disk.has("v3/pending.upload"));
    EXPECT_FALSE(outbox.disk.has("v3/inflight.upload"));
    EXPECT_TRUE(outbox.disk.accepted().has_value());
    EXPECT_FALSE(outbox.scheduler.active_task().has_value());
}

TEST(ScheduledDrain, APushThatCannotReachTheServerIsRetriedFromTheInflightRecord) {
    log::testing::RecordCapture capture("info");
    ScheduledOutbox outbox;
    const auto upload = outbox::pending_upload("h1");
    outbox.disk.put("v3/pending.upload", upload);
    outbox.runtime.local_heads = {{{"h1"}}};
    outbox.scheduler.schedule_commit_pending_workspace_version(upload, false);
    outbox.offline = true;
    outbox.settle();
    EXPECT_TRUE(outbox.completions.empty());
    ASSERT_NE(outbox.scheduler.server_lane().parked(), nullptr);
    EXPECT_TRUE(outbox.disk.has("v3/inflight.upload"));
    // The retry comes back as a targeted commit that runs before pulls.
    EXPECT_EQ(outbox.scheduler.server_lane().parked()->task.dispatch_priority(), 3);

    outbox.offline = false;
    outbox.settle(true);
    EXPECT_THAT(outbox.completions,
                ElementsAre("committed pending workspace version", "upload drain finished"));
    ASSERT_EQ(outbox.server.versions.size(), 1U);
    EXPECT_EQ(outbox.server.versions.at(0).request.operation_id, upload.metadata.operation_id);
    EXPECT_FALSE(outbox.disk.has("v3/inflight.upload"));
    EXPECT_THAT(capture.messages(log::Level::info), Contains("dispatching server retry"));
    EXPECT_TRUE(outbox.scheduler.server_lane().is_idle());
}

// Every event dispatches: a drain the disk refused must not run again at each of them, only when
// the storage retry says the disk may take it, and then it delivers what it holds.
TEST(ScheduledDrain, ADrainTheDiskRefusedWaitsForTheStorageRetry) {
    ScheduledOutbox outbox;
    const auto upload = outbox::pending_upload("h1");
    outbox.disk.put("v3/pending.upload", upload);
    outbox.runtime.local_heads = {{{"h1"}}};
    outbox.disk.read_error = "no space left on device";
    outbox.scheduler.schedule_commit_pending_workspace_version(upload, false);
    for (int events = 0; events < 20; ++events) {
        outbox.settle();
    }
    EXPECT_THAT(outbox.completions, ElementsAre("upload drain paused"));
    ASSERT_NE(outbox.scheduler.parked_upload_drain(), nullptr);
    EXPECT_TRUE(outbox.server.versions.empty());

    outbox.disk.read_error.clear();
    outbox.scheduler.readmit_refused_by_disk();
    outbox.settle();
    EXPECT_THAT(outbox.completions,
                ElementsAre("upload drain paused", "committed pending workspace version",
                            "upload drain finished"));
    ASSERT_EQ(outbox.server.versions.size(), 1U);
    EXPECT_EQ(outbox.server.versions.at(0).request.operation_id, upload.metadata.operation_id);
    EXPECT_EQ(outbox.scheduler.parked_upload_drain(), nullptr);
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::scheduler::testing
