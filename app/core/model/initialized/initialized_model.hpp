// model::initialized::InitializedModel: the phase after initialization decided whether this
// device holds a session. It keeps one session kind (signing in, signed in, or marking a lost
// client) beside the system context, routes every initialized event to its owner, and ends when
// initialization must run again (logged out, or the lost client was marked) or when it failed.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/model/initialized/authenticated/authenticated_model.hpp"
#include "app/core/model/initialized/authenticating/authenticating_activity.hpp"
#include "app/core/model/initialized/initialized_event.hpp"
#include "app/core/model/initialized/marking_client_invalidated/marking_client_invalidated.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/model/launch/launch_settings.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized {

struct InitializedTransition {
    // Initialization runs again with these.
    struct Restart {
        LaunchSettings launch;
        system::SelectedTimezone timezone;
        // The account was deleted: the sign-in that follows says so.
        bool account_deleted = false;
    };
    // Initialization stops with the message; trying again starts it with `restart`'s values.
    struct Failed {
        std::string message;
        Restart restart;
    };
    Variant<Restart, Failed> value;
};

class InitializedModel {
  public:
    using Kind = Variant<std::unique_ptr<authenticating::AuthenticatingActivity>,
                         std::unique_ptr<authenticated::AuthenticatedModel>,
                         std::unique_ptr<marking_client_invalidated::MarkingClientInvalidated>>;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<InitializedModel, InitializedEvent>;
    using Outcome = state_machine::outcome::dual::Outcome<InitializedModel, InitializedTransition,
                                                          InitializedEvent>;

    // A damaged stored session or a deleted account starts the sign-in with the warning that
    // says so.
    static Started start_authenticating(system::SystemContext system,
                                        std::optional<authenticating::EarlierClient> earlier,
                                        bool session_damaged = false, bool account_deleted = false);
    static Started start_authenticated(system::SystemContext system,
                                       security::SecurityContext security,
                                       encrypted::EncryptedContext encrypted,
                                       effects::storage::files::layout::LocalClientScope scope);
    static Started start_marking_client_invalidated(
        system::SystemContext system,
        const effects::storage::files::layout::LocalClientScope& scope,
        runtime::Command<InitializedEvent> first, bool account_deleted);
    static Outcome update(InitializedModel model, InitializedEvent event);

    // What the phase does when the signed-in session ends; `command` is the session's last.
    static Outcome complete_authenticated(system::SystemContext system,
                                          authenticated::AuthenticatedTransition transition,
                                          runtime::Command<InitializedEvent> command);

    const Kind& kind() const { return kind_; }
    const system::SystemContext& system() const { return system_; }
    void set_default_selection_behavior(
        workspace_activity::selection::DefaultSelectionBehavior behavior) {
        system_.launch.default_selection_behavior = behavior;
    }

  private:
    InitializedModel(Kind kind, system::SystemContext system)
        : kind_(std::move(kind)), system_(std::move(system)) {}

    static Started with_activity(system::SystemContext system,
                                 authenticating::AuthenticatingActivity::Started activity,
                                 const std::string& log_prefix);
    static Outcome update_authenticating(InitializedModel model,
                                         authenticating::AuthenticatingEvent event);
    static Outcome update_authenticated(InitializedModel model,
                                        authenticated::AuthenticatedEvent event);
    static Outcome update_marking(InitializedModel model,
                                  marking_client_invalidated::MarkingClientInvalidatedEvent event);
    static Outcome update_system(InitializedModel model, system::SystemContextEvent event);

    Kind kind_;
    system::SystemContext system_;
    // Set while marking the client of a deleted account, for the restart to carry.
    bool account_deleted_ = false;
};

}  // namespace orvella::model::initialized
