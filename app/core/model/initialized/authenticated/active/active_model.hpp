// model::initialized::authenticated::active::ActiveModel: the kind of a signed-in device that is
// admitted and unlocked, where its workspace is opened and used. It runs the workspace bootstrap,
// then the ready model owns the open workspace.
#pragma once

#include <optional>
#include <string>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/model/initialized/authenticated/active/active_model_event.hpp"
#include "app/core/model/initialized/authenticated/active/bootstrapping/active_model_bootstrap.hpp"
#include "app/core/model/initialized/authenticated/active/ready/ready_active_model.hpp"
#include "app/core/model/initialized/authenticated/failed/failed_activity.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/initialized/security/security_context.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active {

struct ActiveTransition;

// What the signed-in session hands to every update of the active kind.
using ActiveContext = ready::ReadyContext;

class ActiveModel {
  public:
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<ActiveModel, ActiveModelEvent>;
    using Outcome =
        state_machine::outcome::dual::Outcome<ActiveModel, ActiveTransition, ActiveModelEvent>;

    // `recovery_key` is present right after an account recovery.
    static Started start(const effects::storage::files::layout::LocalClientScope& scope,
                         std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key);
    static Outcome update(ActiveModel model, ActiveModelEvent event, const ActiveContext& context);

    // A fresh client snapshot; the bootstrap reads the session's snapshot when it opens the
    // workspace, so only the ready model takes it.
    runtime::Command<ActiveModelEvent> reconcile_with(const ActiveContext& context);
    // A write the open workspace did not make was refused: its footer says so, also when the
    // workspace is still opening.
    runtime::Command<ActiveModelEvent> note_refused_write(effects::storage::StorageFailureKind kind,
                                                          const ActiveContext& context);

    // The server answered a request outside the sync tasks; nothing while bootstrapping, whose
    // download waits for no other answer.
    runtime::Command<ActiveModelEvent> note_server_answer(const ActiveContext& context);

    // The open workspace closes while this model is dropped: the integration service's timers
    // are cleared. Nothing while bootstrapping.
    runtime::Command<ActiveModelEvent> end();

    bool is_bootstrapping() const {
        return orvella::holds_alternative<bootstrapping::ActiveModelBootstrap>(phase_);
    }
    // The bootstrap's download or the open workspace's sync waits out a transient server
    // answer.
    bool awaits_server() const;
    // The open workspace waits for fresher ring recipients; never while bootstrapping.
    bool is_waiting_for_client_refresh() const;
    // None while bootstrapping.
    std::optional<workspace_sync::conductor::WorkspaceConductorSyncStatus> sync_status() const;
    const bootstrapping::ActiveModelBootstrap* bootstrap() const {
        return orvella::get_if<bootstrapping::ActiveModelBootstrap>(&phase_);
    }
    const ready::ReadyActiveModel* ready() const {
        return orvella::get_if<ready::ReadyActiveModel>(&phase_);
    }

  private:
    using Phase = Variant<bootstrapping::ActiveModelBootstrap, ready::ReadyActiveModel>;

    explicit ActiveModel(Phase phase) : phase_(std::move(phase)) {}

    static Outcome update_ready(ready::ReadyActiveModel model, ActiveModelEvent event,
                                const ActiveContext& context);
    static Outcome enter_ready(bootstrapping::ReadyConductorBootstrap bootstrap,
                               runtime::Command<ActiveModelEvent> command,
                               const ActiveContext& context,
                               std::optional<effects::storage::StorageFailureKind> refused_write);

    Phase phase_;
    // A write refused while the workspace was still opening, for the open workspace to show.
    std::optional<effects::storage::StorageFailureKind> refused_while_opening_;
};

// "active (bootstrapping {})" with the bootstrap's phase, or "active (ready {})".
std::string to_string(const ActiveModel& model);

// How the active kind ends.
struct ActiveTransition {
    struct Failed {
        failed::FailureReason reason;
    };
    // Locking removed the passphrase; the context is the locked one.
    struct Locked {
        encrypted::EncryptedContext encrypted;
    };
    // An account workflow left a new context; the model carries on.
    struct EncryptedContextReplaced {
        ActiveModel model;
        encrypted::EncryptedContext encrypted;
    };
    struct AccountDeleted {};
    Variant<Failed, Locked, EncryptedContextReplaced, AccountDeleted> value;
};

// "bootstrap ({})" or "ready ({})" with the inner event's text.
std::string to_string(const ActiveModelEvent& event);

}  // namespace orvella::model::initialized::authenticated::active
