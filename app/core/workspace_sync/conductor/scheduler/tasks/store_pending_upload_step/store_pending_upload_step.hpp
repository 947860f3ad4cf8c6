// Stores one complete workspace upload as the pending upload of its basis' ring generation: the
// local save stores its new changes with it, and the upload drain the changes made while a push
// was under way. One write, one answer.
#pragma once

#include <string>

#include "app/core/effects/document/version_draft.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/outcome/completing.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_failure.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::store_pending_upload_step {

using effects::document::WorkspaceUpload;
using effects::storage::files::layout::WorkspaceDirectoryPath;

// A submission as the pending upload that stores it: its payload, its operation id and basis,
// the ring generation it is encrypted to, the heads it ends at and its asset bindings.
WorkspaceUpload pending_upload_of(effects::document::WorkspaceVersionSubmission submission);

struct StorePendingUploadStepEvent {
    struct PendingUploadStored {
        effects::storage::response::StorageWriteResponse response;
    };
    // The upload could not be encoded (it exceeds the storage limit); nothing was written.
    struct PendingUploadUnencodable {
        effects::storage::stored::FileError error;
    };
    Variant<PendingUploadStored, PendingUploadUnencodable> value;
};

// "PendingUploadStored([REDACTED])" or "PendingUploadUnencodable(encode: …)"
std::string to_string(const StorePendingUploadStepEvent& event);

struct StorePendingUploadStepTransition {
    struct Stored {
        WorkspaceUpload upload;
    };
    struct Failed {
        completion::TaskFailure failure;
    };
    Variant<Stored, Failed> value;
};

class StorePendingUploadStep {
  public:
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<StorePendingUploadStep,
                                                              StorePendingUploadStepEvent>;
    using Finished =
        state_machine::outcome::completing::CompletingOutcome<StorePendingUploadStepTransition,
                                                              StorePendingUploadStepEvent>;

    // Writes "pending.upload" of the upload's basis ring generation, replacing any earlier one.
    static Started start(WorkspaceUpload upload, const WorkspaceDirectoryPath& directory);
    static Finished update(StorePendingUploadStep step, StorePendingUploadStepEvent event);

    const WorkspaceUpload& upload() const { return upload_; }

  private:
    explicit StorePendingUploadStep(WorkspaceUpload upload) : upload_(std::move(upload)) {}

    WorkspaceUpload upload_;
};

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::store_pending_upload_step
