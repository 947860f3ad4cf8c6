// A server retry lane: gives a sync task whose server request met a transient answer delayed
// restarts on the transient back-off (1 s doubling to 30 s, jittered, or the server's bounded
// Retry-After). A task the scheduler can set aside gets five; every other one is retried until
// the server answers, since giving it up would end the session over a passing fault. It holds
// at most one task; the scheduler keeps one for the versions' work, one for a version pull that
// runs while a push waits, and one for the picture transfers. A retry waiting on a refusal that
// asked for a wait goes as soon as the server answers another request. The lane needs nothing of
// the task but to hold it, so the scheduler's task type is a parameter.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/time/command.hpp"
#include "app/core/state_machine/retry.hpp"
#include "app/core/workspace_sync/conductor/scheduler/result_kind.hpp"
#include "app/core/workspace_sync/server_answer/server_answer.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::server_lane {

inline constexpr auto server_lane_log_target = "workspace_sync::conductor::scheduler::server_lane";

// Attempts of a task the scheduler can set aside once they are used up.
inline constexpr std::uint32_t counted_server_attempts = 5;

template <class Task>
struct PendingServerRetry {
    std::uint64_t task_id = 0;
    // Rebuilt in its kind's first phase, with the same id.
    Task task;
    effects::http::types::CloudError error;
    // Already advanced by the attempt being waited for.
    state_machine::retry::RetryPolicy policy;
    bool fired = false;
    SyncTaskResultKind operation;
};

// A fired retry taken out of the lane, to be started again.
template <class Task>
struct FiredRetry {
    std::uint64_t task_id = 0;
    Task task;
    SyncTaskResultKind operation;
    effects::http::types::CloudError previous_error;
};

template <class Task>
class ServerLane {
  public:
    struct Idle {};
    struct Parked {
        PendingServerRetry<Task> retry;
    };
    // The task taken from the lane runs; its policy continues the same schedule.
    struct Retrying {
        state_machine::retry::RetryPolicy policy;
    };

    // Arms the timer and parks the task, or hands the task back once its counted attempts are
    // used up (`counted`: the scheduler can set the task aside). `on_fired(task_id, operation)`
    // makes the scheduler event the timer's firing becomes.
    template <class E, class OnFired>
    Variant<runtime::Command<E>, Task> schedule_retry(std::uint64_t task_id, Task task,
                                                      effects::http::types::CloudError error,
                                                      SyncTaskResultKind operation, bool counted,
                                                      OnFired on_fired) {
        auto policy = take_policy(counted ? counted_server_attempts
                                          : std::numeric_limits<std::uint32_t>::max());
        const auto attempt = policy.next_attempt();
        if (!attempt) {
            ORVELLA_LOG_WARN(server_lane_log_target, "server retry attempts exhausted",
                             {{"task_id", task_id},
                              {"operation", to_string(operation)},
                              {"error", effects::http::types::to_string(error)}});
            return Variant<runtime::Command<E>, Task>(std::in_place_index<1>, std::move(task));
        }
        const auto delay = server_answer::retry_delay(attempt->delay, error);
        ORVELLA_LOG_WARN(server_lane_log_target, "scheduling server retry",
                         {{"task_id", task_id},
                          {"operation", to_string(operation)},
                          {"attempt", attempt->number},
                          {"delay_secs", delay.seconds},
                          {"error", effects::http::types::to_string(error)}});
        auto command = timer<E>(task_id, operation, delay, std::move(on_fired));
        state_ = Parked{
            {task_id, std::move(task), std::move(error), std::move(policy), false, operation}};
        return Variant<runtime::Command<E>, Task>(std::in_place_index<0>, std::move(command));
    }

    // The timer that brings back a task handed back after its counted attempts, at the longest
    // delay of the schedule, so a task set aside resumes by itself once the server answers.
    template <class E, class OnFired>
    static runtime::Command<E> resume_timer(std::uint64_t task_id, SyncTaskResultKind operation,
                                            OnFired on_fired) {
        const auto delay = server_answer::jittered(server_answer::longest_transient_delay);
        ORVELLA_LOG_INFO(server_lane_log_target, "scheduling resumption of a set-aside task",
                         {{"task_id", task_id},
                          {"operation", to_string(operation)},
                          {"delay_secs", delay.seconds}});
        return timer<E>(task_id, operation, delay, std::move(on_fired));
    }

    // True when the timer is stale: no retry is parked, or another task or operation is.
    bool mark_timer_fired(std::uint64_t task_id, SyncTaskResultKind operation) {
        auto* parked = orvella::get_if<Parked>(&state_);
        if (parked != nullptr && parked->retry.task_id == task_id &&
            parked->retry.operation == operation) {
            ORVELLA_LOG_INFO(server_lane_log_target, "server retry timer fired",
                             {{"task_id", task_id}, {"operation", to_string(operation)}});
            parked->retry.fired = true;
            return false;
        }
        ORVELLA_LOG_WARN(
            server_lane_log_target, "ignoring stale server retry timer",
            {{"task_id", task_id},
             {"operation", to_string(operation)},
             {"pending_task_id",
              parked != nullptr ? std::to_string(parked->retry.task_id) : std::string()},
             {"pending_operation", parked != nullptr
                                       ? std::string(to_string(parked->retry.operation))
                                       : std::string()}});
        return true;
    }

    // Another request was answered: a retry waiting on a refusal that asked for a wait (not a
    // fault's back-off) goes at the next dispatch. The task and operation whose timer is then
    // still to come, if one was.
    std::optional<std::pair<std::uint64_t, SyncTaskResultKind>> end_wait_on_answer() {
        auto* parked = orvella::get_if<Parked>(&state_);
        if (parked == nullptr || parked->retry.fired ||
            !server_answer::any_answer_ends_wait(parked->retry.error)) {
            return std::nullopt;
        }
        ORVELLA_LOG_INFO(server_lane_log_target,
                         "server answered another request; retrying the waiting one now",
                         {{"task_id", parked->retry.task_id},
                          {"operation", to_string(parked->retry.operation)},
                          {"error", effects::http::types::to_string(parked->retry.error)}});
        parked->retry.fired = true;
        return std::pair{parked->retry.task_id, parked->retry.operation};
    }

    // Whether the lane waits for this timer.
    bool awaits_timer(std::uint64_t task_id, SyncTaskResultKind operation) const {
        const auto* parked = orvella::get_if<Parked>(&state_);
        return parked != nullptr && !parked->retry.fired && parked->retry.task_id == task_id &&
               parked->retry.operation == operation;
    }

    // The parked task once its timer fired; the lane then keeps its policy while it runs.
    std::optional<FiredRetry<Task>> take_fired() {
        auto* parked = orvella::get_if<Parked>(&state_);
        if (parked == nullptr || !parked->retry.fired) {
            return std::nullopt;
        }
        auto retry = std::move(parked->retry);
        state_ = Retrying{std::move(retry.policy)};
        return FiredRetry<Task>{retry.task_id, std::move(retry.task), retry.operation,
                                std::move(retry.error)};
    }

    // The retried task completed or yielded: the next failure starts the schedule again.
    void complete_if_retrying() {
        if (orvella::get_if<Retrying>(&state_) == nullptr) {
            return;
        }
        ORVELLA_LOG_INFO(server_lane_log_target,
                         "server retry completed; resuming queued server work");
        state_ = Idle{};
    }

    bool is_idle() const { return orvella::holds_alternative<Idle>(state_); }
    bool is_retrying() const { return orvella::holds_alternative<Retrying>(state_); }
    const PendingServerRetry<Task>* parked() const {
        const auto* parked = orvella::get_if<Parked>(&state_);
        return parked != nullptr ? &parked->retry : nullptr;
    }

  private:
    template <class E, class OnFired>
    static runtime::Command<E> timer(std::uint64_t task_id, SyncTaskResultKind operation,
                                     state_machine::retry::Duration delay, OnFired on_fired) {
        return effects::time::command::notify_after<E>(
            effects::time::Duration{to_nanos(delay)},
            [task_id, operation, on_fired = std::move(on_fired)](effects::time::TimeResponse) {
                return on_fired(task_id, operation);
            });
    }

    static std::uint64_t to_nanos(state_machine::retry::Duration delay) {
        constexpr std::uint64_t nanos = state_machine::retry::Duration::nanos_per_second;
        constexpr auto most = std::numeric_limits<std::uint64_t>::max();
        return delay.seconds > (most - delay.nanos) / nanos ? most
                                                            : delay.seconds * nanos + delay.nanos;
    }

    // The schedule to continue, or a fresh one of `attempts`; the lane is idle afterwards unless
    // the retry parks again.
    state_machine::retry::RetryPolicy take_policy(std::uint32_t attempts) {
        auto policy = server_answer::transient_retry_policy(attempts);
        if (auto* retrying = orvella::get_if<Retrying>(&state_)) {
            policy = std::move(retrying->policy);
        } else if (auto* parked = orvella::get_if<Parked>(&state_)) {
            policy = std::move(parked->retry.policy);
        }
        state_ = Idle{};
        return policy;
    }

    Variant<Idle, Parked, Retrying> state_{Idle{}};
};

}  // namespace orvella::workspace_sync::conductor::scheduler::server_lane
