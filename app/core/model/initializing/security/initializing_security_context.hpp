// model::initializing::security::InitializingSecurityContext: start-up's sub-state that reads this
// client's token and access state from the keychain. The two items belong together: one found
// without the other is deleted as an orphan, and the device signs in again.
#pragma once

#include <optional>

#include "app/core/api/client/access_state.hpp"
#include "app/core/api/token.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/model/initialized/security/security_context.hpp"
#include "app/core/model/initializing/initialization_value.hpp"
#include "app/core/model/initializing/security/initializing_security_context_event.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/state_machine/readiness/transition.hpp"

namespace orvella::model::initializing::security {

// Ready with none: the device must authenticate again.
using SecurityContextResult = state_machine::readiness::FallibleReadinessTransition<
    std::optional<initialized::security::SecurityContext>>;

class InitializingSecurityContext {
  public:
    using Event = InitializingSecurityContextEvent;
    using Continuing =
        state_machine::outcome::continuing::ContinuingOutcome<InitializingSecurityContext, Event>;
    using Outcome = state_machine::outcome::dual::Outcome<InitializingSecurityContext,
                                                          SecurityContextResult, Event>;

    static Continuing start(effects::storage::files::layout::LocalClientScope scope);
    static Outcome update(InitializingSecurityContext state, Event event);

  private:
    explicit InitializingSecurityContext(effects::storage::files::layout::LocalClientScope scope)
        : scope_(std::move(scope)) {}

    bool web_shell() const;
    void on_fetched(effects::secret::SecretFetchResponse response);
    void on_deleted(const effects::secret::SecretDeleteResponse& response);
    static Outcome evaluate(InitializingSecurityContext state);
    static Outcome evaluate_web(InitializingSecurityContext state);

    InitializationValue<std::optional<api::token::ClientToken>> client_token_ =
        InitializationValue<std::optional<api::token::ClientToken>>::pending();
    InitializationValue<std::optional<api::client::ClientAccessState>> access_state_ =
        InitializationValue<std::optional<api::client::ClientAccessState>>::pending();
    effects::storage::files::layout::LocalClientScope scope_;
};

}  // namespace orvella::model::initializing::security
