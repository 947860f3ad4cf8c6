// The lock and the passphrase change commit by checkpoints in the same way: the operation moves
// between the in-progress stage and the failed stage together with the checkpoint it stands at,
// an answer counts only at the checkpoint that asked for it, and a retry repeats exactly the step
// that failed.
//
// `Steps` is the workflow's own steps type, derived from this one, and gives:
//   static auto& stage(Workflow&);                      the workflow's stage value
//   static void enter_form(Workflow&);                  back to the form, operation gone
//   static Failed failed(Operation, std::string message, Recovery, Checkpoint);
//   static runtime::Command<Event> command_for(const Workflow&, Checkpoint);
//   static void enter_wrong_passphrase(Workflow&);      back to the form, saying so
//   static void keep_rewrapped(Operation&, EncryptedPayload identity);
//   static constexpr const char* log_target, *failure_log_message, *unopened_identity_message;
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "app/core/effects/identity/response.hpp"
#include "app/core/effects/render.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/checkpoints/answer_failure.hpp"
#include "app/core/runtime/command.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::checkpoints {

template <class Steps, class Workflow, class Event, class InProgress, class Failed>
struct CheckpointSteps {
    using Outcome = typename Workflow::Outcome;
    using Command = runtime::Command<Event>;
    using Operation = decltype(InProgress::operation);
    using Checkpoint = decltype(InProgress::checkpoint);
    using Recovery = decltype(Failed::recovery);

    static Command render() { return effects::render<Event>(); }

    static Outcome stay(Workflow workflow, Command command) {
        return typename Outcome::Continuing{std::move(workflow), std::move(command)};
    }

    // The event does not belong here: unchanged, rendered, nothing logged.
    static Outcome ignored(Workflow workflow) { return stay(std::move(workflow), render()); }

    // Takes the operation out of the stage, if it holds one; the stage is the form again.
    static std::optional<Operation> take_operation(Workflow& workflow) {
        std::optional<Operation> operation;
        auto& stage = Steps::stage(workflow);
        if (auto* running = orvella::get_if<InProgress>(&stage.value)) {
            operation = std::move(running->operation);
        } else if (auto* failed = orvella::get_if<Failed>(&stage.value)) {
            operation = std::move(failed->operation);
        }
        if (operation) {
            Steps::enter_form(workflow);
        }
        return operation;
    }

    static Outcome continue_at(Workflow workflow, Checkpoint checkpoint) {
        auto operation = take_operation(workflow);
        if (!operation) {
            return ignored(std::move(workflow));
        }
        Steps::stage(workflow) = {InProgress{std::move(*operation), checkpoint}};
        auto command = Steps::command_for(workflow, checkpoint);
        return stay(std::move(workflow), std::move(command));
    }

    static Outcome fail(Workflow workflow, Checkpoint checkpoint, Recovery recovery,
                        std::string message) {
        auto operation = take_operation(workflow);
        if (!operation) {
            return ignored(std::move(workflow));
        }
        ORVELLA_LOG_WARN(
            Steps::log_target, Steps::failure_log_message,
            {{"checkpoint", to_string(checkpoint)}, {"recovery", to_string(recovery)}});
        Steps::stage(workflow) = {
            Steps::failed(std::move(*operation), std::move(message), recovery, checkpoint)};
        return stay(std::move(workflow), render());
    }

    // The operation of the in-progress stage at `checkpoint`, or none when the answer arrives
    // elsewhere.
    static Operation* at(Workflow& workflow, Checkpoint checkpoint) {
        auto* running = orvella::get_if<InProgress>(&Steps::stage(workflow).value);
        return running != nullptr && running->checkpoint == checkpoint ? &running->operation
                                                                       : nullptr;
    }

    // An answer at `checkpoint` that either failed, stopping with `recovery`, or lets the
    // operation go on to `next`.
    template <class Response>
    static Outcome stored(Workflow workflow, const Response& response, Checkpoint checkpoint,
                          Checkpoint next, Recovery recovery) {
        if (at(workflow, checkpoint) == nullptr) {
            return ignored(std::move(workflow));
        }
        if (auto message = answer_failure(response)) {
            return fail(std::move(workflow), checkpoint, recovery, std::move(*message));
        }
        return continue_at(std::move(workflow), next);
    }

    // The passphrase check at `checkpoint`: a valid one goes on to `next`, a wrong one is the form
    // again saying so, a failed check stops with `recovery`.
    static Outcome validated(Workflow workflow,
                             const effects::identity::ValidateIdentityResponse& response,
                             Checkpoint checkpoint, Checkpoint next, Recovery recovery) {
        using Answer = effects::identity::ValidateIdentityResponse;
        if (at(workflow, checkpoint) == nullptr) {
            return ignored(std::move(workflow));
        }
        return orvella::visit(Overloaded{
                                  [&](const Answer::Valid&) -> Outcome {
                                      return continue_at(std::move(workflow), next);
                                  },
                                  [&](const Answer::WrongPassphrase&) -> Outcome {
                                      Steps::enter_wrong_passphrase(workflow);
                                      return stay(std::move(workflow), render());
                                  },
                                  [&](const Answer::Failed& failed) -> Outcome {
                                      return fail(std::move(workflow), checkpoint, recovery,
                                                  failed.message);
                                  },
                              },
                              response.value);
    }

    // The identity protected by the new passphrase: kept by the operation, then written as the
    // pending identity; a failure stops with `recovery`, nothing written yet.
    static Outcome rewrapped(Workflow workflow, effects::identity::RewrapIdentityResponse response,
                             Recovery recovery) {
        using Answer = effects::identity::RewrapIdentityResponse;
        auto* operation = at(workflow, Checkpoint::RewrapIdentity);
        if (operation == nullptr) {
            return ignored(std::move(workflow));
        }
        return orvella::visit(Overloaded{
                                  [&](Answer::Rewrapped& done) -> Outcome {
                                      Steps::keep_rewrapped(*operation, std::move(done.identity));
                                      return continue_at(std::move(workflow),
                                                         Checkpoint::WritePending);
                                  },
                                  [&](Answer::WrongPassphrase&) -> Outcome {
                                      return fail(std::move(workflow), Checkpoint::RewrapIdentity,
                                                  recovery, Steps::unopened_identity_message);
                                  },
                                  [&](Answer::Failed& failed) -> Outcome {
                                      return fail(std::move(workflow), Checkpoint::RewrapIdentity,
                                                  recovery, std::move(failed.message));
                                  },
                              },
                              response.value);
    }

    // The answers of the re-protection both workflows run, for their update's visit: the rewrapped
    // identity and the pending identity file written (stopped with `before_commit` on failure,
    // else on to `after_pending`) and promoted, the retry, and the cancel's removal of the pending
    // file, which arrives after the workflow is gone.
    static auto reprotection_answers(Workflow& workflow, Checkpoint after_pending,
                                     Recovery before_commit) {
        return Overloaded{
            [&workflow, before_commit](typename Event::IdentityRewrapped& payload) -> Outcome {
                return rewrapped(std::move(workflow), std::move(payload.response), before_commit);
            },
            [&workflow, after_pending,
             before_commit](typename Event::PendingWritten& payload) -> Outcome {
                return stored(std::move(workflow), payload.response, Checkpoint::WritePending,
                              after_pending, before_commit);
            },
            [&workflow](typename Event::PendingPromoted& payload) -> Outcome {
                return Steps::promoted(std::move(workflow), payload.response);
            },
            [&workflow](typename Event::Retry&) -> Outcome { return retry(std::move(workflow)); },
            [&workflow](typename Event::CancelledPendingRemoved&) -> Outcome {
                return ignored(std::move(workflow));
            },
        };
    }

    static Outcome retry(Workflow workflow) {
        const auto* failed = orvella::get_if<Failed>(&Steps::stage(workflow).value);
        if (failed == nullptr) {
            return ignored(std::move(workflow));
        }
        const auto checkpoint = failed->checkpoint;
        return continue_at(std::move(workflow), checkpoint);
    }
};

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::checkpoints
