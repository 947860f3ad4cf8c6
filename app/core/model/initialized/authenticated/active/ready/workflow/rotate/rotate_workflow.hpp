// Replacing the account's recovery key from an open workspace: an e-mail code, a challenge that
// only the current recovery key opens, a new key shown to the user, the rotation on the server,
// and then the wait until the workspace is re-keyed to the ring generation that follows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/api/auth/rotate.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/forms/text/field.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/server_context.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/workflow_events.hpp"
#include "app/core/model/initialized/authenticating/registration/recovery_key_screen.hpp"
#include "app/core/model/initialized/authenticating/verify/verify_code_screen.hpp"
#include "app/core/primitives/email.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::rotate {

using RotateCommand = runtime::Command<RotateRecoveryKeyWorkflowEvent>;

// Why the typed current key was refused.
enum class RecoveryKeyWarning : std::uint8_t { InvalidFormat, InvalidKey };

// Which server call failed.
enum class RotationFailure : std::uint8_t { VerificationRequest, EmailVerification, Rotation };

struct RotateRecoveryKeyStage {
    struct RequestingVerification {};
    struct EnteringCode {
        authenticating::verify::verify_code::VerifyCodeScreen screen;
    };
    struct VerifyingEmail {};
    struct EnteringCurrentKey {
        // The server's challenge, encrypted to the current recovery key.
        encryption::encrypted_payload::EncryptedPayload challenge;
        forms::forms::text::field::Field key_field;
        std::optional<RecoveryKeyWarning> key_warning;
    };
    // The new key's secret lives only in the screen, as its text.
    struct ShowingReplacementKey {
        authenticating::registration::recovery_key::RecoveryKeyScreen screen;
        api::auth::rotate::PostAuthRotateRequest request;
    };
    struct Rotating {
        std::optional<api::ring::RingGeneration> refreshed_generation;
        api::auth::rotate::PostAuthRotateRequest request;
    };
    struct WaitingForNewRing {};
    struct Rekeying {
        api::ring::RingGeneration target_generation;
    };
    struct CompletedRotation {};
    struct FailedRotation {
        RotationFailure failure = RotationFailure::VerificationRequest;
        // Present only when the same request may be sent again (same operation identifier).
        std::optional<api::auth::rotate::PostAuthRotateRequest> retry_request;
    };
    Variant<RequestingVerification, EnteringCode, VerifyingEmail, EnteringCurrentKey,
            ShowingReplacementKey, Rotating, WaitingForNewRing, Rekeying, CompletedRotation,
            FailedRotation>
        value;
};

enum class RotateRecoveryKeyTransition : std::uint8_t { Cancelled, Completed };

// "Cancelled" or "Completed".
std::string_view to_string(RotateRecoveryKeyTransition transition);

class RotateRecoveryKeyWorkflow {
  public:
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<RotateRecoveryKeyWorkflow,
                                                              RotateRecoveryKeyWorkflowEvent>;
    using Outcome = state_machine::outcome::dual::Outcome<
        RotateRecoveryKeyWorkflow, RotateRecoveryKeyTransition, RotateRecoveryKeyWorkflowEvent>;

    // Asks the server for an e-mail code; `starting_generation` is the ring the workspace has now.
    static Started start(primitives::email::EmailAddress email,
                         api::ring::RingGeneration starting_generation,
                         const WorkflowServerContext& context);
    static Outcome update(RotateRecoveryKeyWorkflow workflow, RotateRecoveryKeyWorkflowEvent event,
                          const WorkflowServerContext& context);

    const primitives::email::EmailAddress& email() const { return email_; }
    const RotateRecoveryKeyStage& stage() const { return stage_; }
    api::ring::RingGeneration known_ring_generation() const { return known_ring_generation_; }

    RotateRecoveryKeyWorkflow(primitives::email::EmailAddress email, RotateRecoveryKeyStage stage,
                              api::ring::RingGeneration known_ring_generation)
        : email_(std::move(email)),
          stage_(std::move(stage)),
          known_ring_generation_(known_ring_generation) {}

  private:
    friend struct RotateSteps;

    primitives::email::EmailAddress email_;
    RotateRecoveryKeyStage stage_;
    api::ring::RingGeneration known_ring_generation_;
};

// "verification code: submit", "refreshed ring generation 4", ...: what the logs show.
std::string to_string(const RotateRecoveryKeyWorkflowEvent& event);

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::rotate
