// The first phase of the workspace bootstrap: the accepted workspace, then the ring file and
// outbox of its ring generation, then the local asset materials, strictly one after the other.
// It ends with the warm-ready materials, with no local manifest (nothing accepted is stored), or
// with the reason the stored files cannot be used.
#pragma once

#include <string>

#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/model/initialized/authenticated/active/active_model_event.hpp"
#include "app/core/model/initialized/authenticated/active/bootstrapping/reading_stored_workspace_files/discovering_assets.hpp"
#include "app/core/model/initialized/authenticated/active/bootstrapping/reading_stored_workspace_files/reading_accepted_workspace.hpp"
#include "app/core/model/initialized/authenticated/active/bootstrapping/reading_stored_workspace_files/reading_workspace_files.hpp"
#include "app/core/model/initialized/authenticated/active/bootstrapping/reading_stored_workspace_files/warm_ready_materials.hpp"
#include "app/core/model/initialized/authenticated/failed/failed_activity.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::
    reading_stored_workspace_files {

struct ReadingResult {
    struct WarmReady {
        WarmReadyMaterials materials;
    };
    struct NoLocalManifest {};
    struct Failed {
        failed::FailureReason reason;
    };
    Variant<WarmReady, NoLocalManifest, Failed> value;
};

class ReadingStoredWorkspaceFiles {
  public:
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<ReadingStoredWorkspaceFiles,
                                                              ActiveModelBootstrapEvent>;
    using Outcome = state_machine::outcome::dual::Outcome<ReadingStoredWorkspaceFiles,
                                                          ReadingResult, ActiveModelBootstrapEvent>;
    using Phase = Variant<reading_accepted_workspace::ReadingAcceptedWorkspaceState,
                          reading_workspace_files::ReadingWorkspaceFilesState,
                          discovering_assets::DiscoveringAssetsState>;

    explicit ReadingStoredWorkspaceFiles(Phase phase) : phase_(std::move(phase)) {}

    static Started start(const effects::storage::files::layout::LocalClientScope& scope);
    // An event of another sub-phase is dropped with no command.
    static Outcome update(ReadingStoredWorkspaceFiles state, ActiveModelBootstrapEvent event,
                          const effects::storage::files::layout::LocalClientScope& scope);

    const Phase& phase() const { return phase_; }

  private:
    Phase phase_;
};

// "reading accepted workspace", "reading workspace files (ring=v3)" or
// "discovering assets (ring=v3, phase=listing)".
std::string to_string(const ReadingStoredWorkspaceFiles& state);

}  // namespace
   // orvella::model::initialized::authenticated::active::bootstrapping::reading_stored_workspace_files
   // reading_stored_workspace_files
