/*
 * Connects the single workflow slot to the admission and recovery-key rotation workflows. A
 * workflow's update gives an outcome, and the matching apply function folds it into the slot's
 * next content and a command whose events are wrapped as ReadyWorkflowEvent. The two finish
 * functions run the same path from outside: they look into the slot, take a workflow that waits
 * for a re-key out of it, feed it Rekeyed and hand the outcome to the apply function. The slot is
 * always passed by reference and is the only state shared here.
 */
#include "app/core/model/initialized/authenticated/active/ready/workflow/ready_workflow.hpp"

#include <string>
#include <utility>

#include "app/core/effects/render.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow {

namespace {

constexpr auto slot_log_target = "model::initialized::authenticated::active::ready::workflow";

}  // namespace

// The other four workflows have no such wait, so with any of them open the answer is false.
bool ReadyWorkflow::is_waiting_for_refresh() const {
    const auto* admission = orvella::get_if<Admit>(&value);
    return admission != nullptr && admission->workflow.is_waiting_for_refresh();
}

ReadyWorkflowCommand apply_admit_workflow_outcome(admit::AdmitClientsWorkflow::Outcome outcome,
                                                  ReadyWorkflowSlot& slot) {
    // The fold consumes the outcome and gives two results at once: the slot's next content from
    // the lambda that ran, and the command that came with the outcome.
    auto [workflow, command] = std::move(outcome).fold(
        [](admit::AdmitClientsWorkflow kept) {
            return ReadyWorkflowSlot(ReadyWorkflow{ReadyWorkflow::Admit{std::move(kept)}});
        },
        [](admit::AdmitCompletion) {
            ORVELLA_LOG_INFO(slot_log_target, "admit workflow completed, clearing workflow slot");
            return ReadyWorkflowSlot();
        });
    slot = std::move(workflow);
    // The workflow's command speaks its own event type. Wrapping each event in Admit lets the
    // answer find its way back to this workflow.
    auto lifted = std::move(command).map([](admit::AdmitClientsWorkflowEvent event) {
        return ReadyWorkflowEvent{ReadyWorkflowEvent::Admit{std::move(event)}};
    });
    // The sheet draws the admission from the slot: each step (approving, the next client, the
    // completion) and its end show only on a render, or the sheet stays on a request that is gone.
    lifted.append(effects::render<ReadyWorkflowEvent>());
    return lifted;
}

ReadyWorkflowCommand apply_rotate_recovery_key_outcome(
    rotate::RotateRecoveryKeyWorkflow::Outcome outcome, ReadyWorkflowSlot& slot) {
    // Read before the fold, because the fold moves the outcome away.
    const bool completed = !outcome.is_continuing();
    auto [workflow, command] = std::move(outcome).fold(
        [](rotate::RotateRecoveryKeyWorkflow kept) {
            return ReadyWorkflowSlot(
                ReadyWorkflow{ReadyWorkflow::RotateRecoveryKey{std::move(kept)}});
        },
        [](rotate::RotateRecoveryKeyTransition transition) {
            ORVELLA_LOG_INFO(slot_log_target, "recovery-key rotation workflow completed",
                             {{"transition", rotate::to_string(transition)}});
            return ReadyWorkflowSlot();
        });
    slot = std::move(workflow);
    auto lifted = std::move(command).map([](rotate::RotateRecoveryKeyWorkflowEvent event) {
        return ReadyWorkflowEvent{ReadyWorkflowEvent::RotateRecoveryKey{std::move(event)}};
    });
    // A rotation that goes on brings its own render where a step needs one, and a step such as a
    // ring refresh deliberately brings none. Only the emptied slot gets a render added here.
    if (completed) {
        lifted.append(effects::render<ReadyWorkflowEvent>());
    }
    return lifted;
}

ReadyWorkflowCommand finish_admit_rekey_if_synced(ReadyWorkflowSlot& slot, bool conductor_synced,
                                                  const WorkflowServerContext& context) {
    // The slot is an optional, so it is tested before it is dereferenced below.
    if (!conductor_synced || !slot) {
        return ReadyWorkflowCommand::done();
    }
    // Another workflow, or an admission in another stage, is left untouched in the slot, so this
    // can be called on any conductor status.
    auto* admission = orvella::get_if<ReadyWorkflow::Admit>(&slot->value);
    if (admission == nullptr ||
        !orvella::holds_alternative<admit::AdmitStage::Rekeying>(admission->workflow.stage.value)) {
        return ReadyWorkflowCommand::done();
    }
    // The workflow is moved out before the reset, since the reset destroys what the pointer refers
    // to. The apply function then fills the slot again if the admission continues.
    auto workflow = std::move(admission->workflow);
    slot.reset();
    return apply_admit_workflow_outcome(
        admit::AdmitClientsWorkflow::update(
            std::move(workflow),
            admit::AdmitClientsWorkflowEvent{admit::AdmitClientsWorkflowEvent::Rekeyed{}}, context),
        slot);
}

ReadyWorkflowCommand finish_rotate_rekey_if_synced(ReadyWorkflowSlot& slot, bool conductor_synced,
                                                   api::ring::RingGeneration workspace_ring,
                                                   const WorkflowServerContext& context) {
    if (!conductor_synced || !slot) {
        return ReadyWorkflowCommand::done();
    }
    auto* rotation = orvella::get_if<ReadyWorkflow::RotateRecoveryKey>(&slot->value);
    if (rotation == nullptr) {
        return ReadyWorkflowCommand::done();
    }
    // This pointer reaches into the stage inside the slot, so it is used up before the workflow is
    // moved out below.
    const auto* rekeying = orvella::get_if<rotate::RotateRecoveryKeyStage::Rekeying>(
        &rotation->workflow.stage().value);
    // Being synced is not enough, as the conductor may be synced to an older ring. With target
    // generation 6, a workspace ring at 5 leaves the slot as it is, and 6 or 7 sends Rekeyed with
    // that number.
    if (rekeying == nullptr || workspace_ring < rekeying->target_generation) {
        return ReadyWorkflowCommand::done();
    }
    auto workflow = std::move(rotation->workflow);
    slot.reset();
    return apply_rotate_recovery_key_outcome(
        rotate::RotateRecoveryKeyWorkflow::update(
            std::move(workflow),
            rotate::RotateRecoveryKeyWorkflowEvent{
                rotate::RotateRecoveryKeyWorkflowEvent::Rekeyed{workspace_ring}},
            context),
        slot);
}

std::string to_string(const ReadyWorkflowEvent& event) {
    using E = ReadyWorkflowEvent;
    // The unqualified to_string is looked up by the inner event's type, so each workflow's own
    // text is used. A rotation event holding Retry becomes "rotate recovery key (retry)".
    const auto labelled = [](std::string_view label, const auto& inner) {
        return std::string(label) + " (" + std::string(to_string(inner)) + ")";
    };
    // There is no catch-all arm, so a new event alternative needs its own arm here.
    return orvella::visit(
        orvella::Overloaded{
            [](const E::StartLock&) -> std::string { return "start lock"; },
            [](const E::StartChangePassphrase&) -> std::string {
                return "start change passphrase";
            },
            [](const E::StartDeleteAccount&) -> std::string { return "start delete account"; },
            [](const E::StartRotateRecoveryKey&) -> std::string {
                return "start recovery-key rotation";
            },
            [](const E::Dismiss&) -> std::string { return "dismiss workflow"; },
            [](const E::Retry&) -> std::string { return "retry workflow"; },
            [&](const E::Admit& e) { return labelled("admit", e.event); },
            [&](const E::ChangePassphrase& e) { return labelled("change passphrase", e.event); },
            [&](const E::DeleteAccount& e) { return labelled("delete account", e.event); },
            [&](const E::Lock& e) { return labelled("lock", e.event); },
            [&](const E::RotateRecoveryKey& e) {
                return labelled("rotate recovery key", e.event);
            }},
        event.value);
}

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow
