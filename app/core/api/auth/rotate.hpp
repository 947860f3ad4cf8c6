// Replacing the recovery key: the e-mail verification with its encrypted challenge, then the
// rotation with the challenge's answer.
#pragma once

#include "app/core/api/id.hpp"
#include "app/core/api/json/codec.hpp"
#include "app/core/encryption/challenge.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/primitives/verification_code.hpp"

namespace orvella::api::auth::rotate {

// Carries the code alone, without the e-mail address that the recovery counterpart sends along.
struct PostAuthRotateVerifyEmailRequest {
    primitives::verification_code::VerificationCode code;
    friend bool operator==(const PostAuthRotateVerifyEmailRequest&,
                           const PostAuthRotateVerifyEmailRequest&) = default;
};

struct PostAuthRotateVerifyEmailResponse {
    encryption::encrypted_payload::EncryptedPayload encrypted_challenge;
    friend bool operator==(const PostAuthRotateVerifyEmailResponse&,
                           const PostAuthRotateVerifyEmailResponse&) = default;
};

struct PostAuthRotateRequest {
    // The verification response above holds no operation id, so the caller has to bring this one
    // from elsewhere.
    id::RecoveryKeyRotationOperationId operation_id;
    // The decrypted content of `encrypted_challenge` from the verification response, so that step
    // has to come first.
    encryption::challenge::Challenge challenge_answer;
    // Only the public part of the new key is a member here.
    encryption::recipient::Recipient replacement_recovery_public_key;
    friend bool operator==(const PostAuthRotateRequest&, const PostAuthRotateRequest&) = default;
};

}  // namespace orvella::api::auth::rotate

// These three are plain records, and their keys are listed in recover_rotate.cpp.
ORVELLA_API_JSON(orvella::api::auth::rotate::PostAuthRotateVerifyEmailRequest);
ORVELLA_API_JSON(orvella::api::auth::rotate::PostAuthRotateVerifyEmailResponse);
ORVELLA_API_JSON(orvella::api::auth::rotate::PostAuthRotateRequest);
