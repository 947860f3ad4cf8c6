// Where the account recovery stands: what the recovery key proved, what the new identity adds to
// it, where a failure resumes, and each stage of the ceremony with what it holds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/core/api/auth/authentication.hpp"
#include "app/core/api/box.hpp"
#include "app/core/api/client/snapshot.hpp"
#include "app/core/api/id.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/encryption/challenge.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/passphrase.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/forms/text/field.hpp"
#include "app/core/model/initialized/authenticating/store/storing_security_context.hpp"
#include "app/core/model/initialized/authenticating/verify/verify_code_screen.hpp"
#include "app/core/primitives/email.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticating::recovery {

// Why the typed recovery key was refused; the view shows a matching warning.
enum class RecoveryKeyWarning : std::uint32_t { None, InvalidFormat, InvalidKey };

// What the recovery key proved: the server's challenge opened by it.
struct RecoveryProof {
    // Exactly as the field held it, surrounding white space included.
    encryption::recovery_key::RecoveryKeyPayload recovery_key;
    api::auth::authentication::ClientAuthentication authentication;
    api::id::ClientPublicId pending_client;
    encryption::challenge::Challenge challenge;
};

// The proof together with the device's new identity: everything needed to finish.
struct PreparedRecovery {
    // The identity file under the empty passphrase, as the identity worker serialized it.
    encryption::encrypted_payload::EncryptedPayload identity;
    encryption::recovery_key::RecoveryKeyPayload recovery_key;
    api::auth::authentication::ClientAuthentication authentication;
    api::id::ClientPublicId pending_client;
    encryption::challenge::Challenge challenge;
    encryption::recipient::Recipient recipient;
};

enum class RecoveryFailureReason : std::uint32_t {
    ActiveClient,
    Cloud,
    Storage,
    LocalIdentity,
    UnexpectedOutcome,
};

// "active client", "cloud", "storage", "local identity", "unexpected outcome".
std::string to_string(RecoveryFailureReason reason);

// The identity file is written for this client, which the server reported as this snapshot.
struct IdentityDestination {
    effects::storage::files::layout::LocalClientScope scope;
    api::Box<api::client::ClientSnapshot> snapshot;
};

// Where a retry resumes after a failure.
struct RecoveryRetryPoint {
    struct RequestVerification {
        primitives::email::EmailAddress email;
    };
    struct ReturnToLogin {};
    struct GenerateIdentity {
        RecoveryProof proof;
    };
    // The proof may have reached the server: it is sent again unchanged.
    struct VerifyRecovery {
        PreparedRecovery prepared;
    };
    struct FetchClient {
        PreparedRecovery prepared;
    };
    struct StoreIdentity {
        PreparedRecovery prepared;
        IdentityDestination destination;
    };
    struct Restart {};
    struct RestartAfterAcceptance {};
    Variant<RequestVerification, ReturnToLogin, GenerateIdentity, VerifyRecovery, FetchClient,
            StoreIdentity, Restart, RestartAfterAcceptance>
        value;

    // False once the proof was sent and not rejected: the ceremony can only go forward then.
    bool allows_cancel() const;
};

struct RecoveryStage {
    struct RequestingVerification {
        primitives::email::EmailAddress email;
    };
    struct EnteringVerificationCode {
        verify::verify_code::VerifyCodeScreen screen;
    };
    struct VerifyingEmail {
        primitives::email::EmailAddress email;
    };
    struct EnteringRecoveryKey {
        encryption::encrypted_payload::EncryptedPayload challenge;
        forms::forms::text::field::Field key;
        api::auth::authentication::ClientAuthentication authentication;
        api::id::ClientPublicId pending_client;
        RecoveryKeyWarning warning = RecoveryKeyWarning::None;
    };
    struct GeneratingIdentity {
        RecoveryProof proof;
    };
    struct VerifyingRecovery {
        PreparedRecovery prepared;
    };
    struct FetchingClient {
        PreparedRecovery prepared;
    };
    struct StoringIdentity {
        PreparedRecovery prepared;
        IdentityDestination destination;
    };
    struct StoringSecurity {
        encryption::encrypted_payload::EncryptedPayload identity;
        encryption::passphrase::Passphrase passphrase;
        encryption::recovery_key::RecoveryKeyPayload recovery_key;
        std::unique_ptr<store::StoringSecurityContext> storing;
    };
    struct Failed {
        RecoveryRetryPoint retry;
        RecoveryFailureReason reason;
    };
    Variant<RequestingVerification, EnteringVerificationCode, VerifyingEmail, EnteringRecoveryKey,
            GeneratingIdentity, VerifyingRecovery, FetchingClient, StoringIdentity, StoringSecurity,
            Failed>
        value;
};

// "requesting verification", ..., "failed: " followed by the reason.
std::string to_string(const RecoveryStage& stage);

// A new key field: empty, with the core as its source, so the shell clears what it showed.
forms::forms::text::field::Field empty_recovery_key_field();

}  // namespace orvella::model::initialized::authenticating::recovery
