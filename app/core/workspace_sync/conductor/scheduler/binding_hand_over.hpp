// How the bindings of the pictures an upload names reach the work that pushes or rewrites it:
// the drain still to read the outbox takes a newer upload's bindings, and a pull that rewrites
// the upload the drain has still to push keeps the pictures this device set and has not sent.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/api/ring/generation.hpp"
#include "app/core/api/workspace/version.hpp"
#include "app/core/workspace_sync/conductor/scheduler/server_lane.hpp"
#include "app/core/workspace_sync/conductor/scheduler/set_aside_tasks.hpp"

namespace orvella::workspace_sync::conductor::scheduler::binding_hand_over {

using Binding = api::workspace::asset::WorkspaceAssetBinding;

// The commit queued, as the queue is: to refresh, or to read.
template <class Queue>
auto queued_drain(Queue& queue) -> decltype(&*queue.begin()) {
    const auto found = std::find_if(queue.begin(), queue.end(),
                                    [](const auto& task) { return is_commit(task.kind()); });
    return found != queue.end() ? &*found : nullptr;
}

template <class Task>
const Task* parked_drain(const server_lane::ServerLane<Task>& lane) {
    const auto* parked = lane.parked();
    return parked != nullptr && is_commit(parked->task.kind()) ? &parked->task : nullptr;
}

// The drain that is still to read the outbox, refreshed with the newer bindings: the one set
// aside or queued, the one waiting in the lane, and with `running` the one running, whose push's
// follow-up holds the new upload's changes and names its pictures.
template <class Task>
std::optional<std::uint64_t> drain_taking(SetAsideTasks<Task>& set_aside, std::vector<Task>& queue,
                                          const server_lane::ServerLane<Task>& lane, Task* running,
                                          const std::vector<Binding>& bindings,
                                          api::ring::RingGeneration generation) {
    if (auto* drain = set_aside.drain()) {
        drain->task.refresh_targeted_commit(bindings, generation);
        return drain->task.id();
    }
    if (auto* queued = queued_drain(queue)) {
        queued->refresh_targeted_commit(bindings, generation);
        return queued->id();
    }
    if (const auto* parked = parked_drain(lane)) {
        return parked->id();
    }
    if (running != nullptr && is_commit(running->kind())) {
        running->carry_unsent_asset_bindings(&bindings);
        return running->id();
    }
    return std::nullopt;
}

// The bindings of the upload the drain still has to push, set aside, queued or parked.
template <class Task>
const std::vector<Binding>* unsent_asset_bindings(const SetAsideTasks<Task>& set_aside,
                                                  const std::vector<Task>& queue,
                                                  const server_lane::ServerLane<Task>& lane) {
    const Task* drain = set_aside.drain_task();
    if (drain == nullptr) {
        drain = queued_drain(queue);
    }
    if (drain == nullptr) {
        drain = parked_drain(lane);
    }
    return drain != nullptr ? drain->commit_asset_bindings() : nullptr;
}

}  // namespace orvella::workspace_sync::conductor::scheduler::binding_hand_over
