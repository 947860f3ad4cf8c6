// The ready model's account workflow slot: starting, dismissing and routing events to the one
// open workflow, and what each workflow's end does to the ready model.
#include "app/core/effects/request.hpp"
#include "app/core/model/initialized/authenticated/active/ready/ready_active_model.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticated::active::ready {

namespace {

// Shared by the log calls in this file, so refusals and replacements of a workflow appear under
// one target.
constexpr auto dispatch_log_target = "model::initialized::authenticated::active::ready";

using workflow::ReadyWorkflow;
using workflow::ReadyWorkflowEvent;
using Command = ReadyActiveModel::Command;
using Updated = ReadyActiveModel::Updated;

// Also serves as the mapping function for commands that already carry a ReadyWorkflowEvent, as the
// admit and rotate helpers return them; a workflow's own event type needs lift_case first.
ReadyActiveModelEvent lift_workflow(ReadyWorkflowEvent event) {
    return {ReadyActiveModelEvent::Workflow{std::move(event)}};
}

// Wraps a workflow's own event into its case of the workflow event, then into the ready event.
template <class Case>
auto lift_case() {
    // With Case = E::Lock, an event of the lock workflow becomes E::Lock around it, then
    // ReadyActiveModelEvent::Workflow around that. The tag is what lets route_workflow_event find
    // the right branch when the answer to a command comes back.
    return [](auto event) { return lift_workflow({Case{std::move(event)}}); };
}

// An empty transition means the ready model itself goes on; a filled one, as after a lock or an
// account deletion, tells the caller to leave it.
Updated stay(Command command) {
    return {std::move(command), std::nullopt};
}

// For changes to the slot that no workflow command would draw, such as a dismissal. Plain stay
// adds no render, so there the screen depends on what the workflow's own command holds.
Updated stay_rendering(Command command) {
    command.append(effects::render<ReadyActiveModelEvent>());
    return stay(std::move(command));
}

// Refusals return before the slot is touched: an open workflow keeps its state, nothing is sent
// and no render is asked for.
Updated refuse_warn(std::string_view message) {
    ORVELLA_LOG_WARN(dispatch_log_target, std::string(message));
    return stay(Command::done());
}

// Same result as refuse_warn, but logged as an error: used where the event contradicts what should
// already hold, such as a lock start without an unlocked identity.
Updated refuse_error(std::string_view message) {
    ORVELLA_LOG_ERROR(dispatch_log_target, std::string(message));
    return stay(Command::done());
}

// Feeds the guard that protects a running recovery-key rotation. A new start event has to be
// listed here too, or it would pass that guard and could replace the rotation.
bool is_start(const ReadyWorkflowEvent& event) {
    return orvella::holds_alternative<ReadyWorkflowEvent::StartLock>(event.value) ||
           orvella::holds_alternative<ReadyWorkflowEvent::StartChangePassphrase>(event.value) ||
           orvella::holds_alternative<ReadyWorkflowEvent::StartDeleteAccount>(event.value) ||
           orvella::holds_alternative<ReadyWorkflowEvent::StartRotateRecoveryKey>(event.value);
}

// False for an empty slot as well, so a false answer does not mean that another workflow is open.
template <class Kind>
bool holds(const std::optional<ReadyWorkflow>& slot) {
    return slot && orvella::holds_alternative<Kind>(slot->value);
}

// A workflow's lifted outcome: kept, the workflow stays open with its new state; finished, the
// slot closes and `finish` turns the finished workflow's transition into the ready model's.
template <class Lifted, class Open, class Finish>
Updated keep_or_finish(Lifted lifted, Open& open, std::optional<ReadyWorkflow>& slot,
                       Finish&& finish) {
    // The workflow was moved out of the slot for its update, so the new state must be written back
    // here; otherwise the slot would hold a moved-from workflow.
    if (auto* kept = orvella::get_if<0>(&lifted.arm)) {
        open.workflow = std::move(kept->state);
        return stay(std::move(kept->command));
    }
    // This refers into `lifted`, the function's own copy, and so survives the reset of the slot.
    // `open` does not: it points into the slot and must not be used after the reset.
    auto& finished = orvella::get<1>(lifted.arm);
    slot.reset();
    // The slot is already empty when `finish` runs, so `finish` decides just two things: the
    // command and whether the ready model ends.
    return std::forward<Finish>(finish)(finished);
}

}  // namespace

// Built afresh from the context for each call, so a changed token or base URL is picked up by the
// next update. Cookie authentication is the default and a client token, when present, replaces it
// with a bearer.
workflow::WorkflowServerContext ReadyActiveModel::server_context(const ReadyContext& context) {
    using api::auth::authentication::ClientAuthentication;
    ClientAuthentication authentication{ClientAuthentication::Cookie{}};
    if (context.security.client_token) {
        authentication = {ClientAuthentication::Bearer{*context.security.client_token}};
    }
    return {context.scope.environment,
            effects::environment::ApiBaseUrl::from_text(context.api_base_url),
            std::move(authentication)};
}

// First stop for workflow events. Start, dismiss and retry are settled here because they concern
// the slot as a whole; events that belong to one workflow go on to route_workflow_event. `facts`
// is read for a recovery-key rotation alone and may be empty for the other events.
Updated ReadyActiveModel::update_workflow_with_lock_context(
    ReadyWorkflowEvent event, const ReadyContext& context,
    std::optional<ActiveAccountFacts> facts) {
    // A rotation cannot be replaced, not even by a second rotation start. With the refusal in the
    // Dismiss branch, this leaves its end to the rotation's own outcome or to the rekey check in
    // finish_rekey_workflows.
    if (holds<ReadyWorkflow::RotateRecoveryKey>(workflow_) && is_start(event)) {
        ORVELLA_LOG_WARN(dispatch_log_target, "cannot replace an in-progress recovery-key rotation",
                         {{"event", workflow::to_string(event)}});
        return stay(Command::done());
    }
    using E = ReadyWorkflowEvent;
    auto& value = event.value;
    return orvella::visit(
        Overloaded{
            [&](const E::StartLock&) -> Updated {
                // A second start would throw away the progress of the open lock workflow. Another
                // open workflow does not block the start: it is replaced by the emplace below, and
                // late events for it are then dropped in route_workflow_event.
                if (holds<ReadyWorkflow::Lock>(workflow_)) {
                    return refuse_warn(
                        "start lock received while lock workflow is active; ignoring");
                }
                // Checked before the slot is written, so a refused start leaves the workflow that
                // was open in place.
                auto secrets = context.encrypted.unlocked_secrets();
                if (!secrets) {
                    return refuse_error("start lock received without an unlocked identity");
                }
                // A passphrase that is present but empty counts as not configured; the workflow
                // learns this through the flag.
                const bool configured = !context.encrypted.passphrase()->is_empty();
                auto started = workflow::lock::LockWorkflow::start(context.scope,
                                                                   std::move(*secrets), configured);
                workflow_.emplace(ReadyWorkflow{ReadyWorkflow::Lock{std::move(started.state)}});
                // The mapping tags the workflow's answers as E::Lock. Without it they could not be
                // routed back to this workflow.
                return stay(std::move(started.command).map(lift_case<E::Lock>()));
            },
            [&](const E::StartChangePassphrase&) -> Updated {
                if (holds<ReadyWorkflow::ChangePassphrase>(workflow_)) {
                    return refuse_warn(
                        "start change passphrase received while workflow is active; ignoring");
                }
                auto secrets = context.encrypted.unlocked_secrets();
                if (!secrets) {
                    return refuse_error(
                        "start change passphrase received without unlocked identity");
                }
                auto started = workflow::change_passphrase::ChangePassphraseWorkflow::start(
                    context.scope, *secrets);
                // Starting gives nothing when no passphrase is configured. The slot has not been
                // written yet, so whatever was open stays open.
                if (!started) {
                    return refuse_warn("change passphrase requires a configured passphrase");
                }
                workflow_.emplace(
                    ReadyWorkflow{ReadyWorkflow::ChangePassphrase{std::move(started->state)}});
                return stay(std::move(started->command).map(lift_case<E::ChangePassphrase>()));
            },
            [&](const E::StartDeleteAccount&) -> Updated {
                // Deletion may replace even a lock or passphrase workflow, which a dismissal may
                // not close; a rotation was already ruled out above. A repeated start begins the
                // deletion anew.
                if (workflow_) {
                    ORVELLA_LOG_INFO(dispatch_log_target,
                                     "starting account deletion, replacing active ready workflow");
                }
                workflow_.emplace(ReadyWorkflow{ReadyWorkflow::DeleteAccount{
                    workflow::delete_account::DeleteAccountWorkflow::start()}});
                // Starting a deletion yields a state but no command, so the render has to be added
                // here for the new workflow to be shown.
                return stay_rendering(Command::done());
            },
            [&](const E::StartRotateRecoveryKey&) -> Updated {
                // The rotation needs the account's email and current ring generation. Without them
                // it is refused before anything is replaced.
                if (!facts) {
                    return refuse_warn(
                        "start recovery-key rotation received without active account facts");
                }
                if (workflow_) {
                    ORVELLA_LOG_INFO(
                        dispatch_log_target,
                        "starting recovery-key rotation, replacing active ready workflow");
                }
                auto started = workflow::rotate::RotateRecoveryKeyWorkflow::start(
                    std::move(facts->email), facts->ring_generation, server_context(context));
                workflow_.emplace(
                    ReadyWorkflow{ReadyWorkflow::RotateRecoveryKey{std::move(started.state)}});
                return stay(std::move(started.command).map(lift_case<E::RotateRecoveryKey>()));
            },
            [&](const E::Dismiss&) -> Updated {
                // These three end through their own events, so that a general close cannot drop
                // them halfway. An open admit or delete workflow is closed below; with an empty
                // slot the reset does nothing and a render still follows.
                if (holds<ReadyWorkflow::ChangePassphrase>(workflow_) ||
                    holds<ReadyWorkflow::Lock>(workflow_) ||
                    holds<ReadyWorkflow::RotateRecoveryKey>(workflow_)) {
                    return refuse_warn("generic dismiss cannot close a protected ready workflow");
                }
                workflow_.reset();
                return stay_rendering(Command::done());
            },
            [&](const E::Retry&) -> Updated {
                // No branch of the retry changes anything: the tests merely pick the log message.
                // A workflow that can be retried gets that through its own event type.
                if (holds<ReadyWorkflow::ChangePassphrase>(workflow_) ||
                    holds<ReadyWorkflow::Lock>(workflow_)) {
                    return refuse_warn(
                        "generic retry cannot drive a passphrase workflow; dropping");
                }
                if (holds<ReadyWorkflow::RotateRecoveryKey>(workflow_)) {
                    return refuse_warn(
                        "generic retry cannot drive recovery-key rotation; use its typed event");
                }
                return refuse_warn("retry event outside a retryable ready workflow; dropping");
            },
            [&](OneOf<E::Admit, E::ChangePassphrase, E::DeleteAccount, E::Lock,
                      E::RotateRecoveryKey> auto&) -> Updated {
                // The visited case lives inside `event`, which is moved on whole, so the case must
                // not be read here after the move.
                return route_workflow_event(std::move(event), context);
            },
        },
        value);
}

// Hands an event to the open workflow if the two are of the same kind, and drops it otherwise.
// Late answers for a workflow that was dismissed or replaced end up here, so a mismatch is a
// warning and not an error.
Updated ReadyActiveModel::route_workflow_event(ReadyWorkflowEvent event,
                                               const ReadyContext& context) {
    using E = ReadyWorkflowEvent;
    auto& value = event.value;
    return orvella::visit(
        Overloaded{
            [](OneOf<E::StartLock, E::StartChangePassphrase, E::StartDeleteAccount,
                     E::StartRotateRecoveryKey, E::Dismiss, E::Retry> auto&) -> Updated {
                // Answered before the event is routed to the open workflow.
                return refuse_error("ready workflow control event routed to an open workflow");
            },
            [&](E::Admit& admit) -> Updated {
                // Null both for an empty slot and for a workflow of another kind; the pointer
                // refers into the slot and is valid until the slot is reset or replaced.
                auto* open =
                    workflow_ ? orvella::get_if<ReadyWorkflow::Admit>(&workflow_->value) : nullptr;
                if (open == nullptr) {
                    return refuse_warn(
                        "admit workflow event with no active admit workflow; dropping");
                }
                auto outcome = workflow::admit::AdmitClientsWorkflow::update(
                    std::move(open->workflow), std::move(admit.event), server_context(context));
                // The helper receives the slot itself, because the update has moved the workflow
                // out of it and the outcome decides what the slot holds next.
                return stay(workflow::apply_admit_workflow_outcome(std::move(outcome), workflow_)
                                .map(lift_workflow));
            },
            [&](E::ChangePassphrase& change) -> Updated {
                auto* open =
                    workflow_ ? orvella::get_if<ReadyWorkflow::ChangePassphrase>(&workflow_->value)
                              : nullptr;
                if (open == nullptr) {
                    return refuse_warn(
                        workflow_
                            ? "change passphrase event received for another workflow; dropping"
                            : "change passphrase event without active workflow; dropping");
                }
                auto outcome = workflow::change_passphrase::ChangePassphraseWorkflow::update(
                    std::move(open->workflow), std::move(change.event));
                // `*open` is the inside of `workflow_`: a kept outcome writes through the first, a
                // finished one resets the second.
                return keep_or_finish(
                    std::move(outcome).map_event(lift_case<E::ChangePassphrase>()), *open,
                    workflow_, [this](auto& finished) {
                        // The new encrypted context is left in a member instead of being returned
                        // as a transition, so the ready model goes on here. A workflow that ends
                        // without one leaves the member as it was.
                        if (finished.transition) {
                            encrypted_context_update_ = std::move(finished.transition);
                        }
                        return stay_rendering(std::move(finished.command));
                    });
            },
            [&](E::DeleteAccount& deletion) -> Updated {
                auto* open = workflow_
                                 ? orvella::get_if<ReadyWorkflow::DeleteAccount>(&workflow_->value)
                                 : nullptr;
                if (open == nullptr) {
                    return refuse_warn(
                        workflow_ ? "delete account event received for another workflow; dropping"
                                  : "delete account event without active workflow; dropping");
                }
                auto outcome = workflow::delete_account::DeleteAccountWorkflow::update(
                    std::move(open->workflow), std::move(deletion.event), server_context(context));
                return keep_or_finish(
                    std::move(outcome).map_event(lift_case<E::DeleteAccount>()), *open, workflow_,
                    [](auto& finished) -> Updated {
                        // Deleted is the one result that ends the ready model. After another end
                        // the slot is closed and the ready screen is drawn again.
                        if (finished.transition ==
                            workflow::delete_account::DeleteAccountTransition::Deleted) {
                            return {std::move(finished.command),
                                    ReadyTransition{ReadyTransition::AccountDeleted{}}};
                        }
                        return stay_rendering(std::move(finished.command));
                    });
            },
            [&](E::Lock& lock) -> Updated {
                auto* open =
                    workflow_ ? orvella::get_if<ReadyWorkflow::Lock>(&workflow_->value) : nullptr;
                if (open == nullptr) {
                    return refuse_warn(
                        workflow_
                            ? "lock workflow event received for another ready workflow; dropping"
                            : "lock workflow event with no active lock workflow; dropping");
                }
                auto outcome = workflow::lock::LockWorkflow::update(std::move(open->workflow),
                                                                    std::move(lock.event));
                return keep_or_finish(std::move(outcome).map_event(lift_case<E::Lock>()), *open,
                                      workflow_, [](auto& finished) -> Updated {
                                          // A transition means that locking went through, and its
                                          // content travels on in ReadyTransition::Locked. Without
                                          // one the workflow ended unlocked and the ready model
                                          // stays.
                                          if (finished.transition) {
                                              return {std::move(finished.command),
                                                      ReadyTransition{ReadyTransition::Locked{
                                                          std::move(*finished.transition)}}};
                                          }
                                          return stay_rendering(std::move(finished.command));
                                      });
            },
            [&](E::RotateRecoveryKey& rotate) -> Updated {
                auto* open =
                    workflow_ ? orvella::get_if<ReadyWorkflow::RotateRecoveryKey>(&workflow_->value)
                              : nullptr;
                if (open == nullptr) {
                    return refuse_warn(
                        workflow_ ? "rotate event received for another ready workflow; dropping"
                                  : "rotate event without active recovery-key rotation; dropping");
                }
                auto outcome = workflow::rotate::RotateRecoveryKeyWorkflow::update(
                    std::move(open->workflow), std::move(rotate.event), server_context(context));
                // As with admit, the helper settles the slot from the outcome; the rotation
                // therefore does not pass through keep_or_finish and yields no ready transition.
                return stay(
                    workflow::apply_rotate_recovery_key_outcome(std::move(outcome), workflow_)
                        .map(lift_workflow));
            },
        },
        value);
}

// Lets an admit or rotate workflow that waits for a rekey finish once the workspace is synced. It
// is driven by the sync state and not by an event, so it takes no event and returns just a
// command.
Command ReadyActiveModel::finish_rekey_workflows(const ReadyContext& context) {
    // Read once, so that both helpers judge the same sync state.
    const bool synced =
        conductor_.sync_status() == workspace_sync::conductor::WorkspaceConductorSyncStatus::Synced;
    const auto server = server_context(context);
    auto command =
        workflow::finish_admit_rekey_if_synced(workflow_, synced, server).map(lift_workflow);
    // Runs on the slot as the admit helper left it. The rotation also gets the workspace's current
    // ring generation, which the admit helper does not need.
    command.append(
        workflow::finish_rotate_rekey_if_synced(
            workflow_, synced, conductor_.workspace_sync().workspace_ring_generation(), server)
            .map(lift_workflow));
    return command;
}

}  // namespace orvella::model::initialized::authenticated::active::ready
