/*
 * Builds the events a test sends into an open workspace's account workflows by wrapping a value
 * one layer at a time. Each public function makes the innermost event for one field or start; the
 * helpers add the workflow's own alternative and then the ready model's, and `ready` turns that
 * into the root event. Nothing is kept between calls, so the order of events is up to the test.
 */
#include "tests/e2e/workflow_events.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "tests/e2e/root_events.hpp"

namespace orvella::e2e::send {

namespace {

using model::initialized::authenticated::active::ready::ReadyActiveModelEvent;
namespace ready_workflow = model::initialized::authenticated::active::ready::workflow;
using ready_workflow::ReadyWorkflowEvent;
using verify_code_event = model::initialized::authenticating::verify::verify_code::VerifyCodeEvent;

// Every event built here passes through this step, so a change in how the ready model nests its
// workflows is made in one place.
model::Event account_workflow(ReadyWorkflowEvent event) {
    return ready({ReadyActiveModelEvent::Workflow{std::move(event)}});
}

model::Event rotating(ready_workflow::rotate::RotateRecoveryKeyWorkflowEvent event) {
    return account_workflow({ReadyWorkflowEvent::RotateRecoveryKey{std::move(event)}});
}

model::Event changing_passphrase(
    ready_workflow::change_passphrase::ChangePassphraseWorkflowEvent event) {
    return account_workflow({ReadyWorkflowEvent::ChangePassphrase{std::move(event)}});
}

model::Event deleting(ready_workflow::delete_account::DeleteAccountWorkflowEvent event) {
    return account_workflow({ReadyWorkflowEvent::DeleteAccount{std::move(event)}});
}

}  // namespace

Event start_rotate_recovery_key() {
    return account_workflow({ReadyWorkflowEvent::StartRotateRecoveryKey{}});
}

Event start_delete_account() {
    return account_workflow({ReadyWorkflowEvent::StartDeleteAccount{}});
}

Event rotation_code(const std::string& digits) {
    using Rotate = ready_workflow::rotate::RotateRecoveryKeyWorkflowEvent;
    // One layer deeper than the recovery key field: the rotation takes its code through the
    // verify-code event type that belongs to the authenticating model.
    return rotating({Rotate::VerificationCode{{verify_code_event::Code{typed(digits)}}}});
}

Event current_recovery_key(const std::string& text) {
    using Rotate = ready_workflow::rotate::RotateRecoveryKeyWorkflowEvent;
    return rotating({Rotate::CurrentRecoveryKeyChanged{typed(text)}});
}

Event old_passphrase(const std::string& text) {
    using Change = ready_workflow::change_passphrase::ChangePassphraseWorkflowEvent;
    return changing_passphrase({Change::OldPassphrase{typed(text)}});
}

Event new_passphrase(const std::string& text) {
    using Change = ready_workflow::change_passphrase::ChangePassphraseWorkflowEvent;
    return changing_passphrase({Change::NewPassphrase{typed(text)}});
}

Event repeated_passphrase(const std::string& text) {
    using Change = ready_workflow::change_passphrase::ChangePassphraseWorkflowEvent;
    return changing_passphrase({Change::ConfirmPassphrase{typed(text)}});
}

Event lock_passphrase(const std::string& text) {
    using Lock = ready_workflow::lock::LockWorkflowEvent;
    // The lock workflow has no wrapping helper, so its two fields each spell out the full nesting:
    // typed text, lock event, workflow alternative.
    return account_workflow({ReadyWorkflowEvent::Lock{{Lock::Passphrase{typed(text)}}}});
}

Event lock_repeated_passphrase(const std::string& text) {
    using Lock = ready_workflow::lock::LockWorkflowEvent;
    return account_workflow({ReadyWorkflowEvent::Lock{{Lock::ConfirmPassphrase{typed(text)}}}});
}

Event deletion_code(const std::string& digits) {
    using Delete = ready_workflow::delete_account::DeleteAccountWorkflowEvent;
    // Unlike the rotation's code, the typed digits go directly into the deletion's own event, with
    // no verify-code layer between.
    return deleting({Delete::CodeChanged{typed(digits)}});
}

Event deletion_phrase(const std::string& text) {
    using Delete = ready_workflow::delete_account::DeleteAccountWorkflowEvent;
    return deleting({Delete::PhraseChanged{typed(text)}});
}

}  // namespace orvella::e2e::send
