// model::initialized::authenticating::AuthenticatingActivity: the core's state while the device
// has no usable session. It probes the server's health, runs the e-mail verification, stores the
// credentials the server issued and completes with an AuthenticatingTransition; as the warm boot
// it only reads the stored cloud.toml. It routes each event to the one sub-state (its kind) that
// the event belongs to and turns that sub-state's completion into the next kind.
#pragma once

#include <optional>
#include <string>

#include "app/core/api/auth/authentication.hpp"
#include "app/core/api/auth/verify.hpp"
#include "app/core/api/client/snapshot.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/model/initialized/authenticating/api_health_probe.hpp"
#include "app/core/model/initialized/authenticating/authenticating_activity_kind.hpp"
#include "app/core/model/initialized/authenticating/authenticating_event.hpp"
#include "app/core/model/initialized/authenticating/authenticating_start.hpp"
#include "app/core/model/initialized/authenticating/authenticating_transition.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/initialized/security/security_context.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/primitives/email.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"

namespace orvella::model::initialized::authenticating {

class AuthenticatingActivity {
  public:
    using Started = state_machine::outcome::continuing::ContinuingOutcome<AuthenticatingActivity,
                                                                          AuthenticatingEvent>;
    using Outcome =
        state_machine::outcome::dual::Outcome<AuthenticatingActivity, AuthenticatingTransition,
                                              AuthenticatingEvent>;

    // The e-mail entry and the health probe, both at once.
    static Started start(AuthenticatingStart mode, const system::SystemContext& system);
    // Resumes the stored session once its cloud.toml is read and names the stored client.
    static Started start_warm_boot(security::SecurityContext security,
                                   encrypted::EncryptedContext encrypted,
                                   effects::storage::files::layout::LocalClientScope scope);
    static Outcome update(AuthenticatingActivity activity, AuthenticatingEvent event,
                          const system::SystemContext& system);

    // Defined in the source file: the kind is a large variant, and the activity is moved through
    // every outcome of its parents; inline, each of their files would compile its move code.
    AuthenticatingActivity(AuthenticatingActivity&& other) noexcept;
    AuthenticatingActivity& operator=(AuthenticatingActivity&& other) noexcept;
    ~AuthenticatingActivity();

    const AuthenticatingActivityKind& kind() const { return kind_; }
    const ApiHealthProbe& api_health() const { return api_health_; }
    // Why the server rejected the previous session, until the first handled step.
    const std::optional<api::auth::authentication::ClientAuthenticationError>& auth_rejection()
        const {
        return auth_rejection_;
    }
    // "authenticating: " and the kind, "; api health " and the probe.
    std::string display_text() const;

  private:
    AuthenticatingActivity(AuthenticatingActivityKind kind, ApiHealthProbe api_health);

    static AuthenticatingEvent lift_verify(verify::VerifyEvent event);
    static Outcome reset_to_verify_email(std::optional<EarlierClient> earlier,
                                         const system::SystemContext& system,
                                         verify::enter_email::EnterEmailWarning warning = {
                                             verify::enter_email::EnterEmailWarning::None{}});
    static Outcome begin_storing_for_scope(encrypted::EncryptedContext encrypted,
                                           security::SecurityContext security,
                                           effects::storage::files::layout::LocalClientScope scope,
                                           api::client::ClientSnapshot snapshot,
                                           ApiHealthProbe api_health);
    // The kind becomes an unexpected failure with the message; `command` is the last one of the
    // sub-state that failed. The server's health is probed at once: a failure that finds it
    // unreachable returns to the e-mail entry, with `earlier`, once it answers again.
    static Outcome fail(ApiHealthProbe api_health, std::string message,
                        runtime::Command<AuthenticatingEvent> command,
                        const system::SystemContext& system,
                        std::optional<EarlierClient> earlier = std::nullopt);
    // The person's retry of a failure: the storing that failed runs again from its kept
    // request; any other failure starts over at the e-mail entry.
    static Outcome retry(AuthenticatingActivity activity, const system::SystemContext& system);
    // A health probe's reply while failed: unreachable, ask again later; reachable after being
    // unreachable, start over.
    static Outcome recheck_after_failure(AuthenticatingActivity activity,
                                         const system::SystemContext& system);

    // After a sub-state's update: any handled step ends the rejection notice, and a sub-state that
    // continues is put back in its place. None when the sub-state completed instead.
    template <class Child, class ChildOutcome>
    static std::optional<Outcome> continue_with(AuthenticatingActivity& activity, Child& child,
                                                ChildOutcome& outcome) {
        activity.auth_rejection_.reset();
        auto* kept = orvella::get_if<0>(&outcome.arm);
        if (kept == nullptr) {
            return std::nullopt;
        }
        child = std::move(kept->state);
        return Outcome::Continuing{std::move(activity), std::move(kept->command)};
    }

    static Outcome read_cloud_file(AuthenticatingActivity activity,
                                   effects::storage::response::StorageReadResponse response,
                                   const system::SystemContext& system);
    static Outcome verify(AuthenticatingActivity activity, verify::VerifyEvent event,
                          const system::SystemContext& system);
    static Outcome verified(AuthenticatingActivity activity,
                            api::auth::verify::PostAuthVerifyResponse response,
                            runtime::Command<AuthenticatingEvent> last,
                            const system::SystemContext& system);
    static Outcome store(AuthenticatingActivity activity, store::StoringSecurityContextEvent event,
                         const system::SystemContext& system);
    static Outcome register_step(AuthenticatingActivity activity,
                                 registration::RegistrationEvent event,
                                 const system::SystemContext& system);
    // The hand-overs to registration and to account recovery; `last` is the verification's last
    // command.
    static Outcome begin_registration(AuthenticatingActivity activity,
                                      api::auth::verify::RegistrationRequirement requirement,
                                      runtime::Command<AuthenticatingEvent> last,
                                      const system::SystemContext& system);
    static Outcome begin_recovery(AuthenticatingActivity activity,
                                  primitives::email::EmailAddress email,
                                  std::optional<EarlierClient> earlier,
                                  runtime::Command<AuthenticatingEvent> last,
                                  const system::SystemContext& system);
    static Outcome recover(AuthenticatingActivity activity, recovery::RecoveryEvent event,
                           const system::SystemContext& system);

    AuthenticatingActivityKind kind_;
    ApiHealthProbe api_health_;
    std::optional<api::auth::authentication::ClientAuthenticationError> auth_rejection_;
};

}  // namespace orvella::model::initialized::authenticating
