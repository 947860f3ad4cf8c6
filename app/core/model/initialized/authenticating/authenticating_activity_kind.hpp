// The one sub-state the authenticating activity holds at a time.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/model/initialized/authenticating/earlier_client.hpp"
#include "app/core/model/initialized/authenticating/failure_cause.hpp"
#include "app/core/model/initialized/authenticating/verify/verify_email_screen.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/initialized/security/security_context.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticating {

// Held behind pointers, declared only: a file that names the activity does not parse the
// registration, storing and recovery states; the files that build or read one include it.
namespace registration {
struct RegisterScreen;
}  // namespace registration
namespace store {
class StoringSecurityContext;
struct StoringRequest;
}  // namespace store
namespace recovery {
class RecoveryWorkflow;
}  // namespace recovery

struct AuthenticatingActivityKind {
    // E-mail verification, with the client an earlier session left on the device, if any.
    struct VerifyEmail {
        verify::VerifyEmailScreen screen;
        std::optional<EarlierClient> earlier;
    };
    // The registration the server asked for; the local encrypted context is not carried into it.
    struct Register {
        std::unique_ptr<registration::RegisterScreen> screen;
    };
    // A warm boot: the stored session waits for its cloud.toml.
    struct ReadingCloudFile {
        encrypted::EncryptedContext encrypted;
        effects::storage::files::layout::LocalClientScope scope;
        std::unique_ptr<security::SecurityContext> security;
    };
    // The credentials the server issued are being stored; the request stays for a retry.
    struct Store {
        std::unique_ptr<store::StoringRequest> request;
        std::unique_ptr<store::StoringSecurityContext> storing;
    };
    // Account recovery, keeping the earlier client for a return to e-mail verification.
    struct Recovery {
        std::unique_ptr<recovery::RecoveryWorkflow> workflow;
        std::optional<EarlierClient> earlier;
    };
    // Lasts until the initialized model replaces the activity, until the person tries again,
    // or until the server answers again after the failure found it unreachable: then the e-mail
    // entry starts over with the earlier client kept here. A failed storing keeps its request,
    // and trying again stores it again instead.
    struct UnexpectedFailure {
        std::string message;
        std::optional<EarlierClient> earlier;
        bool offline_seen = false;
        FailureCause cause = FailureCause::Unexplained;
        std::unique_ptr<store::StoringRequest> store_again;
    };
    Variant<VerifyEmail, Register, ReadingCloudFile, Store, Recovery, UnexpectedFailure> value;
};

// "verify email: " and the screen, "register: " and the screen, "reading cloud.toml", "store: "
// and the storing state, "recovery: " and the workflow, or "unexpected failure: " and the message.
std::string to_string(const AuthenticatingActivityKind& kind);

}  // namespace orvella::model::initialized::authenticating
