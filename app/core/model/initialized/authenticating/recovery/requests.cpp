/*
 * Builds the commands that the recovery steps hand to the runtime; calling a function here only
 * describes the work. Each one fills in a request and attaches a callback that wraps the response
 * in one RecoveryEvent alternative, so the answer re-enters the workflow as an ordinary event.
 * Success and failure travel inside that same event and are told apart by the step that receives
 * it, not here. A recovery uses them in order: verification request, e-mail check, identity
 * generation, proof, client fetch, identity write. No state is kept between calls.
 */
#include "app/core/model/initialized/authenticating/recovery/requests.hpp"

#include <utility>

#include "app/core/effects/environment.hpp"
#include "app/core/effects/http/auth_requests.hpp"
#include "app/core/effects/http/client_requests.hpp"
#include "app/core/effects/identity/command.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/encryption/passphrase.hpp"

namespace orvella::model::initialized::authenticating::recovery {

namespace {

effects::environment::ApiBaseUrl base_of(const system::SystemContext& system) {
    // Built afresh for each call, so a request uses the base URL its system context holds at that
    // moment.
    return effects::environment::ApiBaseUrl::from_text(system.api_base_url);
}

}  // namespace

RecoveryCommand request_verification(const primitives::email::EmailAddress& email,
                                     const system::SystemContext& system) {
    // The callback captures nothing, so it stays usable however long the answer takes, even when
    // the stage that asked has been replaced.
    return effects::http::command::recovery::request_verification<RecoveryEvent>(
        system.launch.environment, base_of(system),
        api::auth::recover::PostAuthRecoverRequestVerificationRequest{email},
        [](effects::http::types::EmptyCloudResponse response) {
            return RecoveryEvent{RecoveryEvent::VerificationRequested{std::move(response)}};
        });
}

RecoveryCommand verify_email(const api::auth::recover::PostAuthRecoverVerifyEmailRequest& body,
                             const system::SystemContext& system) {
    return effects::http::command::recovery::verify_email<RecoveryEvent>(
        system.launch.environment, base_of(system), body,
        [](effects::http::types::RequestRecoveryCloudResponse response) {
            return RecoveryEvent{RecoveryEvent::EmailVerified{std::move(response)}};
        });
}

// Needs no system context, because this is an identity effect and not a server request.
RecoveryCommand generate_identity() {
    // The payload copy travels in the request; the passphrase itself is wiped on leaving.
    const auto passphrase = encryption::passphrase::Passphrase::empty();
    return effects::identity::command::generate_identity<RecoveryEvent>(
        encryption::passphrase::PassphrasePayload(passphrase), false,
        [](effects::identity::GenerateIdentityResponse response) {
            return RecoveryEvent{RecoveryEvent::IdentityGenerated{std::move(response)}};
        });
}

RecoveryCommand verify_recovery(const PreparedRecovery& prepared,
                                const system::SystemContext& system) {
    // Authentication, challenge and recipient come from one PreparedRecovery, which keeps all
    // three parts of the proof from the same attempt.
    return effects::http::command::recovery::verify<RecoveryEvent>(
        system.launch.environment, base_of(system), prepared.authentication,
        api::auth::recover::PostAuthRecoverVerifyRequest{prepared.challenge, prepared.recipient},
        [](effects::http::types::VerifyRecoveryCloudResponse response) {
            return RecoveryEvent{RecoveryEvent::RecoveryVerified{std::move(response)}};
        });
}

RecoveryCommand get_client(const api::auth::authentication::ClientAuthentication& authentication,
                           const system::SystemContext& system) {
    return effects::http::command::client::get_client<RecoveryEvent>(
        system.launch.environment, base_of(system), authentication,
        [](effects::http::types::GetClientCloudResponse response) {
            return RecoveryEvent{RecoveryEvent::ClientResponse{std::move(response)}};
        });
}

RecoveryCommand write_identity(const encryption::encrypted_payload::EncryptedPayload& identity,
                               const effects::storage::files::layout::LocalClientScope& scope) {
    // Path and bytes depend only on the arguments, so repeating the call with the same ones gives
    // an equal write. The retry after a failed write relies on that.
    return effects::storage::command::write<RecoveryEvent>(
        scope.identity_file_path(), effects::storage::payload::StoragePayload{identity.bytes()},
        [](effects::storage::response::StorageWriteResponse response) {
            return RecoveryEvent{RecoveryEvent::IdentityStored{std::move(response)}};
        });
}

}  // namespace orvella::model::initialized::authenticating::recovery
