/*
 * Turns task outcomes into the completions the conductor acts on, and completions into short
 * texts. A task failure enters through task_failure_completion, which sorts it by its active
 * alternative. Cloud errors may still become a ring or workspace conflict, while the other
 * failures end as Failed with a WorkspaceFailure inside. No state is kept between calls.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/sync_task_completion.hpp"

#include <array>
#include <type_traits>
#include <utility>

#include "app/core/workspace_sync/server_answer/server_answer.hpp"

namespace orvella::workspace_sync::conductor::scheduler {

std::string_view to_string(const SyncTaskCompletion& completion) {
    // Position is the key: each text must sit at the index of its alternative in the completion's
    // variant. Index 0 gives "local saved" and 14 gives "ring conflict", so reordering the variant
    // alone would silently mislabel completions.
    static constexpr std::array<std::string_view, 17> completion_texts{
        "local saved",
        "local save failed",
        "workspace versions pulled",
        "workspace asset pushed",
        "workspace asset pulled",
        "workspace asset rekeyed",
        "local workspace asset cleaned",
        "local ring generation cleanup finished",
        "committed pending workspace version",
        "upload drain finished",
        "upload drain paused",
        "set aside by disk",
        "workspace rekey snapshot staged",
        "workspace rekey snapshot pushed",
        "ring conflict",
        "workspace conflict",
        "failed"};
    // at() throws std::out_of_range for an index of 17 or more, as when an alternative is added
    // without a text.
    return completion_texts.at(completion.value.index());
}

}  // namespace orvella::workspace_sync::conductor::scheduler

namespace orvella::workspace_sync::conductor::scheduler::tasks {

namespace {

using effects::http::types::CloudConflict;
using effects::http::types::CloudError;

SyncTaskCompletion failed_completion(WorkspaceFailure failure) {
    return {SyncTaskCompletion::Failed{std::move(failure)}};
}

// Ring, basis and re-key conflicts are settled by the conductor; every other server refusal
// fails the task.
SyncTaskCompletion cloud_completion(SyncTaskResultKind operation, CloudError error) {
    if (server_answer::is_settled_conflict(error)) {
        // Relies on is_settled_conflict accepting only errors that hold a Conflict.
        const auto& conflict = orvella::get<CloudError::Conflict>(error.value).conflict;
        if (const auto* ring = orvella::get_if<CloudConflict::RingGeneration>(&conflict.value)) {
            return {SyncTaskCompletion::RingConflict{ring->current_ring_generation}};
        }
        // Settled conflicts other than a ring generation keep their whole detail; the ring case
        // above passes on just the current generation.
        return {SyncTaskCompletion::WorkspaceConflict{conflict}};
    }
    return failed_completion({WorkspaceFailure::Cloud{operation, std::move(error)}});
}

}  // namespace

SyncTaskCompletion task_failure_completion(std::string task_name, SyncTaskResultKind operation,
                                           completion::TaskFailure failure) {
    using F = completion::TaskFailure;
    return orvella::visit(
        [&task_name, operation](auto&& value) -> SyncTaskCompletion {
            using Case = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Case, F::Cloud>) {
                return cloud_completion(operation, std::move(value.error));
            } else if constexpr (std::is_same_v<Case, F::CloudOperation>) {
                // This failure names its own operation, which replaces the one the caller passed
                // in.
                return cloud_completion(value.operation, std::move(value.error));
            } else if constexpr (std::is_same_v<Case, F::DocumentRuntime>) {
                return failed_completion({std::move(value)});
            } else if constexpr (std::is_same_v<Case, F::AssetRuntime>) {
                return failed_completion({std::move(value)});
            } else if constexpr (std::is_same_v<Case, F::Storage>) {
                return failed_completion({WorkspaceFailure::Storage{
                    value.operation, std::move(value.error), value.cause, value.kind}});
            } else if constexpr (std::is_same_v<Case, F::MissingUpload>) {
                return failed_completion({std::move(value)});
            } else {
                // Catches every alternative not tested above, so a new one lands here and compiles
                // only if it has a suitable result member.
                return failed_completion(
                    {WorkspaceFailure::ImpossibleResult{std::move(task_name), value.result}});
            }
        },
        std::move(failure.value));
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
