// A failure that ends a sync task, and the text the failed screen and the logs show for it.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/effects/asset/runtime_error.hpp"
#include "app/core/effects/document/runtime_error.hpp"
#include "app/core/effects/document/upload_phase.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/workspace_sync/conductor/scheduler/result_kind.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler {

// Where a storage step failed: in the shell, before it, when the record could not be encoded
// into bytes, or in the record the shell read, missing where it must be. An encode or record
// failure is the record's own, so the same step fails the same way again.
enum class StorageFailureSite : std::uint8_t { Shell, Encode, Record };

struct WorkspaceFailure {
    // A task received an answer its current phase cannot take.
    struct ImpossibleResult {
        std::string task;
        SyncTaskResultKind result;
        friend bool operator==(const ImpossibleResult&, const ImpossibleResult&) = default;
    };
    struct DocumentRuntime {
        SyncTaskResultKind operation;
        effects::document::DocumentRuntimeError error;
        friend bool operator==(const DocumentRuntime&, const DocumentRuntime&) = default;
    };
    struct AssetRuntime {
        SyncTaskResultKind operation;
        effects::asset::AssetRuntimeError error;
        friend bool operator==(const AssetRuntime&, const AssetRuntime&) = default;
    };
    struct Storage {
        SyncStorageOperation operation;
        std::string error;
        effects::storage::StorageFailureKind kind =
            effects::storage::StorageFailureKind::NotWritable;
        StorageFailureSite site = StorageFailureSite::Shell;
        friend bool operator==(const Storage&, const Storage&) = default;
    };
    struct Cloud {
        SyncTaskResultKind operation;
        effects::http::types::CloudError error;
        friend bool operator==(const Cloud&, const Cloud&) = default;
    };
    // The server stayed unreachable through every retry.
    struct NetworkExhausted {
        SyncTaskResultKind operation;
        effects::http::types::CloudError error;
        friend bool operator==(const NetworkExhausted&, const NetworkExhausted&) = default;
    };
    struct MissingUpload {
        effects::document::WorkspaceUploadPhase phase;
        friend bool operator==(const MissingUpload&, const MissingUpload&) = default;
    };
    Variant<ImpossibleResult, DocumentRuntime, AssetRuntime, Storage, Cloud, NetworkExhausted,
            MissingUpload>
        value;
    friend bool operator==(const WorkspaceFailure&, const WorkspaceFailure&) = default;
};

// "save workspace document runtime failed: …", "missing pending upload", ...
std::string workspace_failure_reason(const WorkspaceFailure& failure);

inline std::string to_string(const WorkspaceFailure& failure) {
    return workspace_failure_reason(failure);
}

}  // namespace orvella::workspace_sync::conductor::scheduler
