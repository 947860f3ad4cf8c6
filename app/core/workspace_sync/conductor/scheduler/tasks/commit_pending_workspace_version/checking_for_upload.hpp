// The first phase of every drain pass: both outbox records of one ring generation are read at
// once, in either order of answers, and the disk decides what is sent next.
#pragma once

#include <optional>
#include <string>

#include "app/core/api/ring/generation.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/state_machine/readiness/fallible_operation.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_failure.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {
namespace commit_pending_workspace_version {
namespace checking_for_upload {

using effects::document::WorkspaceUpload;
using effects::document::WorkspaceUploadPhase;
// Pending until its read is answered; then the record, no file, or why it cannot be had.
using UploadSlot = state_machine::readiness::FallibleOperation<std::optional<WorkspaceUpload>,
                                                               completion::TaskFailure>;

struct CheckingForUploadEvent {
    struct InflightRead {
        effects::storage::response::StorageReadResponse response;
    };
    struct PendingRead {
        effects::storage::response::StorageReadResponse response;
    };
    Variant<InflightRead, PendingRead> value;
};

// "InflightRead([REDACTED])" or "PendingRead([REDACTED])".
std::string to_string(const CheckingForUploadEvent& event);

struct CheckingForUploadTransition {
    struct InflightFound {
        WorkspaceUpload upload;
    };
    struct PendingFound {
        WorkspaceUpload upload;
    };
    // Promoted before an interruption that came before the pending record was removed.
    struct BothIdentical {
        WorkspaceUpload inflight;
    };
    struct NothingFound {};
    struct Failed {
        completion::TaskFailure failure;
    };
    Variant<InflightFound, PendingFound, BothIdentical, NothingFound, Failed> value;
};

struct CheckingForUpload {
    using Started = state_machine::outcome::continuing::ContinuingOutcome<CheckingForUpload,
                                                                          CheckingForUploadEvent>;
    using Outcome =
        state_machine::outcome::dual::Outcome<CheckingForUpload, CheckingForUploadTransition,
                                              CheckingForUploadEvent>;

    UploadSlot pending = UploadSlot::in_progress();
    UploadSlot inflight = UploadSlot::in_progress();
    api::ring::RingGeneration ring_generation;

    static Started start(api::ring::RingGeneration ring_generation,
                         const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    static Outcome update(CheckingForUpload state, CheckingForUploadEvent event);
    // Stays while a read is unanswered; then decides by the rules of precedence.
    static Outcome finish_if_resolved(CheckingForUpload state);
};

// CheckingForUpload { pending: …, inflight: …, ring_generation: 3 }
std::string to_string(const CheckingForUpload& state);

// Fills a pending slot with the read record: its phase must be `expected` and its basis ring
// generation the drain's. False for a slot already filled: the answer is a duplicate.
bool resolve_read(UploadSlot& slot, effects::storage::response::StorageReadResponse answer,
                  WorkspaceUploadPhase expected, api::ring::RingGeneration ring_generation,
                  SyncStorageOperation operation);

}  // namespace checking_for_upload
}  // namespace commit_pending_workspace_version
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
