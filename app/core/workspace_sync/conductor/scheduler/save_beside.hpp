// A change is stored, and answered, whatever the network does: a save need not wait behind a task
// waiting for the server's answer. It may only run where it touches nothing that task reads or
// writes, so the task's own events are held until the save ends; its next step then sees what the
// save left, as if the save had run just before the answer came: a commit reads the outbox the
// save wrote, a pull merges its versions into the document the save wrote into and rewrites the
// pending upload the save stored, and an accepted re-key snapshot takes that pending upload as
// its follow-up.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/runtime/command.hpp"
#include "app/core/workspace_sync/conductor/scheduler/resolution.hpp"
#include "app/core/workspace_sync/conductor/scheduler/scheduler_log.hpp"
#include "app/core/workspace_sync/conductor/scheduler/sync_task_context.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/sync_task_kind.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler {

template <class Task>
class SaveBeside {
  public:
    using Event = typename Task::Event;
    using Outcome = SyncTaskSchedulerOutcome<Event>;

    // Starts the first queued save beside `waiting` while it waits for the server, unless one
    // runs or the events held for `waiting` are on their way back to it.
    Outcome start(std::vector<Task>& queue, const Task& waiting, const SyncTaskContext& context) {
        if (save_ || released_ || !waiting.awaits_server()) {
            return {};
        }
        const auto save = std::find_if(queue.begin(), queue.end(), [](const Task& task) {
            return task.kind() == tasks::SyncTaskKind::SaveWorkspaceLocally;
        });
        if (save == queue.end() ||
            tasks::check_ring(tasks::ring_work_kind(save->kind()), save->ring_binding(),
                              context.ring.generation) != tasks::RingCheck::Run) {
            return {};
        }
        Task chosen = std::move(*save);
        queue.erase(save);
        ORVELLA_LOG_INFO(scheduler_log_target, "dispatching local save beside a server wait",
                         {{"task_id", chosen.id()},
                          {"task", chosen.task_status().text()},
                          {"waiting_task", waiting.task_status().text()}});
        auto [started, command] = Task::start(std::move(chosen), context);
        save_.emplace(std::move(started));
        return {std::move(command), std::nullopt};
    }

    bool runs(std::uint64_t task_id) const { return save_ && save_->id() == task_id; }

    // The waiting task's own event while the save runs: held for it, and true.
    bool hold(Event& event) {
        if (!save_) {
            return false;
        }
        held_.push_back(std::move(event));
        return true;
    }

    // The waiting task took an event of its own: the held ones are back with it.
    void resume() { released_ = false; }

    // A save only ever completes; once it has, the events held for the waiting task are fed
    // back.
    Outcome update(Event event, const SyncTaskContext& context) {
        Task task = std::move(*save_);
        save_.reset();
        const auto id = task.id();
        const std::string status = task.task_status().text();
        auto updated = Task::update(std::move(task), std::move(event.payload), context);
        if (auto* kept = orvella::get_if<0>(&updated.value)) {
            save_.emplace(std::move(kept->task));
            return {std::move(kept->command), std::nullopt};
        }
        auto& resolved = orvella::get<1>(updated.value);
        auto completion = std::move(
            orvella::get<typename SyncTaskResolution<Task>::Completed>(resolved.resolution.value)
                .completion);
        ORVELLA_LOG_INFO(
            scheduler_log_target, "sync task completed",
            {{"task_id", id}, {"task", status}, {"completion", to_string(completion)}});
        auto command = std::move(resolved.command);
        released_ = !held_.empty();
        for (auto& held : std::exchange(held_, {})) {
            command.append(runtime::Command<Event>::event(std::move(held)));
        }
        return {std::move(command), std::move(completion)};
    }

    const std::optional<Task>& task() const { return save_; }

  private:
    std::optional<Task> save_;
    // The waiting task's events that came while the save ran.
    std::vector<Event> held_;
    // The held events are on their way back to the waiting task: no other save goes before them.
    bool released_ = false;
};

}  // namespace orvella::workspace_sync::conductor::scheduler
