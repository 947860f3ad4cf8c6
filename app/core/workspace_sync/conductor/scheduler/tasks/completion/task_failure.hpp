// What a sync task kind reports when it cannot finish, and the two shapes every kind completes
// with. The scheduler turns them into its own completions.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/workspace_sync/conductor/scheduler/result_kind.hpp"
#include "app/core/workspace_sync/conductor/scheduler/workspace_failure.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::completion {

using StorageFailureKind = scheduler::StorageFailureSite;

struct TaskFailure {
    // A server call failed; the operation is the kind's own failure operation.
    struct Cloud {
        effects::http::types::CloudError error;
        friend bool operator==(const Cloud&, const Cloud&) = default;
    };
    // A server call failed and the kind names the operation itself. This and the runtime and
    // missing-upload cases are the scheduler's own failures, passed on as they are.
    using CloudOperation = scheduler::WorkspaceFailure::Cloud;
    using DocumentRuntime = scheduler::WorkspaceFailure::DocumentRuntime;
    using AssetRuntime = scheduler::WorkspaceFailure::AssetRuntime;
    struct Storage {
        SyncStorageOperation operation;
        std::string error;
        StorageFailureKind kind = StorageFailureKind::Shell;
        // What the shell met, as it told it: a full disk, or a folder it cannot write.
        effects::storage::StorageFailureKind cause =
            effects::storage::StorageFailureKind::NotWritable;
        friend bool operator==(const Storage&, const Storage&) = default;
    };
    // An upload record that must exist was not found.
    using MissingUpload = scheduler::WorkspaceFailure::MissingUpload;
    // An answer the task's current phase cannot take.
    struct ImpossibleResult {
        SyncTaskResultKind result;
        friend bool operator==(const ImpossibleResult&, const ImpossibleResult&) = default;
    };
    Variant<Cloud, CloudOperation, DocumentRuntime, AssetRuntime, Storage, MissingUpload,
            ImpossibleResult>
        value;
    friend bool operator==(const TaskFailure&, const TaskFailure&) = default;
};

// The variant name and its named fields: "Storage { operation: write pending upload, error: … }".
std::string to_string(const TaskFailure& failure);

// Completed(P) | Failed(TaskFailure): kinds whose failures are never retried.
template <class P>
struct TaskCompletion {
    struct Completed {
        P payload;
    };
    struct Failed {
        TaskFailure failure;
    };
    Variant<Completed, Failed> value;

    static TaskCompletion completed(P payload) { return {Completed{std::move(payload)}}; }
    static TaskCompletion failed(TaskFailure failure) { return {Failed{std::move(failure)}}; }
};

// Completed(P) | Retry(R) | Failed(TaskFailure): the server kinds, whose retryable failures go to
// the server retry lane; R is what runs the same work again from its first step.
template <class P, class R>
struct RetryingTaskCompletion {
    struct Completed {
        P payload;
    };
    struct Retry {
        R retry;
    };
    struct Failed {
        TaskFailure failure;
    };
    Variant<Completed, Retry, Failed> value;

    static RetryingTaskCompletion completed(P payload) { return {Completed{std::move(payload)}}; }
    static RetryingTaskCompletion retry(R retry) { return {Retry{std::move(retry)}}; }
    static RetryingTaskCompletion failed(TaskFailure failure) {
        return {Failed{std::move(failure)}};
    }
};

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::completion
