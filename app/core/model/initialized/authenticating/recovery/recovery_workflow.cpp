/*
 * Drives the account recovery as a state machine: update takes the workflow and one event, checks
 * that the event belongs to the current stage, and hands both to the step for that pair. A step
 * returns either a new workflow with a command to run or a completion. Commands send the requests,
 * and their answers come back as events, which keeps the ceremony moving. Failures are a stage
 * too, holding the point from which Retry resumes. Nothing is shared between calls: all that later
 * steps need travels inside the stage.
 */
#include "app/core/model/initialized/authenticating/recovery/recovery_workflow.hpp"

#include <type_traits>
#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/model/initialized/authenticating/recovery/requests.hpp"
#include "app/core/model/initialized/authenticating/recovery/steps.hpp"
#include "app/core/state_machine/route.hpp"

namespace orvella::model::initialized::authenticating::recovery {

using Outcome = RecoveryWorkflow::Outcome;

RecoveryWorkflow::RecoveryWorkflow(RecoveryStage stage) : stage_(std::move(stage)) {}
// A stage can own a unique_ptr, so a workflow can be moved but not copied; each step consumes the
// old one.
RecoveryWorkflow::RecoveryWorkflow(RecoveryWorkflow&& other) noexcept = default;
RecoveryWorkflow& RecoveryWorkflow::operator=(RecoveryWorkflow&& other) noexcept = default;
RecoveryWorkflow::~RecoveryWorkflow() = default;

namespace steps {

// The usual way to enter a stage. It adds a render to whatever command is given, so callers pass
// only their own request, or nothing when the stage just waits for input.
Outcome proceed(RecoveryStage stage, RecoveryCommand command) {
    return RecoveryWorkflow::Outcome::Continuing{
        RecoveryWorkflow(std::move(stage)),
        RecoveryCommand::all(std::move(command), effects::render<RecoveryEvent>())};
}

// A failure does not end the ceremony. It becomes a stage that waits for Retry or Cancel, and the
// retry point carries all that is needed to go on.
Outcome fail(RecoveryRetryPoint retry, RecoveryFailureReason reason) {
    return proceed({RecoveryStage::Failed{std::move(retry), reason}});
}

}  // namespace steps

namespace {

// Hands the workflow back unchanged, with a command that reports the message. A misplaced event
// therefore cannot move the ceremony or lose what it holds.
Outcome ignore(RecoveryWorkflow workflow, const char* message) {
    return Outcome::Continuing{std::move(workflow),
                               state_machine::route::invalid<RecoveryEvent>(message)};
}

Outcome complete(RecoveryCompletion completion) {
    return Outcome::Completing::rendering(std::move(completion));
}

// Re-enters the ceremony where the failure left it.
Outcome retry(RecoveryRetryPoint point, const system::SystemContext& system) {
    using Point = RecoveryRetryPoint;
    // The point is this function's own copy, so the lambda takes the payload by plain reference
    // and can move the proof out of it.
    return orvella::visit(
        [&system](auto& resume) -> Outcome {
            using Resume = std::remove_cvref_t<decltype(resume)>;
            if constexpr (std::is_same_v<Resume, Point::RequestVerification>) {
                // The address is only read here, so the request and the stage each get it intact.
                auto command = request_verification(resume.email, system);
                return steps::proceed({RecoveryStage::RequestingVerification{resume.email}},
                                      std::move(command));
            } else if constexpr (std::is_same_v<Resume, Point::ReturnToLogin>) {
                // There is nothing to repeat here: Retry ends the ceremony just as Cancel would.
                return complete({RecoveryCompletion::Cancelled{}});
            } else if constexpr (std::is_same_v<Resume, Point::GenerateIdentity>) {
                // The proven key is kept and only the identity is made anew.
                return steps::proceed({RecoveryStage::GeneratingIdentity{std::move(resume.proof)}},
                                      generate_identity());
            } else if constexpr (std::is_same_v<Resume, Point::VerifyRecovery>) {
                // The request is built before prepared moves into the stage. Identity, challenge
                // and recipient are those of the first attempt, so a server that already took the
                // proof can answer with a conflict.
                auto command = verify_recovery(resume.prepared, system);
                return steps::proceed(
                    {RecoveryStage::VerifyingRecovery{std::move(resume.prepared)}},
                    std::move(command));
            } else if constexpr (std::is_same_v<Resume, Point::FetchClient>) {
                // The proof was already accepted, so only the fetch is repeated.
                return RecoveryWorkflow::begin_fetching_client(std::move(resume.prepared), system);
            } else if constexpr (std::is_same_v<Resume, Point::StoreIdentity>) {
                // The destination was settled before the failure, so the write is repeated without
                // fetching the client again.
                return steps::store_identity(std::move(resume.prepared),
                                             std::move(resume.destination));
            } else {
                // Covers both Restart and RestartAfterAcceptance. They resume alike and differ in
                // allows_cancel, which is true for the first and false for the second.
                return complete({RecoveryCompletion::Restart{}});
            }
        },
        point.value);
}

// Outside the failure stage the stage type alone decides. The five stages up to making the
// identity say yes; from VerifyingRecovery on the answer is no, because the proof has been sent.
// In the failure stage the retry point decides, since a failure can come from either side of that
// line.
bool accepts_cancel(const RecoveryStage& stage) {
    return orvella::visit(
        [](const auto& current) {
            using Stage = std::remove_cvref_t<decltype(current)>;
            if constexpr (std::is_same_v<Stage, RecoveryStage::Failed>) {
                return current.retry.allows_cancel();
            } else {
                return std::is_same_v<Stage, RecoveryStage::RequestingVerification> ||
                       std::is_same_v<Stage, RecoveryStage::EnteringVerificationCode> ||
                       std::is_same_v<Stage, RecoveryStage::VerifyingEmail> ||
                       std::is_same_v<Stage, RecoveryStage::EnteringRecoveryKey> ||
                       std::is_same_v<Stage, RecoveryStage::GeneratingIdentity>;
            }
        },
        stage.value);
}

// Where each event is taken, and the warning when it arrives anywhere else.
template <class Event>
struct Route;

// The general template has no definition, so an event without its own Route stops the build
// instead of being dropped at run time.
template <>
struct Route<RecoveryEvent::VerificationCode> {
    using Stage = RecoveryStage::EnteringVerificationCode;
    static constexpr auto refusal = "Recover code event outside code-entry stage";
};
template <>
struct Route<RecoveryEvent::RecoveryKey> {
    using Stage = RecoveryStage::EnteringRecoveryKey;
    static constexpr auto refusal = "Recover key edit outside key-entry stage";
};
// Shares its stage with the key edit: both act on the same field, and the step overloads tell them
// apart by event type.
template <>
struct Route<RecoveryEvent::SubmitRecoveryKey> {
    using Stage = RecoveryStage::EnteringRecoveryKey;
    static constexpr auto refusal = "Recover key submit outside key-entry stage";
};
template <>
struct Route<RecoveryEvent::Retry> {
    using Stage = RecoveryStage::Failed;
    static constexpr auto refusal = "Recover retry outside failure stage";
};
// An answer that comes when the stage has already moved on, such as a second one after code entry
// has opened, meets this refusal and does not reopen the screen.
template <>
struct Route<RecoveryEvent::VerificationRequested> {
    using Stage = RecoveryStage::RequestingVerification;
    static constexpr auto refusal = "Recover verification response outside request stage";
};
template <>
struct Route<RecoveryEvent::EmailVerified> {
    using Stage = RecoveryStage::VerifyingEmail;
    static constexpr auto refusal = "Recover email response outside verification stage";
};
// The user can cancel while the identity is being made, and the completion then ends this
// workflow, so the answer has no stage here to act on.
template <>
struct Route<RecoveryEvent::IdentityGenerated> {
    using Stage = RecoveryStage::GeneratingIdentity;
    static constexpr auto refusal = "Recover identity response outside generation stage";
};
template <>
struct Route<RecoveryEvent::RecoveryVerified> {
    using Stage = RecoveryStage::VerifyingRecovery;
    static constexpr auto refusal = "Recover verification response outside verification stage";
};
template <>
struct Route<RecoveryEvent::ClientResponse> {
    using Stage = RecoveryStage::FetchingClient;
    static constexpr auto refusal = "Recover client response outside fetch stage";
};
template <>
struct Route<RecoveryEvent::IdentityStored> {
    using Stage = RecoveryStage::StoringIdentity;
    static constexpr auto refusal = "Recover identity storage response outside storage stage";
};
// Stays in force for as long as the nested storing step runs, so several of its events can pass
// through this route.
template <>
struct Route<RecoveryEvent::Store> {
    using Stage = RecoveryStage::StoringSecurity;
    static constexpr auto refusal = "Recover credential storage event outside storage stage";
};

// The step overloads join routing to the work: they unwrap the event and pass on the system
// context only where the work takes it. This one does, since submitting or resending a code builds
// a request.
Outcome step(RecoveryStage::EnteringVerificationCode stage, RecoveryEvent::VerificationCode event,
             const system::SystemContext& system) {
    return steps::verification_code(std::move(stage), std::move(event.event), system);
}
Outcome step(RecoveryStage::EnteringRecoveryKey stage, RecoveryEvent::RecoveryKey event,
             const system::SystemContext&) {
    return steps::key_edited(std::move(stage), std::move(event.content));
}
// The event is empty and left unnamed; the key comes from the stage's field.
Outcome step(RecoveryStage::EnteringRecoveryKey stage, RecoveryEvent::SubmitRecoveryKey,
             const system::SystemContext&) {
    return steps::key_submitted(std::move(stage));
}
// Only the retry point is used. The failure reason has served its purpose once shown and is
// dropped with the stage.
Outcome step(RecoveryStage::Failed stage, RecoveryEvent::Retry,
             const system::SystemContext& system) {
    return retry(std::move(stage.retry), system);
}
Outcome step(RecoveryStage::RequestingVerification stage,
             RecoveryEvent::VerificationRequested event, const system::SystemContext&) {
    return steps::verification_requested(std::move(stage), std::move(event.response));
}
Outcome step(RecoveryStage::VerifyingEmail stage, RecoveryEvent::EmailVerified event,
             const system::SystemContext&) {
    return steps::email_verified(std::move(stage), std::move(event.response));
}
Outcome step(RecoveryStage::GeneratingIdentity stage, RecoveryEvent::IdentityGenerated event,
             const system::SystemContext& system) {
    return steps::identity_generated(std::move(stage), std::move(event.response), system);
}
// Needs the system context because an accepted proof leads straight to the next request, the
// client fetch.
Outcome step(RecoveryStage::VerifyingRecovery stage, RecoveryEvent::RecoveryVerified event,
             const system::SystemContext& system) {
    return steps::recovery_verified(std::move(stage), std::move(event.response), system);
}
Outcome step(RecoveryStage::FetchingClient stage, RecoveryEvent::ClientResponse event,
             const system::SystemContext& system) {
    return steps::client_fetched(std::move(stage), std::move(event.response), system);
}
Outcome step(RecoveryStage::StoringIdentity stage, RecoveryEvent::IdentityStored event,
             const system::SystemContext&) {
    return steps::identity_stored(std::move(stage), std::move(event.response));
}
// The stage is moved in whole, and with it the ownership of the nested storing context.
Outcome step(RecoveryStage::StoringSecurity stage, RecoveryEvent::Store event,
             const system::SystemContext& system) {
    return steps::credentials_stored(std::move(stage), std::move(event.event), system);
}

}  // namespace

// The request must be built before the address moves into the stage. The first stage is already
// one that waits for an answer, so the caller has to run the returned command for the ceremony to
// go on.
RecoveryWorkflow::Started RecoveryWorkflow::start(primitives::email::EmailAddress email,
                                                  const system::SystemContext& system) {
    auto command =
        RecoveryCommand::all(request_verification(email, system), effects::render<RecoveryEvent>());
    return Started{RecoveryWorkflow({RecoveryStage::RequestingVerification{std::move(email)}}),
                   std::move(command)};
}

// The single way into FetchingClient, shared by an accepted proof and by a retry of a failed
// fetch. The authentication is read from prepared first, because prepared is then moved into the
// stage for the steps that follow.
RecoveryWorkflow::Started RecoveryWorkflow::begin_fetching_client(
    PreparedRecovery prepared, const system::SystemContext& system) {
    auto command = RecoveryCommand::all(get_client(prepared.authentication, system),
                                        effects::render<RecoveryEvent>());
    return Started{RecoveryWorkflow({RecoveryStage::FetchingClient{std::move(prepared)}}),
                   std::move(command)};
}

// Takes the workflow by value: the caller gives it up and continues with the one in the outcome.
// If the outcome is a completion, there is no workflow left to update.
Outcome RecoveryWorkflow::update(RecoveryWorkflow workflow, RecoveryEvent event,
                                 const system::SystemContext& system) {
    return orvella::visit(
        [&workflow, &system](auto& payload) -> Outcome {
            using Event = std::remove_cvref_t<decltype(payload)>;
            if constexpr (std::is_same_v<Event, RecoveryEvent::Cancel>) {
                // Cancel is handled apart from the routes because it belongs to several stages.
                // For example, it completes the ceremony during key entry, but while the client is
                // being fetched it is ignored with a message.
                if (!accepts_cancel(workflow.stage_)) {
                    return ignore(std::move(workflow),
                                  "Recover cannot be cancelled after proof submission");
                }
                return complete({RecoveryCompletion::Cancelled{}});
            } else {
                using Accepted = typename Route<Event>::Stage;
                // Looks for the one stage this event may act on; the result is null when the
                // workflow is in another stage.
                auto* stage = orvella::get_if<Accepted>(&workflow.stage_.value);
                if (stage == nullptr) {
                    return ignore(std::move(workflow), Route<Event>::refusal);
                }
                // The overload is chosen at compile time from the stage and event types, so a
                // Route without a matching step does not build. The stage is moved out of the
                // workflow, which is not used again after this.
                return step(std::move(*stage), std::move(payload), system);
            }
        },
        event.value);
}

}  // namespace orvella::model::initialized::authenticating::recovery
