/*
 * Builds what the sheet shows for a change-passphrase workflow, reading the workflow and changing
 * nothing in it. The public function at the end picks a branch by stage: the form, a failure, or a
 * progress message for any other stage. Each button carries a complete event, wrapped by the
 * command helper here, so a press needs nothing more from the view to say what it means. What was
 * typed in the three fields goes through `masked_input` on its way into the form.
 */
#include "app/core/view/authenticated/active/ready/workflow/change_passphrase/change_passphrase.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/change_passphrase/change_passphrase_workflow.hpp"
#include "app/core/strings/security_strings/catalog.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workflow/masked_input.hpp"

namespace orvella::view::authenticated::active::ready::workflow::change_passphrase {

namespace {

namespace change_model = model::initialized::authenticated::active::ready::workflow;
using change_model::change_passphrase::ChangePassphraseWorkflowEvent;
using components::command::Command;
using components::command::CommandAction;

// Makes an owned string of the catalog's text, because the view model's fields are `std::string`.
std::string change_text(std::string_view key, localization::Locale locale) {
    return std::string(security_strings::catalog::translate(key, localization::as_ref(locale)));
}

// The event is wrapped twice, first as the `ChangePassphrase` alternative of the ready-workflow
// event and then by `workflow_root_event`. `enabled` has no default, so each caller states whether
// its button can be pressed.
Command change_command(std::string_view label_key, localization::Locale locale,
                       CommandAction action, ChangePassphraseWorkflowEvent event, bool enabled) {
    return {change_text(label_key, locale), std::nullopt, action,
            workflow_root_event(change_model::ReadyWorkflowEvent{
                change_model::ReadyWorkflowEvent::ChangePassphrase{std::move(event)}}),
            enabled};
}

// An absent error stays absent, so the form carries no error text at all rather than an empty one.
std::optional<std::string> form_error(
    std::optional<change_model::change_passphrase::ChangePassphraseFormError> error,
    localization::Locale locale) {
    if (!error) {
        return std::nullopt;
    }
    // There is no `default` case, which lets a compiler warn when an enumerator is added without a
    // message.
    switch (*error) {
        case change_model::change_passphrase::ChangePassphraseFormError::Required:
            return change_text("active.change_passphrase.required", locale);
        case change_model::change_passphrase::ChangePassphraseFormError::Mismatch:
            return change_text("active.change_passphrase.mismatch", locale);
        case change_model::change_passphrase::ChangePassphraseFormError::WrongPassphrase:
            return change_text("active.change_passphrase.wrong_passphrase", locale);
    }
    // Reached only by a value that none of the cases names; the form then shows no error.
    return std::nullopt;
}

ChangePassphraseFormViewModel form_view(
    const change_model::change_passphrase::ChangePassphraseForm& form,
    localization::Locale locale) {
    // The values are matched to the fields by position. The old, new and repeated inputs have one
    // type, so swapping two of them would still compile and put the wrong text under a label.
    return {
        change_text("active.change_passphrase.message", locale),
        masked_input(change_text("active.change_passphrase.old", locale),
                     form.old_passphrase.content()),
        masked_input(change_text("active.change_passphrase.new", locale),
                     form.new_passphrase.content()),
        masked_input(change_text("active.change_passphrase.confirmation", locale),
                     form.confirmation.content()),
        form_error(form.error, locale),
        change_command("active.change_passphrase.submit", locale, CommandAction::SubmitPassphrase,
                       ChangePassphraseWorkflowEvent{ChangePassphraseWorkflowEvent::Submit{}},
                       form.can_submit())};
}

// Shared by the form and by a failure before the journal, so both dismiss with the same label and
// the same `Cancel` event.
Command cancel_change(localization::Locale locale) {
    return change_command("active.change_passphrase.dismiss", locale, CommandAction::Cancel,
                          ChangePassphraseWorkflowEvent{ChangePassphraseWorkflowEvent::Cancel{}},
                          true);
}

}  // namespace

// The stage decides which commands exist: the form gets dismiss alone, a `PreJournal` failure gets
// retry and dismiss, any other failure gets retry alone, and a change in progress gets neither.
ChangePassphraseWorkflowViewModel change_passphrase_workflow_view_model(
    const change_model::change_passphrase::ChangePassphraseWorkflow& workflow,
    localization::Locale locale) {
    using Stage = change_model::change_passphrase::ChangePassphraseStage;
    using change_model::change_passphrase::ChangePassphraseRecovery;
    // Both commands start absent and the branches below only add them, so a branch that sets none
    // offers none. The empty stage is a placeholder that each branch replaces.
    ChangePassphraseWorkflowViewModel view{
        change_text("active.change_passphrase.heading", locale), {}, std::nullopt, std::nullopt};
    if (const auto* form = get_if<Stage::EnterPassphrases>(&workflow.stage().value)) {
        view.stage = {
            ChangePassphraseStageViewModel::EnterPassphrases{form_view(form->form, locale)}};
        view.dismiss = cancel_change(locale);
    } else if (const auto* failed = get_if<Stage::Failed>(&workflow.stage().value)) {
        view.stage = {ChangePassphraseStageViewModel::Failed{
            change_text("active.change_passphrase.failed", locale)}};
        // Offered after every failure, whatever its recovery; only dismiss depends on how far the
        // change got.
        view.retry = change_command(
            "active.change_passphrase.retry", locale, CommandAction::Retry,
            ChangePassphraseWorkflowEvent{ChangePassphraseWorkflowEvent::Retry{}}, true);
        // Before the journal is written nothing has changed, so the user may walk away.
        if (failed->recovery == ChangePassphraseRecovery::PreJournal) {
            view.dismiss = cancel_change(locale);
        }
    } else {
        // Takes every stage not tested above, so a stage added to the model would appear as this
        // progress message, without a button, until it gets a branch of its own.
        view.stage = {ChangePassphraseStageViewModel::Changing{
            change_text("active.change_passphrase.changing", locale)}};
    }
    return view;
}

}  // namespace orvella::view::authenticated::active::ready::workflow::change_passphrase
