// model::initializing::InitializingState: the gathering of initialization. The system
// sub-state and the read of current-session.toml run from the start; the security and encrypted
// sub-states start once the session's status asks for them. `resolve` decides, after every answer
// that completes something, whether to keep gathering or where to go.
#pragma once

#include <optional>
#include <string>

#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/model/initialized/authenticating/earlier_client.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/initialized/security/security_context.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/model/initializing/encrypted/initializing_encrypted_context.hpp"
#include "app/core/model/initializing/initialization_value.hpp"
#include "app/core/model/initializing/security/initializing_security_context.hpp"
#include "app/core/model/initializing/system/initializing_system_context.hpp"
#include "app/core/model/launch/launch_settings.hpp"
#include "app/core/state_machine/readiness/slot.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initializing {

using SystemSlot = state_machine::readiness::ReadinessSlot<system::InitializingSystemContext,
                                                           initialized::system::SystemContext>;
using SecuritySlot =
    state_machine::readiness::ReadinessSlot<security::InitializingSecurityContext,
                                            std::optional<initialized::security::SecurityContext>>;
using EncryptedSlot = state_machine::readiness::ReadinessSlot<
    encrypted::InitializingEncryptedContext,
    std::optional<initialized::encrypted::EncryptedContext>>;

struct InitializingState {
    // Absent until the current session asks for it.
    std::optional<SecuritySlot> security;
    std::optional<EncryptedSlot> encrypted;
    SystemSlot system;
    // Set only when the current session belongs to an invalidated client.
    std::optional<effects::storage::files::layout::LocalClientScope> invalidated_scope;
    // Ready with the session's scope or none; Cleared for an invalidated client.
    InitializationValue<std::optional<effects::storage::files::layout::LocalClientScope>>
        current_session;
    LaunchSettings launch;
    initialized::system::SelectedTimezone timezone;
    // current-session.toml did not parse and was set aside.
    bool session_damaged = false;
};

// What the gathered state leads to.
struct Resolution {
    struct KeepGathering {
        InitializingState state;
    };
    struct Authenticated {
        initialized::system::SystemContext system;
        initialized::security::SecurityContext security;
        initialized::encrypted::EncryptedContext encrypted;
        effects::storage::files::layout::LocalClientScope scope;
    };
    struct Authenticating {
        initialized::system::SystemContext system;
        // The identity a signed-out session left, with the scope it was stored under.
        std::optional<initialized::authenticating::EarlierClient> earlier;
        // The stored session was damaged: the sign-in says so.
        bool session_damaged = false;
    };
    struct FulfilClientInvalidation {
        initialized::system::SystemContext system;
        effects::storage::files::layout::LocalClientScope scope;
    };
    Variant<KeepGathering, Authenticated, Authenticating, FulfilClientInvalidation> value;
};

// The decision table, its rows tried in order.
Resolution resolve(InitializingState state);

}  // namespace orvella::model::initializing
