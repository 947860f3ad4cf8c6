// Regaining access with the recovery key: the e-mail verification, its encrypted challenge and
// the answer to it, and the refusals of the verification.
#pragma once

#include <cstdint>

#include "app/core/api/auth/authentication.hpp"
#include "app/core/api/client/access_state.hpp"
#include "app/core/api/client/details.hpp"
#include "app/core/api/client/update.hpp"
#include "app/core/api/id.hpp"
#include "app/core/api/json/codec.hpp"
#include "app/core/encryption/challenge.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/primitives/email.hpp"
#include "app/core/primitives/verification_code.hpp"

namespace orvella::api::auth::recover {

struct PostAuthRecoverRequestVerificationRequest {
    primitives::email::EmailAddress email;
    friend bool operator==(const PostAuthRecoverRequestVerificationRequest&,
                           const PostAuthRecoverRequestVerificationRequest&) = default;
};

struct PostAuthRecoverVerifyEmailRequest {
    // The address is sent again beside the code, so this message does not lean on an identifier
    // from the first one.
    primitives::email::EmailAddress email;
    primitives::verification_code::VerificationCode code;
    // The device's id, name and details go along here, and the response answers with a client id
    // and an authentication for that client.
    id::DevicePublicId device_id;
    client::update::DeviceName device_name;
    client::details::ClientDetails client_details;
    friend bool operator==(const PostAuthRecoverVerifyEmailRequest&,
                           const PostAuthRecoverVerifyEmailRequest&) = default;
};

struct PostAuthRecoverVerifyEmailResponse {
    id::ClientPublicId client_id;
    authentication::ClientAuthentication client_authentication;
    // A response built without setting this field holds `Pending` rather than an indeterminate
    // value.
    client::ClientAccessState client_access_state = client::ClientAccessState::Pending;
    // The challenge leaves in encrypted form here and comes back as a plain `Challenge` in
    // `PostAuthRecoverVerifyRequest`.
    encryption::encrypted_payload::EncryptedPayload encrypted_challenge;
    friend bool operator==(const PostAuthRecoverVerifyEmailResponse&,
                           const PostAuthRecoverVerifyEmailResponse&) = default;
};

// Names neither the e-mail address nor the client id, so the body alone does not tell whose
// recovery it finishes.
struct PostAuthRecoverVerifyRequest {
    // Not wrapped in an `EncryptedPayload`: the sender must have decrypted `encrypted_challenge`
    // to fill it in.
    encryption::challenge::Challenge challenge_answer;
    encryption::recipient::Recipient client_public_key;
    friend bool operator==(const PostAuthRecoverVerifyRequest&,
                           const PostAuthRecoverVerifyRequest&) = default;
};

// The 409 refusals of the recovery e-mail verification ("error").
enum class PostAuthRecoverVerifyEmailError : std::uint32_t {
    // The order matters: recover_rotate.cpp turns these values into names by position, starting
    // with this one at 0.
    VerificationRejected,
    RecoverRequiresInvalidClient,
    RecoveryUnavailable,
};

}  // namespace orvella::api::auth::recover

// The definitions behind these declarations are in recover_rotate.cpp, together with those for the
// rotation messages.
ORVELLA_API_JSON(orvella::api::auth::recover::PostAuthRecoverRequestVerificationRequest);
ORVELLA_API_JSON(orvella::api::auth::recover::PostAuthRecoverVerifyEmailRequest);
ORVELLA_API_JSON(orvella::api::auth::recover::PostAuthRecoverVerifyEmailResponse);
ORVELLA_API_JSON(orvella::api::auth::recover::PostAuthRecoverVerifyRequest);
ORVELLA_API_JSON(orvella::api::auth::recover::PostAuthRecoverVerifyEmailError);
