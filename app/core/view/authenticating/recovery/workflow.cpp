/*
 * Turns the recovery workflow's current stage into the view model that the sign-in window draws.
 * The stage variant is visited once: stages that wait become a message with or without Cancel,
 * code and key entry become screens of their own, and a failure picks its texts and buttons from
 * its reason and its retry point. Each button is built with the model event it sends, already
 * wrapped as an authenticating event. Nothing is kept between calls, so a changed stage shows only
 * when the model is built again.
 */
#include "app/core/view/authenticating/recovery/workflow.hpp"

#include <algorithm>
#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticating/recovery/recovery_workflow.hpp"
#include "app/core/strings/auth_strings/catalog.hpp"
#include "app/core/strings/security_strings/catalog.hpp"
#include "app/core/view/events.hpp"

namespace orvella::view::authenticating::recovery {

namespace {

using components::command::Command;
using components::command::CommandAction;
using model::initialized::authenticating::AuthenticatingEvent;
using model::initialized::authenticating::recovery::RecoveryEvent;
using model::initialized::authenticating::recovery::RecoveryFailureReason;
using model::initialized::authenticating::recovery::RecoveryKeyWarning;
using model::initialized::authenticating::recovery::RecoveryRetryPoint;
using model::initialized::authenticating::recovery::RecoveryStage;

// The view models store std::string, so the catalog's text is turned into an owned string here.
std::string recovery_text(std::string_view key, std::string_view locale) {
    return std::string(auth_strings::catalog::translate(key, locale));
}

// Wraps in two steps: the recovery event goes into AuthenticatingEvent::Recovery, and
// events::authenticating makes the application's event from that.
model::Event recovery_event(RecoveryEvent event) {
    return events::authenticating(AuthenticatingEvent{AuthenticatingEvent::Recovery{event}});
}

// Shared by the waiting stages, the key prompt and the failure, so leaving sends the same Cancel
// event from each of them.
Command back_command(std::string_view locale) {
    return Command{recovery_text("auth.back", locale), std::nullopt, CommandAction::Cancel,
                   recovery_event(RecoveryEvent{RecoveryEvent::Cancel{}}), true};
}

// Passing nullopt as dismiss leaves the wait without a button; callers do that for stages the user
// may not leave.
RecoveryStageViewModel waiting(std::string_view key, std::string_view locale,
                               std::optional<Command> dismiss) {
    return {RecoveryStageViewModel::Waiting{recovery_text(key, locale), std::move(dismiss)}};
}

// Empty text counts as blank, because all_of is true for an empty range. Only these six ASCII
// characters are blank, whatever the C locale; bytes of multi-byte UTF-8 characters, a no-break
// space for example, count as content.
bool blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    });
}

RecoveryStageViewModel failed_stage(const RecoveryStage::Failed& failed, std::string_view locale) {
    const bool active_client = failed.reason == RecoveryFailureReason::ActiveClient;
    // Every return is a string literal, so the view stays valid after the lambda ends.
    // LocalIdentity and UnexpectedOutcome leave the switch and share the general text below it.
    const std::string_view message = [&] {
        switch (failed.reason) {
            case RecoveryFailureReason::ActiveClient:
                return "auth.recovery_active_client";
            case RecoveryFailureReason::Cloud:
                return "auth.recovery_cloud_failure";
            case RecoveryFailureReason::Storage:
                return "auth.recovery_storage_failure";
            case RecoveryFailureReason::LocalIdentity:
            case RecoveryFailureReason::UnexpectedOutcome:
                break;
        }
        return "auth.recovery_unexpected_outcome";
    }();
    // Only the wording differs for an active client: the button keeps the Retry action and the
    // Retry event in both cases.
    const std::string retry_label =
        active_client
            ? recovery_text("auth.recovery_back_to_login", locale)
            : std::string(security_strings::catalog::translate("active.lock.retry", locale));
    // Cancel is taken only where nothing reached the server that a retry must finish.
    const auto point = failed.retry.value.index();
    // The numbers are positions in the retry point's variant, so reordering or inserting
    // alternatives there changes which failures offer Cancel without a compile error. Positions 0
    // to 2 and 6 offer it; 3 to 5 leave retry as the only button. An active client gets no Cancel
    // at any position, since its retry button already reads as the way back to login.
    const bool cancellable = !active_client && (point <= 2 || point == 6);
    return {RecoveryStageViewModel::Failed{
        recovery_text(
            active_client ? "auth.recovery_active_client_heading" : "auth.recovery_failed_heading",
            locale),
        recovery_text(message, locale),
        Command{retry_label, std::nullopt, CommandAction::Retry,
                recovery_event(RecoveryEvent{RecoveryEvent::Retry{}}), true},
        cancellable ? std::optional(back_command(locale)) : std::nullopt}};
}

}  // namespace

// The caller supplies dismiss, so the prompt itself does not decide where leaving it leads.
RecoveryKeyPromptViewModel recovery_key_prompt_view_model(
    std::string_view locale, RecoveryKeyWarning warning,
    forms::forms::text::content::TextContent key, Command dismiss) {
    // Stays empty for any warning other than the two tested here, and the prompt then shows no
    // warning.
    std::optional<std::string> warning_text;
    if (warning == RecoveryKeyWarning::InvalidFormat) {
        warning_text = recovery_text("auth.recovery_invalid_format", locale);
    } else if (warning == RecoveryKeyWarning::InvalidKey) {
        warning_text = recovery_text("auth.recovery_invalid_key", locale);
    }
    // Must be worked out before key is moved into the input below. A key of three spaces gives
    // false, while one with any other character gives true; the format itself is not checked here.
    const bool can_submit = !blank(key.value);
    return {recovery_text("auth.recovery_recover_heading", locale),
            recovery_text("auth.recovery_recover_subtext", locale),
            std::move(warning_text),
            components::text::TextInputViewModel{
                recovery_text("auth.recovery_current_key_label", locale), std::nullopt,
                std::move(key), components::text::TextInputKind::SingleLine,
                components::text::TextInputDisplay::Masked},
            Command{recovery_text("auth.submit", locale), std::nullopt,
                    CommandAction::SubmitRecoveryKey,
                    recovery_event(RecoveryEvent{RecoveryEvent::SubmitRecoveryKey{}}), can_submit},
            std::move(dismiss)};
}

RecoveryWorkflowViewModel recovery_workflow_view_model(
    const model::initialized::authenticating::recovery::RecoveryWorkflow& workflow,
    localization::Locale locale) {
    // Both forms of the locale are needed: the catalogs take the text tag, the code screen takes
    // the Locale itself.
    const std::string_view tag = localization::as_ref(locale);
    // The lambda names its return type because the branches return braced values and helper
    // results, from which no common type could be deduced.
    const auto stage = orvella::visit(
        [&](const auto& current) -> RecoveryStageViewModel {
            using Stage = std::remove_cvref_t<decltype(current)>;
            if constexpr (std::is_same_v<Stage, RecoveryStage::RequestingVerification>) {
                return waiting("auth.sending_code", tag, back_command(tag));
            } else if constexpr (std::is_same_v<Stage, RecoveryStage::EnteringVerificationCode>) {
                using model::initialized::authenticating::verify::verify_code::VerifyCodeSource;
                // The one flag drives both the warning text and the source given to the screen, so
                // the two cannot disagree.
                const bool wrong = current.screen.source == VerifyCodeSource::WrongCode;
                return {RecoveryStageViewModel::VerifyCode{verify::VerifyCodeScreenViewModel::make(
                    locale, current.screen.code.content(),
                    wrong ? std::optional(recovery_text("auth.wrong_code_warning", tag))
                          : std::nullopt,
                    wrong ? verify::VerifyCodeSource::WrongCode
                          : verify::VerifyCodeSource::EnterEmail,
                    verify::VerifyCodeEventRoute::Recovery)}};
            } else if constexpr (std::is_same_v<Stage, RecoveryStage::VerifyingEmail>) {
                return waiting("auth.verifying_code", tag, back_command(tag));
            } else if constexpr (std::is_same_v<Stage, RecoveryStage::EnteringRecoveryKey>) {
                return {RecoveryStageViewModel::Prompt{recovery_key_prompt_view_model(
                    tag, current.warning, current.key.content(), back_command(tag))}};
            } else if constexpr (std::is_same_v<Stage, RecoveryStage::GeneratingIdentity>) {
                // Shows the same text as VerifyingRecovery, but can still be cancelled; from that
                // next branch on, the waits have no Cancel.
                return waiting("auth.recovery_verifying", tag, back_command(tag));
            } else if constexpr (std::is_same_v<Stage, RecoveryStage::VerifyingRecovery>) {
                return waiting("auth.recovery_verifying", tag, std::nullopt);
            } else if constexpr (std::is_same_v<Stage, RecoveryStage::FetchingClient>) {
                return waiting("auth.recovery_fetching_client", tag, std::nullopt);
            } else if constexpr (std::is_same_v<Stage, RecoveryStage::Failed>) {
                return failed_stage(current, tag);
            } else {
                // Takes every stage not named above, so a newly added stage compiles without
                // complaint and shows this text until it gets a branch.
                return waiting("auth.storing_credentials", tag, std::nullopt);
            }
        },
        workflow.stage().value);
    return {stage};
}

}  // namespace orvella::view::authenticating::recovery
