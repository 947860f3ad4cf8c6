// model::initialized::authenticated::AuthenticatedModel: a device that holds credentials for an
// account. The cloud session lives as long as the model; beside it the model is in exactly one
// kind: locked (the passphrase is needed), activating (the client is not admitted yet), active
// (the workspace), logging out, or failed. The model routes every signed-in event to the session
// or to its kind and ends when the user logged out, the account was deleted, or the server no
// longer accepts this client.
#pragma once

#include <optional>
#include <string>

#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/model/initialized/authenticated/active/active_model.hpp"
#include "app/core/model/initialized/authenticated/authenticated_event.hpp"
#include "app/core/model/initialized/authenticated/cloud_session/cloud_session.hpp"
#include "app/core/model/initialized/authenticated/failed/failed_activity.hpp"
#include "app/core/model/initialized/authenticated/locked/locked_activity.hpp"
#include "app/core/model/initialized/authenticated/logging_out/logging_out_activity.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/initialized/security/security_context.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated {

namespace activating {
// Waiting to be admitted by another device; only a change of the client snapshot moves on.
struct ActivatingActivity {};
}  // namespace activating

struct AuthenticatedModelKind {
    struct Locked {
        locked::LockedActivity activity;
    };
    struct Activating {
        activating::ActivatingActivity activity;
    };
    struct Active {
        active::ActiveModel model;
    };
    struct LoggingOut {
        logging_out::LoggingOutActivity activity;
    };
    struct Failed {
        failed::FailedActivity activity;
    };
    Variant<Locked, Activating, Active, LoggingOut, Failed> value;
};

// "locked: ...", "activating: activating", "active: ...", "logging out: ...", "failed: ...".
std::string to_string(const AuthenticatedModelKind& kind);

struct AuthenticatedTransition {
    struct LoggedOut {};
    // The server accepted the deletion of the account this scope belongs to.
    struct AccountDeleted {
        effects::storage::files::layout::LocalClientScope scope;
    };
    using AuthenticationRejected = cloud_session::AuthenticationRejected;
    Variant<LoggedOut, AccountDeleted, AuthenticationRejected> value;
};

class AuthenticatedModel {
  public:
    using Command = runtime::Command<AuthenticatedEvent>;
    using Started = state_machine::outcome::continuing::ContinuingOutcome<AuthenticatedModel,
                                                                          AuthenticatedEvent>;
    using Outcome =
        state_machine::outcome::dual::Outcome<AuthenticatedModel, AuthenticatedTransition,
                                              AuthenticatedEvent>;
    // A kind entered, with its first command.
    struct KindStart {
        AuthenticatedModelKind kind;
        Command command;
    };

    // `recovery_key` is present right after an account recovery and goes to the workspace.
    static Started start(security::SecurityContext security, encrypted::EncryptedContext encrypted,
                         effects::storage::files::CloudFile cloud_file,
                         effects::storage::files::layout::LocalClientScope scope,
                         std::string api_base_url,
                         std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key);
    // `system` carries the API base URL and the values the workspace needs.
    static Outcome update_with_context(AuthenticatedModel model, AuthenticatedEvent event,
                                       const system::SystemContext& system);

    // Defined in the source file: session and kind are large, and the model is moved through
    // every outcome of its parent; inline, each of their files would compile the move code.
    AuthenticatedModel(AuthenticatedModel&& other) noexcept;
    AuthenticatedModel& operator=(AuthenticatedModel&& other) noexcept;
    ~AuthenticatedModel();

    // Activating for a pending or joined snapshot, else a freshly started workspace.
    static KindStart kind_for_current_state(const cloud_session::CloudSession& session);
    // Hands the current snapshot to an open workspace; nothing while it is bootstrapping.
    static Command reconcile_active(AuthenticatedModel& model, const system::SystemContext& system);
    // The disk refused a write of the session's own: the open workspace says so until it takes
    // writes again.
    static Command note_refused_write(AuthenticatedModel& model,
                                      effects::storage::StorageFailureKind kind,
                                      const system::SystemContext& system);
    // The server answered a request of the session's own: the open workspace's sync stops
    // waiting where one of the server's refusals asked it to.
    static Command note_server_answer(AuthenticatedModel& model,
                                      const system::SystemContext& system);
    static Outcome update_cloud_session(AuthenticatedModel model,
                                        cloud_session::CloudSessionEvent event,
                                        const system::SystemContext& system);
    static KindStart start_logging_out(cloud_session::CloudSession& session,
                                       const std::string& api_base_url);
    // What closing the open workspace asks for before its kind is replaced; nothing for another
    // kind.
    static Command end_open_workspace(AuthenticatedModelKind& kind);

    const cloud_session::CloudSession& session() const { return session_; }
    const AuthenticatedModelKind& kind() const { return kind_; }
    // "authenticated: " and the kind, for log records.
    std::string display_text() const;

  private:
    AuthenticatedModel(cloud_session::CloudSession session, AuthenticatedModelKind kind)
        : session_(std::move(session)), kind_(std::move(kind)) {}

    // Every signed-in event to the session or the kind it belongs to.
    static Outcome route(AuthenticatedModel model, AuthenticatedEvent event,
                         const system::SystemContext& system);
    static Outcome update_active(AuthenticatedModel model, active::ActiveModelEvent event,
                                 const system::SystemContext& system);
    static Outcome update_failed(AuthenticatedModel model, failed::FailedEvent event,
                                 const system::SystemContext& system);
    static Outcome update_locked_answer(AuthenticatedModel model, AuthenticatedEvent event);
    static Outcome revoke(AuthenticatedModel model, const std::string& client_id);
    static Outcome client_revoked(AuthenticatedModel model,
                                  effects::http::types::EmptyCloudResponse result);
    static Outcome reject(
        AuthenticatedModel model,
        std::optional<api::auth::authentication::ClientAuthenticationError> reason);

    cloud_session::CloudSession session_;
    AuthenticatedModelKind kind_;
};

}  // namespace orvella::model::initialized::authenticated
