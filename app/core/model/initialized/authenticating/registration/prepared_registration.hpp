// The register request, checked against the kind of registration before it can be sent.
#pragma once

#include <optional>
#include <string>

#include "app/core/api/auth/register.hpp"
#include "app/core/api/id.hpp"
#include "app/core/api/token.hpp"
#include "app/core/effects/device/device.hpp"
#include "app/core/effects/identity/response.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/encryption/secret_bytes.hpp"
#include "app/core/model/initialized/authenticating/registration/pending_registration.hpp"
#include "lib/result/result.hpp"

namespace orvella::model::initialized::authenticating::registration {

struct PreparedRegistrationInput {
    // What the identity worker returned beside the identity: a new user's only.
    std::optional<effects::identity::RecoveryMaterial> recovery;
    // The encrypted first workspace: a new user's only.
    std::optional<encryption::encrypted_payload::EncryptedPayload> initial_workspace;
    PendingRegistration registration;
    const effects::device::DeviceContext& device;
    encryption::recipient::Recipient identity_recipient;
};

struct PreparedRegistration {
    // Presented as the bearer of the one register request.
    api::token::RegistrationToken token;
    // A new user's recovery key text, shown once the server accepts.
    std::optional<encryption::SecretBytes> recovery_key;
    api::auth::register_::PostAuthRegisterRequest request;
    // What the server's reply must name.
    api::id::UserPublicId user_id;
    api::id::ClientPublicId client_id;

    // Refuses, with a message, inputs that do not fit the registration's kind.
    static Result<PreparedRegistration, std::string> try_from(PreparedRegistrationInput input);
};

}  // namespace orvella::model::initialized::authenticating::registration
