// The bootstrap of the active kind: it reads what the device holds of the workspace and decides
// between a warm start (hydrate the stored copy) and a cold start (download the workspace
// versions), or fails. Right after an account recovery the cold start is taken even when a
// stored copy exists.
#pragma once

#include <optional>
#include <string>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/model/initialized/authenticated/active/active_model_event.hpp"
#include "app/core/model/initialized/authenticated/active/bootstrapping/hydrating/hydrating_state.hpp"
#include "app/core/model/initialized/authenticated/active/bootstrapping/reading_stored_workspace_files/reading_stored_workspace_files.hpp"
#include "app/core/model/initialized/authenticated/active/bootstrapping/ready_conductor_bootstrap.hpp"
#include "app/core/model/initialized/authenticated/active/bootstrapping/syncing_versions/reading_outbox.hpp"
#include "app/core/model/initialized/authenticated/active/bootstrapping/syncing_versions/syncing_versions_state.hpp"
#include "app/core/model/initialized/authenticated/failed/failed_activity.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping {

// What the signed-in session lends each bootstrap update.
struct BootstrapContext {
    const api::client::ClientSnapshot& snapshot;
    const encrypted::EncryptedContext& encrypted;
    const effects::storage::files::layout::LocalClientScope& scope;
    const std::string& api_base_url;
    const security::SecurityContext& security;
};

class ActiveModelBootstrap {
  public:
    struct Reading {
        // Present right after an account recovery.
        std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key;
        reading_stored_workspace_files::ReadingStoredWorkspaceFiles files;
    };
    // The warm start: the document worker opens the stored copy.
    struct Hydrating {
        hydrating::HydratingState state;
    };
    // The cold start: the workspace comes from the server, at the snapshot's ring.
    struct SyncingVersions {
        syncing_versions::SyncingVersionsState state;
    };
    // Before a cold start without a recovery: the stored uploads the download carries.
    struct ReadingOutbox {
        syncing_versions::ReadingOutboxState state;
    };
    using Phase = Variant<Reading, Hydrating, SyncingVersions, ReadingOutbox>;

    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<ActiveModelBootstrap,
                                                              ActiveModelBootstrapEvent>;
    // Ends ready with the opened workspace for the conductor, or failed.
    using Outcome =
        state_machine::outcome::dual::Outcome<ActiveModelBootstrap, SyncingVersionsTransition,
                                              ActiveModelBootstrapEvent>;

    explicit ActiveModelBootstrap(Phase phase) : phase_(std::move(phase)) {}

    static Started start(const effects::storage::files::layout::LocalClientScope& scope,
                         std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key);
    // Each phase takes only its own events; another phase's event is dropped with no command.
    static Outcome update(ActiveModelBootstrap bootstrap, ActiveModelBootstrapEvent event,
                          const BootstrapContext& context);

    const Phase& phase() const { return phase_; }
    // The cold start waits out a transient server answer.
    bool awaits_server() const {
        const auto* syncing = orvella::get_if<SyncingVersions>(&phase_);
        return syncing != nullptr && syncing->state.awaits_server();
    }
    // The cold start waits for the disk to take what it downloaded.
    std::optional<effects::storage::StorageFailureKind> refused_by_disk() const {
        const auto* syncing = orvella::get_if<SyncingVersions>(&phase_);
        return syncing == nullptr ? std::nullopt : syncing->state.refused_by_disk();
    }

  private:
    Phase phase_;
};

// Logs "bootstrap failed" at error level with the reason and ends the bootstrap.
ActiveModelBootstrap::Outcome fail(failed::FailureReason reason);

// "reading accepted workspace", "reading workspace files (ring=v3)", "discovering assets (ring=v3,
// phase=listing)", "hydrating", "reading outbox (ring=v3)" or the versions download's text
// ("pulling versions (ring=v3)", ...).
std::string to_string(const ActiveModelBootstrap& bootstrap);

// "accepted workspace read: found 12 bytes", "reading workspace files: Ring([REDACTED])", ...
std::string to_string(const ActiveModelBootstrapEvent& event);

}  // namespace orvella::model::initialized::authenticated::active::bootstrapping
