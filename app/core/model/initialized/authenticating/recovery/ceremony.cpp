// The steps up to the proof: the verification code, the e-mail verification, the recovery key,
// the new identity and the proof itself.
#include <type_traits>
#include <utility>

#include "app/core/api/client/update.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/encryption/challenge.hpp"
#include "app/core/model/initialized/authenticating/recovery/steps.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticating::recovery::steps {

namespace code = verify::verify_code;

namespace {

using effects::http::types::CloudConflict;
using effects::http::types::CloudError;
using Point = RecoveryRetryPoint;
using Reason = RecoveryFailureReason;

// Used both for a first entry, with EnterEmail, and after a refused code, with WrongCode. The
// screen is started anew from the address and the source alone, so a code typed earlier is not
// carried over.
Outcome enter_code(primitives::email::EmailAddress email, code::VerifyCodeSource source) {
    return proceed({RecoveryStage::EnteringVerificationCode{
        code::VerifyCodeScreen::start(std::move(email), source)}});
}

// The code was submitted: the device proves itself together with the code.
Outcome send_code(primitives::email::EmailAddress email,
                  primitives::verification_code::VerificationCode typed,
                  const system::SystemContext& system, RecoveryCommand screen_command) {
    // The name is checked before anything is sent: if it is refused, no verification request
    // leaves the device.
    auto device_name = api::client::update::DeviceName::try_from(system.device_context.device_name);
    if (!device_name) {
        // The code screen has already finished by now, so its command is joined to the failure
        // here and would be lost otherwise. A retry asks for verification again and so leads back
        // to code entry.
        return fail({Point::RequestVerification{std::move(email)}}, Reason::LocalIdentity)
            .prepend_command(std::move(screen_command));
    }
    // The address is copied into the request because the next stage still needs it; the code and
    // the device name have no further use and are moved.
    auto request =
        verify_email({email, std::move(typed), system.device_id, std::move(device_name).value(),
                      system.device_context.client_details},
                     system);
    // The stage keeps the address so that email_verified can reopen code entry after a wrong code,
    // or offer a new verification request after another failure.
    return proceed({RecoveryStage::VerifyingEmail{std::move(email)}},
                   RecoveryCommand::all(std::move(screen_command), std::move(request)));
}

// True for just one kind of conflict. Any other conflict stays an ordinary cloud failure in
// email_verified. The null test must come first, since the error may hold no conflict to look
// into.
bool is_inactive_client_refusal(const CloudError& error) {
    const auto* conflict = orvella::get_if<CloudError::Conflict>(&error.value);
    return conflict != nullptr &&
           orvella::holds_alternative<CloudConflict::RecoverRequiresInvalidClient>(
               conflict->conflict.value);
}

// The proof did not reach the server, or its answer did not reach us: it may be sent again.
Outcome refuse_key(RecoveryStage::EnteringRecoveryKey stage, RecoveryKeyWarning warning) {
    // Only the field and the warning change. The challenge, the authentication and the pending
    // client stay in the stage, so another key can be tried without a new code or e-mail
    // verification.
    stage.key = empty_recovery_key_field();
    stage.warning = warning;
    return proceed({std::move(stage)});
}

}  // namespace

// A good answer brings no data to use, so the step just chooses where the address goes: into the
// code screen, or into the retry point from which the same request is sent again.
Outcome verification_requested(RecoveryStage::RequestingVerification stage,
                               effects::http::types::EmptyCloudResponse response) {
    if (!response) {
        ORVELLA_LOG_WARN(log_target, "Recover verification request failed",
                         {{"error", effects::http::types::to_string(response.error())}});
        return fail({Point::RequestVerification{std::move(stage.email)}}, Reason::Cloud);
    }
    return enter_code(std::move(stage.email), code::VerifyCodeSource::EnterEmail);
}

// The code screen is a state machine of its own, nested in this stage. Its update gives one of two
// arms: the first keeps the screen open, the second says how it ended, and that is turned into the
// next step of the ceremony.
Outcome verification_code(RecoveryStage::EnteringVerificationCode stage,
                          code::VerifyCodeEvent event, const system::SystemContext& system) {
    // Taken as a copy before the screen is moved into its update, because sending and resending
    // below both need the address.
    auto email = stage.screen.email;
    // Events from the screen's own command are wrapped as VerificationCode events, so that they
    // are routed back to this step.
    auto outcome = code::VerifyCodeScreen::update(std::move(stage.screen), std::move(event))
                       .map_event([](code::VerifyCodeEvent inner) {
                           return RecoveryEvent{RecoveryEvent::VerificationCode{std::move(inner)}};
                       });
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        // Built directly and not through proceed, so no render is added here: the command is just
        // what the screen returned.
        return Outcome::Continuing{
            RecoveryWorkflow({RecoveryStage::EnteringVerificationCode{std::move(kept->state)}}),
            std::move(kept->command)};
    }
    auto& finished = orvella::get<1>(outcome.arm);
    // Each way of ending passes this command on beside its own work, so it is taken out once,
    // before the cases part.
    auto screen_command = std::move(finished.command);
    return orvella::visit(
        [&](auto& transition) -> Outcome {
            using Transition = std::remove_cvref_t<decltype(transition)>;
            if constexpr (std::is_same_v<Transition, code::VerifyCodeTransition::Submit>) {
                return send_code(std::move(email), std::move(transition.code), system,
                                 std::move(screen_command));
            } else if constexpr (std::is_same_v<Transition, code::VerifyCodeTransition::Resend>) {
                // This must be a statement of its own. Inside the call below, the address could
                // already have been moved into the stage when the request read it, since the order
                // of arguments is not fixed.
                auto request = request_verification(email, system);
                return proceed({RecoveryStage::RequestingVerification{std::move(email)}},
                               RecoveryCommand::all(std::move(screen_command), std::move(request)));
            } else {
                // Whatever ending is neither Submit nor Resend cancels the whole ceremony, not
                // just the screen. The render is added by hand because a completion does not pass
                // through proceed.
                return Outcome::Completing{RecoveryCompletion{RecoveryCompletion::Cancelled{}},
                                           RecoveryCommand::all(std::move(screen_command),
                                                                effects::render<RecoveryEvent>())};
            }
        },
        finished.transition.value);
}

// Sorts the answer into four ways on: a wrong code reopens code entry, an active client leads back
// to login, other failures allow a new request, and a pending client moves on to the recovery key.
Outcome email_verified(RecoveryStage::VerifyingEmail stage,
                       effects::http::types::RequestRecoveryCloudResponse response) {
    if (!response) {
        const auto& error = response.error();
        // Tested before the general failure, so a mistyped code costs no failure stage: the user
        // is back at code entry at once, with WrongCode as the screen's source.
        if (orvella::holds_alternative<CloudError::Unauthorized>(error.value)) {
            return enter_code(std::move(stage.email), code::VerifyCodeSource::WrongCode);
        }
        if (is_inactive_client_refusal(error)) {
            ORVELLA_LOG_INFO(log_target,
                             "Recover refused because the current client is already active");
            // Retry from this point sends no request; it completes the ceremony as cancelled.
            return fail({Point::ReturnToLogin{}}, Reason::ActiveClient);
        }
        ORVELLA_LOG_WARN(log_target, "Recover email verification failed",
                         {{"error", effects::http::types::to_string(error)}});
        return fail({Point::RequestVerification{std::move(stage.email)}}, Reason::Cloud);
    }
    auto& reply = response.value();
    // A successful answer is not enough: the client must be reported as pending. With any other
    // state the challenge is left unused and the user can ask for verification again.
    if (reply.client_access_state != api::client::ClientAccessState::Pending) {
        return fail({Point::RequestVerification{std::move(stage.email)}},
                    Reason::UnexpectedOutcome);
    }
    // The address ends here, as the key stage does not hold it. Later steps in this ceremony
    // therefore resume from the proof or restart, and not from the verification request.
    return proceed({RecoveryStage::EnteringRecoveryKey{
        std::move(reply.encrypted_challenge), empty_recovery_key_field(),
        std::move(reply.client_authentication), reply.client_id, RecoveryKeyWarning::None}});
}

// An edit replaces the whole content and clears the last warning. The text is not checked until it
// is submitted.
Outcome key_edited(RecoveryStage::EnteringRecoveryKey stage,
                   forms::forms::text::content::TextContent content) {
    stage.key.set_content(std::move(content));
    stage.warning = RecoveryKeyWarning::None;
    return proceed({std::move(stage)});
}

// Tests the key on the device by opening the challenge with it; a refused key causes no request.
// The checks go from form to content: text, key format, decryption, then the opened bytes. The
// first two give InvalidFormat, the last two InvalidKey.
Outcome key_submitted(RecoveryStage::EnteringRecoveryKey stage) {
    const auto typed = stage.key.resolved_exact_text();
    if (!typed) {
        return refuse_key(std::move(stage), RecoveryKeyWarning::InvalidFormat);
    }
    // The text is copied into a payload of its own, so it outlives the stage, which is moved on
    // below.
    encryption::recovery_key::RecoveryKeyPayload text{std::string(*typed)};
    // The parsed key is wiped when it goes out of scope here.
    const auto key = text.into_recovery_key();
    if (!key) {
        return refuse_key(std::move(stage), RecoveryKeyWarning::InvalidFormat);
    }
    // A well-formed key that belongs to something else is found out here, because it cannot open
    // the challenge.
    const auto opened = key->decrypt(stage.challenge);
    if (!opened) {
        return refuse_key(std::move(stage), RecoveryKeyWarning::InvalidKey);
    }
    auto challenge = encryption::challenge::Challenge::from_bytes(*opened);
    if (!challenge) {
        return refuse_key(std::move(stage), RecoveryKeyWarning::InvalidKey);
    }
    // The proof carries the text form of the key, not the parsed one. It waits in the stage while
    // the identity is made, so a failure there can be retried without typing the key again.
    return proceed(
        {RecoveryStage::GeneratingIdentity{{std::move(text), std::move(stage.authentication),
                                            stage.pending_client, std::move(challenge).value()}}},
        generate_identity());
}

Outcome identity_generated(RecoveryStage::GeneratingIdentity stage,
                           effects::identity::GenerateIdentityResponse response,
                           const system::SystemContext& system) {
    auto* generated =
        orvella::get_if<effects::identity::GenerateIdentityResponse::Generated>(&response.value);
    // An identity that comes with new recovery material is refused as well: the key the user typed
    // stays in use, and PreparedRecovery has no place for a second one.
    if (generated == nullptr || generated->recovery.has_value()) {
        ORVELLA_LOG_WARN(
            log_target,
            "Recover identity generation failed or produced replacement recovery material");
        return fail({Point::GenerateIdentity{std::move(stage.proof)}}, Reason::LocalIdentity);
    }
    // The recipient is checked while the proof is still whole. Were the proof's parts moved out
    // first, the retry point below would receive an emptied one.
    auto recipient = generated->recipient.into_recipient();
    if (!recipient) {
        return fail({Point::GenerateIdentity{std::move(stage.proof)}}, Reason::LocalIdentity);
    }
    auto& proof = stage.proof;
    PreparedRecovery prepared{std::move(generated->identity),
                              std::move(proof.recovery_key),
                              std::move(proof.authentication),
                              proof.pending_client,
                              proof.challenge,
                              std::move(recipient).value()};
    // Built while prepared still holds its values; the next line moves it into the stage, which
    // keeps it for a resend.
    auto request = verify_recovery(prepared, system);
    return proceed({RecoveryStage::VerifyingRecovery{std::move(prepared)}}, std::move(request));
}

Outcome recovery_verified(RecoveryStage::VerifyingRecovery stage,
                          effects::http::types::VerifyRecoveryCloudResponse response,
                          const system::SystemContext& system) {
    // A conflict means the server already holds this proof: a retried proof counts as accepted.
    if (response || orvella::holds_alternative<CloudError::Conflict>(response.error().value)) {
        return RecoveryWorkflow::begin_fetching_client(std::move(stage.prepared), system);
    }
    const auto error = effects::http::types::to_string(response.error());
    // A transient error leaves open whether the proof arrived, so the same one is kept. For
    // example, the server accepts it but the answer is lost: Retry sends it again, the server
    // reports a conflict, and the branch above goes on to fetch the client.
    if (effects::http::types::is_transient(response.error())) {
        ORVELLA_LOG_WARN(log_target,
                         "Recover verification transport failed; retaining proof for retry",
                         {{"error", error}});
        return fail({Point::VerifyRecovery{std::move(stage.prepared)}}, Reason::Cloud);
    }
    ORVELLA_LOG_WARN(log_target, "Recover proof was rejected; restarting the ceremony",
                     {{"error", error}});
    // The rejected proof is dropped. Retry from here completes with Restart, and cancelling is
    // allowed again.
    return fail({Point::Restart{}}, Reason::Cloud);
}

}  // namespace orvella::model::initialized::authenticating::recovery::steps
