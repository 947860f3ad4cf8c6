/*
 * Turns the current stage of the lock workflow into what the sheet draws: a heading, one stage
 * body and, depending on the stage, a retry and a dismiss command. The public function at the end
 * picks the stage; for the passphrase stage it calls the form helper, which builds the inputs, the
 * error line and the submit command from one and the same form. Commands carry their lock event
 * already wrapped as a root event. No state is kept between calls: the view is built anew from the
 * workflow and the locale.
 */
#include "app/core/view/authenticated/active/ready/workflow/lock/lock.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/lock/lock_workflow.hpp"
#include "app/core/strings/security_strings/catalog.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workflow/masked_input.hpp"

namespace orvella::view::authenticated::active::ready::workflow::lock {

namespace {

namespace lock_model = model::initialized::authenticated::active::ready::workflow;
using components::command::Command;
using components::command::CommandAction;
using lock_model::lock::LockWorkflowEvent;

// Copies the translation into a string of its own, because the view model fields that receive it
// are std::string values that must outlast the call.
std::string lock_text(std::string_view key, localization::Locale locale) {
    return std::string(security_strings::catalog::translate(key, localization::as_ref(locale)));
}

// Wraps the event from the inside out: the lock event goes into the Lock case of
// ReadyWorkflowEvent, and workflow_root_event takes it from there. Callers name only the innermost
// event.
Command lock_command(std::string_view label_key, localization::Locale locale, CommandAction action,
                     LockWorkflowEvent event, bool enabled) {
    return {lock_text(label_key, locale), std::nullopt, action,
            workflow_root_event(lock_model::ReadyWorkflowEvent{
                lock_model::ReadyWorkflowEvent::Lock{std::move(event)}}),
            enabled};
}

// Empty in, empty out: without an error the form has no error line at all, not an empty one.
std::optional<std::string> lock_form_error(
    std::optional<lock_model::lock::LockPassphraseFormError> error, localization::Locale locale) {
    if (!error) {
        return std::nullopt;
    }
    switch (*error) {
        case lock_model::lock::LockPassphraseFormError::Required:
            return lock_text("active.lock.required", locale);
        case lock_model::lock::LockPassphraseFormError::Mismatch:
            return lock_text("active.lock.mismatch", locale);
        case lock_model::lock::LockPassphraseFormError::WrongPassphrase:
            return lock_text("active.lock.wrong_passphrase", locale);
    }
    // Reached only by a value outside the named errors, since each case above returns.
    return std::nullopt;
}

// Lock stays unavailable while the confirmation differs, so no submit would report it: the line
// says why for as long as it holds, a confirmation cut short included.
bool confirmation_differs(const lock_model::lock::LockPassphraseForm& form) {
    // Without a second input there is nothing to compare.
    if (!form.confirmation) {
        return false;
    }
    const auto& typed = form.confirmation->content().value;
    // An untouched confirmation is not reported, although can_lock still refuses it. With the
    // passphrase "abcd", a confirmation of "" gives no line, "abc" gives the mismatch line, and
    // "abcd" gives none.
    return !typed.empty() && typed != form.passphrase.content().value;
}

// The confirmation, when there is one, must repeat the passphrase byte for byte.
bool can_lock(const lock_model::lock::LockPassphraseForm& form) {
    // When the form has no confirmation, can_submit alone decides.
    return form.can_submit() && (!form.confirmation || form.confirmation->content().value ==
                                                           form.passphrase.content().value);
}

// `configured` only chooses the wording. Whether the second input appears depends on
// form.confirmation, so the two must agree for the message to fit the inputs.
LockPassphraseViewModel lock_form_view(const lock_model::lock::LockPassphraseForm& form,
                                       bool configured, localization::Locale locale) {
    std::optional<components::text::TextInputViewModel> confirmation;
    if (form.confirmation) {
        confirmation = masked_input(lock_text("active.lock.confirmation", locale),
                                    form.confirmation->content());
    }
    // An error stored in the form wins over the live comparison: with WrongPassphrase stored and a
    // differing confirmation, the line speaks of the wrong passphrase. The mismatch is worked out
    // here only while the form holds no error.
    return {
        lock_text(configured ? "active.lock.configured_message" : "active.lock.first_message",
                  locale),
        masked_input(
            lock_text(configured ? "active.lock.passphrase" : "active.lock.new_passphrase", locale),
            form.passphrase.content()),
        std::move(confirmation),
        lock_form_error(form.error ? form.error
                        : confirmation_differs(form)
                            ? std::optional(lock_model::lock::LockPassphraseFormError::Mismatch)
                            : std::nullopt,
                        locale),
        lock_command("active.lock.submit", locale, CommandAction::SubmitPassphrase,
                     LockWorkflowEvent{LockWorkflowEvent::SubmitPassphrase{}}, can_lock(form))};
}

// Shared by the form and by the early failure, so both ways out send the same event. It is enabled
// whatever the inputs hold.
Command return_without_locking(localization::Locale locale) {
    return lock_command("active.lock.dismiss", locale, CommandAction::ReturnWithoutLocking,
                        LockWorkflowEvent{LockWorkflowEvent::ReturnWithoutLocking{}}, true);
}

}  // namespace

LockWorkflowViewModel lock_workflow_view_model(const lock_model::lock::LockWorkflow& workflow,
                                               localization::Locale locale) {
    using Stage = lock_model::lock::LockStage;
    // Both commands start out empty, so a branch that sets neither offers none. The stage is a
    // placeholder that each branch below replaces.
    LockWorkflowViewModel view{
        lock_text("active.lock.heading", locale), {}, std::nullopt, std::nullopt};
    if (const auto* form = get_if<Stage::EnterPassphrase>(&workflow.stage().value)) {
        view.stage = {LockStageViewModel::EnterPassphrase{
            lock_form_view(form->form, form->form.configured, locale)}};
        view.dismiss = return_without_locking(locale);
    } else if (const auto* failed = get_if<Stage::Failed>(&workflow.stage().value)) {
        view.stage = {LockStageViewModel::Failed{lock_text("active.lock.failed", locale)}};
        // Offered after a failure of either kind; only the way out depends on the recovery.
        view.retry = lock_command("active.lock.retry", locale, CommandAction::Retry,
                                  LockWorkflowEvent{LockWorkflowEvent::Retry{}}, true);
        // Before the lock intent is written nothing has changed, so the user may walk away.
        if (failed->recovery == lock_model::lock::LockRecovery::PreIntent) {
            view.dismiss = return_without_locking(locale);
        }
    } else {
        // Takes every stage but the two tested above, so a stage added to the model would show as
        // locking, without commands, until it gets its own branch.
        view.stage = {LockStageViewModel::Locking{lock_text("active.lock.locking", locale)}};
    }
    return view;
}

}  // namespace orvella::view::authenticated::active::ready::workflow::lock
