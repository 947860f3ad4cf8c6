/*
 * Runs the change of a recovery key as a state machine: update takes the workflow by value, passes
 * the event to one step of RotateSteps, and gets back either the workflow with a command or the
 * transition that ends it. The path goes from an email code, through opening a challenge with the
 * current key, to showing the replacement key, sending the rotation, and waiting for a newer ring
 * and its re-key. Server answers return as events and are accepted only in the stage that waits
 * for them. Client snapshots may come at any stage and are measured against
 * known_ring_generation_.
 */
#include "app/core/model/initialized/authenticated/active/ready/workflow/rotate/rotate_workflow.hpp"

#include <algorithm>
#include <span>
#include <type_traits>
#include <utility>

#include "app/core/effects/asset/command.hpp"
#include "app/core/effects/http/auth_requests.hpp"
#include "app/core/effects/render.hpp"
#include "app/core/encryption/challenge.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/encryption/secret_bytes.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::rotate {

namespace {

constexpr auto rotate_log_target =
    "model::initialized::authenticated::active::ready::workflow::rotate";

using Event = RotateRecoveryKeyWorkflowEvent;
using Outcome = RotateRecoveryKeyWorkflow::Outcome;
using Stage = RotateRecoveryKeyStage;
using Transition = RotateRecoveryKeyTransition;
using api::auth::rotate::PostAuthRotateRequest;
using effects::http::types::CloudError;
namespace verify_code = authenticating::verify::verify_code;
namespace key_screen = authenticating::registration::recovery_key;
namespace rotate_requests = effects::http::command::rotate;

// Success and failure both come back inside VerificationRequested, so verification_requested
// decides what a failed call means. The caller has to put the workflow in RequestingVerification
// along with this command, or the answer is refused.
RotateCommand request_verification(const WorkflowServerContext& context) {
    return rotate_requests::request_verification<Event>(
        context.environment, context.api_base_url, context.authentication,
        [](effects::http::types::EmptyCloudResponse response) {
            return Event{Event::VerificationRequested{std::move(response)}};
        });
}

// Takes the request by reference because the caller keeps it in the Rotating stage, from where a
// transient failure can carry it on to a retry.
RotateCommand send_rotation(const PostAuthRotateRequest& request,
                            const WorkflowServerContext& context) {
    return rotate_requests::rotate<Event>(
        context.environment, context.api_base_url, context.authentication, request,
        [](effects::http::types::EmptyCloudResponse response) {
            return Event{Event::RotationCompleted{std::move(response)}};
        });
}

RotateCommand render() {
    return effects::render<Event>();
}

forms::forms::text::field::Field empty_key_field() {
    return forms::forms::text::field::Field(forms::forms::text::field::FieldKind::ExactText);
}

// A failure that says nothing about whether the server applied the rotation.
}  // namespace

// The steps need the workflow's private parts; they live here so the header stays short.
struct RotateSteps {
    using Workflow = RotateRecoveryKeyWorkflow;

    // Leaves the stage as it is. The command may be done() when there is nothing to do or draw.
    static Outcome stay(Workflow workflow, RotateCommand command) {
        return Outcome::Continuing{std::move(workflow), std::move(command)};
    }

    // The assignment destroys the old stage, so a caller first moves out whatever it still needs
    // from it, as replacement_key does with the request.
    static Outcome move_to(Workflow workflow, Stage stage, RotateCommand command) {
        workflow.stage_ = std::move(stage);
        return stay(std::move(workflow), std::move(command));
    }

    // An event that does not fit the stage changes nothing and yields an invalid-event command. A
    // second VerificationRequested that arrives while the code is being typed, for example, leaves
    // the code screen alone.
    static Outcome refuse(Workflow workflow, const char* text) {
        return stay(std::move(workflow), state_machine::route::invalid<Event>(text));
    }

    // The workflow is not part of the result, so its remaining state is dropped here and the fold
    // empties the slot.
    static Outcome finish(Transition transition, RotateCommand command) {
        return Outcome::Completing{transition, std::move(command)};
    }

    // Whether a request is passed decides what the user can do next. With one, retry sends it
    // again and cancel is refused; without one, retry starts over with a new email code and cancel
    // is allowed.
    static Outcome failed(Workflow workflow, RotationFailure failure,
                          std::optional<PostAuthRotateRequest> retry_request = std::nullopt) {
        return move_to(std::move(workflow),
                       {Stage::FailedRotation{failure, std::move(retry_request)}}, render());
    }

    // Always starts a new code screen; the source tells it whether this is a first entry or
    // follows a wrong code.
    static Outcome enter_code(Workflow workflow, verify_code::VerifyCodeSource source) {
        auto screen = verify_code::VerifyCodeScreen::start(workflow.email_, source);
        return move_to(std::move(workflow), {Stage::EnteringCode{std::move(screen)}}, render());
    }

    static Outcome verification_code(Workflow workflow, verify_code::VerifyCodeEvent event,
                                     const WorkflowServerContext& context) {
        auto* entering = orvella::get_if<Stage::EnteringCode>(&workflow.stage_.value);
        if (entering == nullptr) {
            return refuse(std::move(workflow), "verification-code event outside code-entry stage");
        }
        // The screen is moved out of the stage, which is not usable until it is replaced. Every
        // way out below either sets a new stage or ends the workflow.
        auto outcome =
            verify_code::VerifyCodeScreen::update(std::move(entering->screen), std::move(event))
                .map_event([](verify_code::VerifyCodeEvent inner) {
                    return Event{Event::VerificationCode{std::move(inner)}};
                });
        // Arm 0 means the code screen goes on, arm 1 that it is done and says why in its
        // transition.
        if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
            return move_to(std::move(workflow), {Stage::EnteringCode{std::move(kept->state)}},
                           std::move(kept->command));
        }
        auto& done = orvella::get<1>(outcome.arm);
        auto screen_command = std::move(done.command);
        if (auto* submit = orvella::get_if<verify_code::VerifyCodeTransition::Submit>(
                &done.transition.value)) {
            // The answer to this call is accepted only in VerifyingEmail, so the request and the
            // change of stage leave together. The screen's last command is passed on too, or its
            // effect would be lost.
            auto request = rotate_requests::verify_email<Event>(
                context.environment, context.api_base_url, context.authentication,
                {std::move(submit->code)},
                [](effects::http::types::RequestRotateChallengeCloudResponse response) {
                    return Event{Event::EmailVerified{std::move(response)}};
                });
            return move_to(
                std::move(workflow), {Stage::VerifyingEmail{}},
                RotateCommand::all(std::move(screen_command), std::move(request), render()));
        }
        // Goes back to the stage that start uses, so the answer takes the same way through
        // verification_requested and opens a new code screen.
        if (orvella::holds_alternative<verify_code::VerifyCodeTransition::Resend>(
                done.transition.value)) {
            return move_to(std::move(workflow), {Stage::RequestingVerification{}},
                           RotateCommand::all(std::move(screen_command),
                                              request_verification(context), render()));
        }
        // What is left is leaving the screen. Nothing has been submitted in this stage, so the
        // workflow can end without the check that cancel makes.
        return finish(Transition::Cancelled,
                      RotateCommand::all(std::move(screen_command), render()));
    }

    static Outcome verification_requested(Workflow workflow,
                                          const effects::http::types::EmptyCloudResponse& result) {
        if (!orvella::holds_alternative<Stage::RequestingVerification>(workflow.stage_.value)) {
            return refuse(std::move(workflow), "verification response outside request stage");
        }
        if (!result) {
            ORVELLA_LOG_WARN(rotate_log_target, "recovery-key rotation verification request failed",
                             {{"error", effects::http::types::to_string(result.error())}});
            // No request is attached, since no rotation exists yet, so a retry asks for a new
            // verification.
            return failed(std::move(workflow), RotationFailure::VerificationRequest);
        }
        return enter_code(std::move(workflow), verify_code::VerifyCodeSource::EnterEmail);
    }

    static Outcome email_verified(
        Workflow workflow, effects::http::types::RequestRotateChallengeCloudResponse result) {
        if (!orvella::holds_alternative<Stage::VerifyingEmail>(workflow.stage_.value)) {
            return refuse(std::move(workflow), "verify-email response outside verification stage");
        }
        // The challenge is stored still encrypted. It is opened only when the user submits the
        // current key, which may take several attempts.
        if (result) {
            return move_to(std::move(workflow),
                           {Stage::EnteringCurrentKey{std::move(result->encrypted_challenge),
                                                      empty_key_field(), std::nullopt}},
                           render());
        }
        // The server's answer to a wrong code: back to the code, with the warning.
        if (orvella::holds_alternative<CloudError::Unauthorized>(result.error().value)) {
            return enter_code(std::move(workflow), verify_code::VerifyCodeSource::WrongCode);
        }
        ORVELLA_LOG_WARN(rotate_log_target, "recovery-key rotation email verification failed",
                         {{"error", effects::http::types::to_string(result.error())}});
        // Errors other than a refused code end in the failed stage, from which a retry begins
        // again at the verification request.
        return failed(std::move(workflow), RotationFailure::EmailVerification);
    }

    static Outcome key_changed(Workflow workflow,
                               forms::forms::text::content::TextContent content) {
        auto* entering = orvella::get_if<Stage::EnteringCurrentKey>(&workflow.stage_.value);
        if (entering == nullptr) {
            return refuse(std::move(workflow), "recovery-key edit outside current-key stage");
        }
        entering->key_field.set_content(std::move(content));
        // The warning was about the former text, so the first edit takes it away.
        entering->key_warning.reset();
        return stay(std::move(workflow), render());
    }

    // The typed key and the challenge are kept, so the user can mend a slip and try again
    // without a call.
    static Outcome refuse_key(Workflow workflow, RecoveryKeyWarning warning) {
        // Uses get without a check, so it may be called only in EnteringCurrentKey, as
        // key_submitted makes sure.
        auto& entering = orvella::get<Stage::EnteringCurrentKey>(workflow.stage_.value);
        entering.key_warning = warning;
        return stay(std::move(workflow), render());
    }

    // Checks the current key on the device by opening the server's challenge with it, then
    // prepares the replacement. Text that is not a key gives InvalidFormat, while a well-formed
    // key that does not open the challenge gives InvalidKey. Nothing is sent to the server here.
    static Outcome key_submitted(Workflow workflow) {
        auto* entering = orvella::get_if<Stage::EnteringCurrentKey>(&workflow.stage_.value);
        if (entering == nullptr) {
            return refuse(std::move(workflow), "recovery-key submit outside current-key stage");
        }
        const auto typed = entering->key_field.resolved_exact_text();
        if (!typed) {
            return refuse_key(std::move(workflow), RecoveryKeyWarning::InvalidFormat);
        }
        // Declared outside the block because the parsed challenge has to outlive the key and the
        // plaintext; it goes into the request below.
        std::optional<encryption::challenge::Challenge> challenge;
        {
            // The current key and the opened challenge are wiped when this block ends.
            const encryption::recovery_key::RecoveryKeyPayload text{std::string(*typed)};
            const auto current = text.into_recovery_key();
            if (!current) {
                return refuse_key(std::move(workflow), RecoveryKeyWarning::InvalidFormat);
            }
            auto opened = current->decrypt(entering->challenge);
            if (!opened) {
                return refuse_key(std::move(workflow), RecoveryKeyWarning::InvalidKey);
            }
            // The opened bytes are handed to SecretBytes at once, so they are covered by the wipe
            // at the end of the block on the failure path as well.
            const auto plaintext = encryption::SecretBytes::adopt(std::move(opened).value());
            auto parsed = encryption::challenge::Challenge::from_bytes(plaintext.span());
            // Bytes that decrypt but do not parse as a challenge are reported like a wrong key.
            if (!parsed) {
                return refuse_key(std::move(workflow), RecoveryKeyWarning::InvalidKey);
            }
            challenge = std::move(parsed).value();
        }
        const auto replacement = encryption::recovery_key::RecoveryKey::generate();
        // The operation id is made once and stays in the request. A retry after a transient
        // failure sends the stored request, so it repeats the same id, challenge and recipient
        // instead of starting a second rotation.
        auto operation_id = api::id::RecoveryKeyRotationOperationId::generate();
        // Only the recipient derived from the new key goes into the request. The key's own text
        // goes to the screen that shows it to the user.
        PostAuthRotateRequest request{operation_id, std::move(*challenge),
                                      replacement.to_recipient()};
        const encryption::recovery_key::RecoveryKeyPayload replacement_text(replacement);
        const auto& key_text = replacement_text.text();
        auto started = key_screen::RecoveryKeyScreen::start(encryption::SecretBytes(
            std::span(reinterpret_cast<const std::uint8_t*>(key_text.data()), key_text.size())));
        auto command = std::move(started.command).map([](key_screen::RecoveryKeyEvent inner) {
            return Event{Event::ReplacementRecoveryKey{std::move(inner)}};
        });
        // The finished request waits in the stage beside the screen. It is sent when that screen
        // completes, so the user has been shown the new key before the server can switch to it.
        return move_to(std::move(workflow),
                       {Stage::ShowingReplacementKey{std::move(started.state), std::move(request)}},
                       std::move(command));
    }

    static Outcome replacement_key(Workflow workflow, key_screen::RecoveryKeyEvent event,
                                   const WorkflowServerContext& context) {
        auto* showing = orvella::get_if<Stage::ShowingReplacementKey>(&workflow.stage_.value);
        if (showing == nullptr) {
            return refuse(std::move(workflow),
                          "replacement-key event outside replacement-key stage");
        }
        auto outcome =
            key_screen::RecoveryKeyScreen::update(std::move(showing->screen), std::move(event))
                .map_event([](key_screen::RecoveryKeyEvent inner) {
                    return Event{Event::ReplacementRecoveryKey{std::move(inner)}};
                });
        if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
            // The screen is put back into the same stage, instead of building a new one, so that
            // the waiting request stays with it. The screen's own command is passed on with no
            // added render.
            showing->screen = std::move(kept->state);
            return stay(std::move(workflow), std::move(kept->command));
        }
        auto& done = orvella::get<1>(outcome.arm);
        // The request is taken out before move_to replaces the stage, and the send command is
        // built before the request is moved into Rotating, because afterwards it would be empty.
        auto request = std::move(showing->request);
        auto send = send_rotation(request, context);
        return move_to(std::move(workflow), {Stage::Rotating{std::nullopt, std::move(request)}},
                       RotateCommand::all(std::move(done.command), std::move(send), render()));
    }

    // The response says that the rotation was applied but not which ring came of it; that number
    // comes from a client snapshot, which may arrive before or after the response.
    static Outcome rotation_completed(Workflow workflow,
                                      const effects::http::types::EmptyCloudResponse& result) {
        auto* rotating = orvella::get_if<Stage::Rotating>(&workflow.stage_.value);
        if (rotating == nullptr) {
            return refuse(std::move(workflow), "rotation response outside rotating stage");
        }
        if (result) {
            // The snapshot came first, and refreshed noted its generation in the stage, so the
            // wait for a new ring can be skipped. If Rotating holds 6, the next stage is Rekeying
            // with target 6.
            if (rotating->refreshed_generation) {
                const auto target = *rotating->refreshed_generation;
                return move_to(std::move(workflow), {Stage::Rekeying{target}}, render());
            }
            // No newer ring has been seen yet; refreshed leaves this stage when one is.
            return move_to(std::move(workflow), {Stage::WaitingForNewRing{}}, render());
        }
        ORVELLA_LOG_WARN(rotate_log_target, "recovery-key rotation failed",
                         {{"error", effects::http::types::to_string(result.error())}});
        std::optional<PostAuthRotateRequest> retry;
        // After a transient error the server may or may not have applied the rotation, so the
        // request is kept to be sent again. Any other error drops it, which makes cancel possible
        // and lets a retry start over with a new code.
        if (effects::http::types::is_transient(result.error())) {
            retry = std::move(rotating->request);
        }
        return failed(std::move(workflow), RotationFailure::Rotation, std::move(retry));
    }

    // A newer ring generation seen in a client snapshot; never renders.
    static Outcome refreshed(Workflow workflow, api::ring::RingGeneration generation) {
        // Only a generation above the known one counts. With 4 known, a snapshot at 4 or 3 changes
        // nothing.
        if (generation <= workflow.known_ring_generation_) {
            return stay(std::move(workflow), RotateCommand::done());
        }
        auto& stage = workflow.stage_.value;
        // The response is still out, so the generation is only noted. Snapshots may repeat or come
        // out of order, and the highest is kept: 5, then 6, then 5 leaves 6.
        if (auto* rotating = orvella::get_if<Stage::Rotating>(&stage)) {
            rotating->refreshed_generation =
                std::max(rotating->refreshed_generation.value_or(generation), generation);
        } else if (orvella::holds_alternative<Stage::WaitingForNewRing>(stage)) {
            // The server has already confirmed the rotation, so the newer ring is the one to wait
            // for.
            workflow.stage_ = {Stage::Rekeying{generation}};
        } else if (auto* rekeying = orvella::get_if<Stage::Rekeying>(&stage)) {
            // The target only rises. If 6 is awaited and 7 appears, the workflow completes at 7.
            rekeying->target_generation = std::max(rekeying->target_generation, generation);
        } else if (auto* failure = orvella::get_if<Stage::FailedRotation>(&stage)) {
            // A kept request means the outcome was unknown. A newer ring is taken as the sign that
            // the rotation went through, so the workflow goes on to the re-key without a retry.
            if (failure->retry_request) {
                workflow.stage_ = {Stage::Rekeying{generation}};
            } else {
                workflow.known_ring_generation_ = generation;
            }
        } else if (!orvella::holds_alternative<Stage::CompletedRotation>(stage)) {
            // Before the submission a newer ring has another cause, so it becomes the new
            // baseline. Starting at 4, a snapshot at 5 during code entry means that only 6 or more
            // counts later. Once the rotation is sent the baseline stays put, so a generation
            // noted in Rotating and lost with a transient failure still counts when the next
            // snapshot repeats it.
            workflow.known_ring_generation_ = generation;
        }
        return stay(std::move(workflow), RotateCommand::done());
    }

    // finish_rotate_rekey_if_synced sends this event with the workspace's ring generation once the
    // conductor is synced.
    static Outcome rekeyed(Workflow workflow, api::ring::RingGeneration generation) {
        const auto* rekeying = orvella::get_if<Stage::Rekeying>(&workflow.stage_.value);
        if (rekeying == nullptr) {
            return refuse(std::move(workflow), "rekey completion outside rekey stage");
        }
        // The target is compared here as well, so an event below it leaves the workflow waiting
        // instead of completing early. With target 6, Rekeyed at 5 changes nothing and 6
        // completes.
        if (generation < rekeying->target_generation) {
            return stay(std::move(workflow), RotateCommand::done());
        }
        // The workflow stays in the slot to show the result, and ends only when the user
        // acknowledges it.
        return move_to(std::move(workflow), {Stage::CompletedRotation{}}, render());
    }

    static Outcome acknowledge(Workflow workflow) {
        if (!orvella::holds_alternative<Stage::CompletedRotation>(workflow.stage_.value)) {
            return refuse(std::move(workflow), "acknowledge outside completed rotation stage");
        }
        // The asset worker's identity, opened before the keys changed, goes with the rotation:
        // the next picture opens it again from what the device now holds.
        auto forget =
            effects::asset::command::forget_identity<Event>([] { return RotateCommand::done(); });
        return finish(Transition::Completed, RotateCommand::all(std::move(forget), render()));
    }

    // Once the new key may have reached the server the rotation can only go forward.
    static bool submitted(const Stage& stage) {
        // A failed stage counts as submitted only if it kept its request, that is, after a
        // transient rotation error. A failed email check or a rejected rotation can still be
        // cancelled.
        if (const auto* failure = orvella::get_if<Stage::FailedRotation>(&stage.value)) {
            return failure->retry_request.has_value();
        }
        return orvella::holds_alternative<Stage::Rotating>(stage.value) ||
               orvella::holds_alternative<Stage::WaitingForNewRing>(stage.value) ||
               orvella::holds_alternative<Stage::Rekeying>(stage.value) ||
               orvella::holds_alternative<Stage::CompletedRotation>(stage.value);
    }

    // Works in every stage before the submission, including those that wait for a server answer.
    // Once the workflow is gone, the slot no longer holds a stage for such an answer.
    static Outcome cancel(Workflow workflow) {
        if (submitted(workflow.stage_)) {
            return refuse(std::move(workflow),
                          "cannot cancel after recovery-key rotation submission");
        }
        return finish(Transition::Cancelled, render());
    }

    static Outcome retry(Workflow workflow, const WorkflowServerContext& context) {
        auto* failure = orvella::get_if<Stage::FailedRotation>(&workflow.stage_.value);
        if (failure == nullptr) {
            return refuse(std::move(workflow), "retry outside failed rotation stage");
        }
        if (failure->retry_request) {
            // Moved out of the failed stage before that stage is replaced, then read for the send
            // command before it moves into Rotating.
            auto request = std::move(*failure->retry_request);
            auto send = send_rotation(request, context);
            // The noted generation starts empty, and a snapshot fills it again if it arrives
            // before the new response.
            return move_to(std::move(workflow), {Stage::Rotating{std::nullopt, std::move(request)}},
                           RotateCommand::all(std::move(send), render()));
        }
        // Without a kept request nothing from the earlier attempt is reused: the user goes through
        // a new code, the current key and a new replacement key.
        return move_to(std::move(workflow), {Stage::RequestingVerification{}},
                       RotateCommand::all(request_verification(context), render()));
    }
};

std::string_view to_string(RotateRecoveryKeyTransition transition) {
    return transition == Transition::Cancelled ? "Cancelled" : "Completed";
}

// The starting generation becomes the baseline for later snapshots, so it has to be the ring the
// client holds now. If it were too low, a snapshot of the current ring would pass for the result
// of the rotation.
RotateRecoveryKeyWorkflow::Started RotateRecoveryKeyWorkflow::start(
    primitives::email::EmailAddress email, api::ring::RingGeneration starting_generation,
    const WorkflowServerContext& context) {
    ORVELLA_LOG_INFO(rotate_log_target, "starting recovery-key rotation email verification",
                     {{"starting_ring_generation", starting_generation.value()}});
    return Started{RotateRecoveryKeyWorkflow(std::move(email), {Stage::RequestingVerification{}},
                                             starting_generation),
                   RotateCommand::all(request_verification(context), render())};
}

Outcome RotateRecoveryKeyWorkflow::update(RotateRecoveryKeyWorkflow workflow,
                                          RotateRecoveryKeyWorkflowEvent event,
                                          const WorkflowServerContext& context) {
    // The event is visited as a mutable value so that an arm can move its payload into the step.
    // Exactly one arm runs, so the workflow captured by reference is moved only once.
    return orvella::visit(
        Overloaded{
            [&](Event::VerificationCode& payload) -> Outcome {
                return RotateSteps::verification_code(std::move(workflow), std::move(payload.event),
                                                      context);
            },
            [&](Event::CurrentRecoveryKeyChanged& payload) -> Outcome {
                return RotateSteps::key_changed(std::move(workflow), std::move(payload.content));
            },
            [&](Event::SubmitCurrentRecoveryKey&) -> Outcome {
                return RotateSteps::key_submitted(std::move(workflow));
            },
            [&](Event::ReplacementRecoveryKey& payload) -> Outcome {
                return RotateSteps::replacement_key(std::move(workflow), std::move(payload.event),
                                                    context);
            },
            [&](Event::Retry&) -> Outcome {
                return RotateSteps::retry(std::move(workflow), context);
            },
            [&](Event::Cancel&) -> Outcome { return RotateSteps::cancel(std::move(workflow)); },
            [&](Event::Acknowledge&) -> Outcome {
                return RotateSteps::acknowledge(std::move(workflow));
            },
            [&](Event::VerificationRequested& payload) -> Outcome {
                return RotateSteps::verification_requested(std::move(workflow), payload.response);
            },
            [&](Event::EmailVerified& payload) -> Outcome {
                return RotateSteps::email_verified(std::move(workflow),
                                                   std::move(payload.response));
            },
            [&](Event::RotationCompleted& payload) -> Outcome {
                return RotateSteps::rotation_completed(std::move(workflow), payload.response);
            },
            [&](Event::Refreshed& payload) -> Outcome {
                // Accepted in every stage, unlike the server answers, since snapshots arrive
                // whatever the user is doing.
                return RotateSteps::refreshed(std::move(workflow), payload.generation);
            },
            [&](Event::Rekeyed& payload) -> Outcome {
                return RotateSteps::rekeyed(std::move(workflow), payload.generation);
            },
        },
        event.value);
}

// These texts end up in log records. The edit and submit arms name only the action and leave out
// the typed key, and the server answers are named without their content. Ring generations are
// written out, as they show how far the re-key has come.
std::string to_string(const RotateRecoveryKeyWorkflowEvent& event) {
    return orvella::visit(
        Overloaded{
            [](const Event::VerificationCode& payload) -> std::string {
                return "verification code: " + std::string(verify_code::to_string(payload.event));
            },
            [](const Event::CurrentRecoveryKeyChanged&) -> std::string {
                return "current recovery key changed";
            },
            [](const Event::SubmitCurrentRecoveryKey&) -> std::string {
                return "submit current recovery key";
            },
            [](const Event::ReplacementRecoveryKey& payload) -> std::string {
                return "replacement recovery key: " + key_screen::to_string(payload.event);
            },
            [](const Event::Retry&) -> std::string { return "retry"; },
            [](const Event::Cancel&) -> std::string { return "cancel"; },
            [](const Event::Acknowledge&) -> std::string { return "acknowledge"; },
            [](const Event::VerificationRequested&) -> std::string {
                return "verification requested";
            },
            [](const Event::EmailVerified&) -> std::string { return "email verified"; },
            [](const Event::RotationCompleted&) -> std::string { return "rotation completed"; },
            [](const Event::Refreshed& payload) -> std::string {
                return "refreshed ring generation " + api::number::to_string(payload.generation);
            },
            [](const Event::Rekeyed& payload) -> std::string {
                return "rekeyed ring generation " + api::number::to_string(payload.generation);
            },
        },
        event.value);
}

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::rotate
