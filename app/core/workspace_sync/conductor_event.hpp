// The events of the workspace conductor, which owns the open encrypted document, its assets, ring
// and re-key state. Only the ring file's write answer has a bridge form; the scheduler's events
// stay inside the core.
#pragma once

#include <memory>

#include "app/core/effects/storage/response.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::workspace_sync::conductor::scheduler {
struct SyncTaskSchedulerEvent;
}  // namespace orvella::workspace_sync::conductor::scheduler

namespace orvella::workspace_sync::conductor {

struct WorkspaceConductorEvent {
    struct RingFileWritten {
        effects::storage::response::StorageWriteResponse response;
        friend bool operator==(const RingFileWritten&, const RingFileWritten&) = default;
    };
    // The sync task scheduler's own event, behind a pointer so this header does not compile
    // every task kind; the conductor consumes it once.
    struct Scheduler {
        std::shared_ptr<scheduler::SyncTaskSchedulerEvent> event;
        friend bool operator==(const Scheduler&, const Scheduler&) = default;
    };
    // The disk refused a write a while ago: time to try again.
    struct StorageRetryDue {
        friend bool operator==(const StorageRetryDue&, const StorageRetryDue&) = default;
    };
    // The answer to the write that tries a disk which refused one.
    struct DiskProbed {
        effects::storage::response::StorageWriteResponse response;
        friend bool operator==(const DiskProbed&, const DiskProbed&) = default;
    };
    Variant<RingFileWritten, Scheduler, StorageRetryDue, DiskProbed> value;
    friend bool operator==(const WorkspaceConductorEvent&,
                           const WorkspaceConductorEvent&) = default;
};

}  // namespace orvella::workspace_sync::conductor

ORVELLA_WIRE_VARIANT(orvella::workspace_sync::conductor::WorkspaceConductorEvent,
                     "WorkspaceConductorEvent", 1, ringFileWritten, Scheduler, StorageRetryDue,
                     DiskProbed);
