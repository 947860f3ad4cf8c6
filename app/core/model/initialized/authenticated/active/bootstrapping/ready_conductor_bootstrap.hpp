// The bootstrap's hand-off to the ready workspace's conductor: the ring file known to be on
// disk and the opened workspace.
#pragma once

#include "app/core/model/initialized/authenticated/failed/failed_activity.hpp"
#include "app/core/workspace_sync/conductor/bootstrapped_workspace.hpp"
#include "app/core/workspace_sync/conductor/ring.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping {

struct ReadyConductorBootstrap {
    workspace_sync::conductor::ring::RingFilePersistence ring_file;
    workspace_sync::conductor::BootstrappedWorkspace workspace;
};

// How the warm hydrate and the versions download end.
struct SyncingVersionsTransition {
    struct Ready {
        ReadyConductorBootstrap bootstrap;
    };
    // A text, or the schema failure (with both versions) when the workspace needs a newer app.
    struct Failed {
        failed::FailureReason reason;
    };
    Variant<Ready, Failed> value;
};

}  // namespace orvella::model::initialized::authenticated::active::bootstrapping
