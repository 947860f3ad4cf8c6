/*
 * Turns the stage of the recovery key rotation into a heading and one of six stage views. Stages
 * that need the user become a prompt, a screen or a result with commands, while stages that only
 * wait shrink to a message without any. Events made here pass through one wrapper up to the root
 * event; the code screen is given a route instead. The prompt for the current key is a public
 * function of its own, which the stage mapping calls with a back command.
 */
#include "app/core/view/authenticated/active/ready/workflow/rotate/rotate.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/rotate/rotate_workflow.hpp"
#include "app/core/primitives/white_space.hpp"
#include "app/core/strings/account_strings/catalog.hpp"
#include "app/core/strings/auth_strings/catalog.hpp"
#include "app/core/strings/common_strings/catalog.hpp"
#include "app/core/strings/security_strings/catalog.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workflow/masked_input.hpp"

namespace orvella::view::authenticated::active::ready::workflow::rotate {

namespace {

namespace rotate_model = model::initialized::authenticated::active::ready::workflow;
using components::command::Command;
using components::command::CommandAction;
using rotate_model::rotate::RecoveryKeyWarning;
using rotate_model::rotate::RotateRecoveryKeyWorkflowEvent;
using RecoveryKeyEvent =
    model::initialized::authenticating::registration::recovery_key::RecoveryKeyEvent;

// Covers the auth catalog only; texts from the other catalogs are copied into owned strings where
// they are used.
std::string auth_text(std::string_view key, localization::Locale locale) {
    return std::string(auth_strings::catalog::translate(key, localization::as_ref(locale)));
}

// The one place that knows how a rotation event nests in the ready workflow's event, used by the
// commands and by the key screen's events alike.
model::Event rotate_event(RotateRecoveryKeyWorkflowEvent event) {
    return workflow_root_event(rotate_model::ReadyWorkflowEvent{
        rotate_model::ReadyWorkflowEvent::RotateRecoveryKey{std::move(event)}});
}

// Commands are enabled unless the caller says otherwise; here only the prompt for the current key
// does.
Command rotate_command(std::string label, CommandAction action,
                       RotateRecoveryKeyWorkflowEvent event, bool enabled = true) {
    return {std::move(label), std::nullopt, action, rotate_event(std::move(event)), enabled};
}

// The label reads as going back, but the event is the workflow's Cancel. Leave it out wherever
// cancelling is refused.
Command back_command(localization::Locale locale) {
    return rotate_command(auth_text("auth.back", locale), CommandAction::Cancel,
                          RotateRecoveryKeyWorkflowEvent{RotateRecoveryKeyWorkflowEvent::Cancel{}});
}

// The key screen speaks in registration's events. This adds the layer that makes them rotation
// events: RecoveryKeyEvent inside ReplacementRecoveryKey, inside RotateRecoveryKey, inside the
// root event.
model::Event replacement_key_event(RecoveryKeyEvent event) {
    return rotate_event(RotateRecoveryKeyWorkflowEvent{
        RotateRecoveryKeyWorkflowEvent::ReplacementRecoveryKey{std::move(event)}});
}

// Leaves the dismiss command empty, so no waiting stage built here offers a way out.
RotateRecoveryKeyStageViewModel waiting(std::string message) {
    return {RotateRecoveryKeyStageViewModel::Waiting{std::move(message), std::nullopt}};
}

// Translates the model's copy state into the view's own enum case by case, so neither depends on
// the other's numeric values.
authenticating::registration::KeyCopy key_copy(
    model::initialized::authenticating::registration::recovery_key::CopyState state) {
    using State = model::initialized::authenticating::registration::recovery_key::CopyState;
    using authenticating::registration::KeyCopy;
    switch (state) {
        case State::Copying:
            return KeyCopy::Copying;
        case State::Copied:
            return KeyCopy::Copied;
        case State::Ready:
            return KeyCopy::Ready;
    }
    // A value outside the three named states shows as ready to copy.
    return KeyCopy::Ready;
}

// The stage holds one alternative at a time, so the order of the tests does not affect the result.
// Only the final return must stay last, as it takes whatever no test claimed.
RotateRecoveryKeyStageViewModel stage_view(
    const rotate_model::rotate::RotateRecoveryKeyStage& stage, localization::Locale locale) {
    using Stage = rotate_model::rotate::RotateRecoveryKeyStage;
    using View = RotateRecoveryKeyStageViewModel;
    const std::string_view tag = localization::as_ref(locale);
    if (const auto* entering = get_if<Stage::EnteringCode>(&stage.value)) {
        using authenticating::verify::VerifyCodeSource;
        // One flag decides both the warning text and the source handed to the screen, so the two
        // cannot disagree.
        const bool wrong_code =
            entering->screen.source ==
            model::initialized::authenticating::verify::verify_code::VerifyCodeSource::WrongCode;
        return {View::VerifyCode{authenticating::verify::VerifyCodeScreenViewModel::make(
            locale, entering->screen.code.content(),
            wrong_code ? std::optional(auth_text("auth.wrong_code_warning", locale)) : std::nullopt,
            wrong_code ? VerifyCodeSource::WrongCode : VerifyCodeSource::EnterEmail,
            authenticating::verify::VerifyCodeEventRoute::RotateRecoveryKey)}};
    }
    if (const auto* current = get_if<Stage::EnteringCurrentKey>(&stage.value)) {
        // The stored content and warning go to the prompt as they are; the back command makes this
        // stage cancellable.
        return {View::CurrentRecoveryKey{current_recovery_key_prompt(
            locale, current->key_field.content(), current->key_warning, back_command(locale))}};
    }
    if (const auto* replacement = get_if<Stage::ShowingReplacementKey>(&stage.value)) {
        using Choice =
            model::initialized::authenticating::registration::recovery_key::AcknowledgmentChoice;
        // The screen gets its own copy of the key. The three events are positional: copy, then the
        // answer that the key was saved, then the answer that the user was not paying attention.
        // Swapping the last two would still compile and reverse the meaning of the answers.
        return {View::ReplacementRecoveryKey{
            authenticating::registration::RecoveryKeyScreenViewModel::make(
                tag, std::string(replacement->screen.recovery_key()),
                key_copy(replacement->screen.copy_state()),
                {replacement_key_event({RecoveryKeyEvent::CopyToClipboard{}}),
                 replacement_key_event({RecoveryKeyEvent::Acknowledge{Choice::YesSaved}}),
                 replacement_key_event(
                     {RecoveryKeyEvent::Acknowledge{Choice::NotPayingAttention}})},
                back_command(locale))}};
    }
    // The rotation is over, so the single command closes the sheet and sends Acknowledge; there is
    // neither a retry nor a way back.
    if (holds_alternative<Stage::CompletedRotation>(stage.value)) {
        return {View::Complete{
            std::string(
                security_strings::catalog::translate("active.rotate_recovery_key.complete", tag)),
            rotate_command(
                std::string(account_strings::catalog::translate("active.admit.done_label", tag)),
                CommandAction::Close,
                RotateRecoveryKeyWorkflowEvent{RotateRecoveryKeyWorkflowEvent::Acknowledge{}})}};
    }
    // A retry is offered for each failure, and retry_request settles the rest: if it is set, retry
    // is the only command; if it is empty, the back command joins it.
    if (const auto* failed = get_if<Stage::FailedRotation>(&stage.value)) {
        // Once submitted the rotation can only be retried: the workflow refuses cancel.
        return {View::Failed{
            auth_text("auth.recovery_cloud_failure", locale),
            rotate_command(
                std::string(security_strings::catalog::translate("active.lock.retry", tag)),
                CommandAction::Retry,
                RotateRecoveryKeyWorkflowEvent{RotateRecoveryKeyWorkflowEvent::Retry{}}),
            failed->retry_request ? std::nullopt : std::optional(back_command(locale))}};
    }
    // From here on the stages differ only in their message, because the user can do nothing but
    // wait.
    if (holds_alternative<Stage::VerifyingEmail>(stage.value)) {
        return waiting(auth_text("auth.verifying_code", locale));
    }
    if (holds_alternative<Stage::Rotating>(stage.value)) {
        return waiting(auth_text("auth.recovery_verifying", locale));
    }
    if (holds_alternative<Stage::WaitingForNewRing>(stage.value)) {
        return waiting(std::string(common_strings::catalog::translate(
            "active.sidebar.sync.waiting_for_ring_refresh", tag)));
    }
    if (holds_alternative<Stage::Rekeying>(stage.value)) {
        return waiting(
            std::string(account_strings::catalog::translate("active.admit.rekeying_message", tag)));
    }
    // Any stage not matched above reads as sending the code. A new stage would show this text
    // until it is given a test of its own.
    return waiting(auth_text("auth.sending_code", locale));
}

}  // namespace

// The heading does not depend on the stage, so it stays the same through the whole workflow.
RotateRecoveryKeyWorkflowViewModel rotate_recovery_key_workflow_view_model(
    const rotate_model::rotate::RotateRecoveryKeyWorkflow& workflow, localization::Locale locale) {
    return {auth_text("auth.recovery_rotate_heading", locale),
            stage_view(workflow.stage(), locale)};
}

RotateRecoveryKeyPromptViewModel current_recovery_key_prompt(
    localization::Locale locale, const forms::forms::text::content::TextContent& key,
    std::optional<RecoveryKeyWarning> key_warning, std::optional<Command> dismiss) {
    std::optional<std::string> warning;
    // An empty optional equals no enumerator, so without a warning both tests fail and the text
    // stays empty. InvalidFormat has its own text, and any other warning reads as an invalid key.
    if (key_warning == RecoveryKeyWarning::InvalidFormat) {
        warning = auth_text("auth.recovery_invalid_format", locale);
    } else if (key_warning) {
        warning = auth_text("auth.recovery_invalid_key", locale);
    }
    // White space is trimmed for the enabled test only, and the input keeps the key as typed. A
    // key of two spaces leaves submit disabled, while " ab " enables it and is still shown with
    // its spaces.
    return {auth_text("auth.recovery_rotate_subtext", locale), std::move(warning),
            masked_input(auth_text("auth.recovery_current_key_label", locale), key),
            rotate_command(auth_text("auth.submit", locale), CommandAction::SubmitRecoveryKey,
                           RotateRecoveryKeyWorkflowEvent{
                               RotateRecoveryKeyWorkflowEvent::SubmitCurrentRecoveryKey{}},
                           !primitives::text::trim_white_space(key.value).empty()),
            std::move(dismiss)};
}

}  // namespace orvella::view::authenticated::active::ready::workflow::rotate
