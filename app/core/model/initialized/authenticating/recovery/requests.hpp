// The requests of the account recovery, each answered as one RecoveryEvent. Server requests go to
// the system context's API base URL with its runtime kind.
#pragma once

#include "app/core/api/auth/authentication.hpp"
#include "app/core/api/auth/recover.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/model/initialized/authenticating/recovery/recovery_event.hpp"
#include "app/core/model/initialized/authenticating/recovery/recovery_stage.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/primitives/email.hpp"
#include "app/core/runtime/command.hpp"

namespace orvella::model::initialized::authenticating::recovery {

using RecoveryCommand = runtime::Command<RecoveryEvent>;

// POST "v2/auth/recover/request-verification" for a copy of the address.
RecoveryCommand request_verification(const primitives::email::EmailAddress& email,
                                     const system::SystemContext& system);

// POST "v2/auth/recover/verify-email".
RecoveryCommand verify_email(const api::auth::recover::PostAuthRecoverVerifyEmailRequest& body,
                             const system::SystemContext& system);

// A new identity under the empty passphrase, without recovery material.
RecoveryCommand generate_identity();

// POST "v2/auth/recover/verify": the challenge in lower-case hex and the new public key,
// authorized as the recovering client.
RecoveryCommand verify_recovery(const PreparedRecovery& prepared,
                                const system::SystemContext& system);

// GET "v2/client", authorized as the recovering client.
RecoveryCommand get_client(const api::auth::authentication::ClientAuthentication& authentication,
                           const system::SystemContext& system);

// The identity file bytes, unchanged, to the scope's identity file.
RecoveryCommand write_identity(const encryption::encrypted_payload::EncryptedPayload& identity,
                               const effects::storage::files::layout::LocalClientScope& scope);

}  // namespace orvella::model::initialized::authenticating::recovery
