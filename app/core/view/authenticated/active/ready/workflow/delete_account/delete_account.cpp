/*
 * Builds what the sheet shows for a delete-account workflow, from its current stage and the
 * failure recorded in it. `stage_view` visits the stage and hands the review and the typed
 * confirmation to their own builders, while the waiting stages become plain messages. Stages that
 * can hold a failure turn it into text through `recorded_failure`, which relies on the public
 * `failure_message`. Buttons carry ready-made root events, so a press goes back to the workflow
 * without further translation. Nothing here changes the workflow.
 */
#include "app/core/view/authenticated/active/ready/workflow/delete_account/delete_account.hpp"

#include <cstdint>
#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/delete_account/delete_account_workflow.hpp"
#include "app/core/primitives/verification_code.hpp"
#include "app/core/strings/account_strings/catalog.hpp"
#include "app/core/strings/auth_strings/catalog.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/strings/plural.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::view::authenticated::active::ready::workflow::delete_account {

namespace {

namespace deletion_model = model::initialized::authenticated::active::ready::workflow;
using components::command::Command;
using components::command::CommandAction;
using components::confirmation::ConfirmationViewModel;
using deletion_model::delete_account::DeleteAccountFailure;
using deletion_model::delete_account::DeleteAccountWorkflowEvent;

// How long the server keeps the account's cloud data after the deletion.
constexpr std::uint64_t retention_days = 15;

// Looks only in the account catalog; the two texts shared with sign-in are fetched from the auth
// catalog where they are used.
std::string deletion_text(std::string_view key, localization::Locale locale) {
    return std::string(account_strings::catalog::translate(key, localization::as_ref(locale)));
}

// Passes `retention_days` as the `days` parameter, so the review guidance and the confirmation
// message both state 15 and cannot drift apart.
std::string with_days(std::string_view key, localization::Locale locale) {
    return plural::counted_parameter(key, localization::as_ref(locale), "days", retention_days);
}

// `enabled` defaults to true; only the button that submits the deletion passes a condition of its
// own.
Command deletion_command(std::string_view label_key, localization::Locale locale,
                         CommandAction action, DeleteAccountWorkflowEvent event,
                         bool enabled = true) {
    return {deletion_text(label_key, locale), std::nullopt, action,
            workflow_root_event(deletion_model::ReadyWorkflowEvent{
                deletion_model::ReadyWorkflowEvent::DeleteAccount{std::move(event)}}),
            enabled};
}

// Used by the review, the code entry and the typed confirmation. The three waiting stages offer no
// cancel.
Command cancel_deletion(localization::Locale locale) {
    return deletion_command("account.delete.cancel", locale, CommandAction::Cancel,
                            DeleteAccountWorkflowEvent{DeleteAccountWorkflowEvent::Cancel{}});
}

// What a wrong or expired code's message advises: the code sent again.
Command resend_code(localization::Locale locale) {
    // Built by hand because `deletion_command` would look the label up in the account catalog, and
    // this one is in the auth catalog. The event is the same `BeginVerification` that the review's
    // continue button sends.
    return {std::string(
                auth_strings::catalog::translate("auth.resend_code", localization::as_ref(locale))),
            std::nullopt, CommandAction::ResendCode,
            workflow_root_event(deletion_model::ReadyWorkflowEvent{
                deletion_model::ReadyWorkflowEvent::DeleteAccount{
                    DeleteAccountWorkflowEvent{DeleteAccountWorkflowEvent::BeginVerification{}}}}),
            true};
}

// Keeps an absent failure absent, so a stage without one shows no failure text instead of an empty
// message.
std::optional<std::string> recorded_failure(const std::optional<DeleteAccountFailure>& failure,
                                            localization::Locale locale) {
    if (!failure) {
        return std::nullopt;
    }
    return failure_message(*failure, locale);
}

// A wait of 30 seconds gives the counted message with `seconds` set to 30, and no known wait gives
// the general one. A wait of 0 is still a present value, so it takes the counted message.
std::string rate_limited(std::optional<std::uint64_t> retry_after, localization::Locale locale) {
    if (!retry_after) {
        return deletion_text("account.delete.failure.rate_limited", locale);
    }
    return plural::counted_parameter("account.delete.failure.rate_limited_seconds",
                                     localization::as_ref(locale), "seconds", *retry_after);
}

DeleteAccountReviewViewModel review(const std::optional<DeleteAccountFailure>& failure,
                                    localization::Locale locale) {
    // Expiry changes only the button's label, from continue to verify again. The event is the same
    // either way, since both start a verification.
    const bool expired =
        failure && holds_alternative<DeleteAccountFailure::AuthorizationExpired>(failure->value);
    return {with_days("account.delete.review.verification_guidance", locale),
            recorded_failure(failure, locale),
            deletion_command(
                expired ? "account.delete.review.verify_again" : "account.delete.review.continue",
                locale, CommandAction::ContinueAccountDeletion,
                DeleteAccountWorkflowEvent{DeleteAccountWorkflowEvent::BeginVerification{}}),
            cancel_deletion(locale)};
}

// Confirm stays unavailable until the phrase is typed exactly, so the field says why as soon as
// what is typed can no longer become it, as the code stage does for its code.
std::optional<std::string> phrase_error(std::string_view typed, localization::Locale locale) {
    // The test asks whether the typed text is a prefix of the phrase. Nothing typed, "DELETE" and
    // the whole phrase pass; "delete" fails on its first letter, and the phrase followed by a
    // space fails because it is longer than the phrase.
    if (confirmation_phrase.starts_with(typed)) {
        return std::nullopt;
    }
    return components::catalog_text_with("account.delete.confirm.phrase_mismatch", locale,
                                         {{"phrase", std::string(confirmation_phrase)}});
}

// The phrase must be typed exactly: no trimming, no case folding, no normalization.
ConfirmationViewModel confirmation(const forms::forms::text::content::TextContent& phrase,
                                   const std::optional<DeleteAccountFailure>& failure,
                                   localization::Locale locale) {
    namespace confirmation_view = components::confirmation;
    // Used twice below, as the heading and as the account subject, so it is copied into both;
    // moving it into the first would leave the second without its text.
    std::string heading = deletion_text("account.delete.heading", locale);
    // The button needs the whole phrase while the error needs only a wrong start. With "DELETE MY"
    // typed there is no error, yet confirm stays disabled; with "DELETE ME" the error appears as
    // well.
    confirmation_view::ConfirmationReviewViewModel review_view{
        heading,
        {confirmation_view::ConfirmationSubjectViewModel::Account{heading}},
        with_days("account.delete.confirm.message", locale),
        std::string(),
        {confirmation_view::ConfirmationInputViewModel::AccountDeletionPhrase{
            std::string(confirmation_phrase),
            {deletion_text("account.delete.confirm.label", locale), std::nullopt, phrase,
             components::text::TextInputKind::SingleLine, components::text::TextInputDisplay::Plain,
             phrase_error(phrase.value, locale)}}},
        recorded_failure(failure, locale),
        deletion_command("account.delete.confirm.submit", locale,
                         CommandAction::ConfirmAccountDeletion,
                         DeleteAccountWorkflowEvent{DeleteAccountWorkflowEvent::SubmitDeletion{}},
                         phrase.value == confirmation_phrase),
        cancel_deletion(locale),
        confirmation_view::ConfirmationCommandRole::Destructive};
    return {ConfirmationViewModel::Review{std::move(review_view)}};
}

// Each stage has its own lambda and there is no catch-all, so a stage added to the model needs one
// here. The lambdas spell out their return type because one cannot be deduced from a braced list.
DeleteAccountStageViewModel stage_view(
    const deletion_model::delete_account::DeleteAccountWorkflow& workflow,
    localization::Locale locale) {
    using Stage = deletion_model::delete_account::DeleteAccountStage;
    using View = DeleteAccountStageViewModel;
    return orvella::visit(
        Overloaded{
            [&](const Stage::EnteringCode& entering) -> DeleteAccountStageViewModel {
                // The recorded failure is taken first and the check of the typed text runs only
                // without one, so a message such as a rate limit is not replaced by the warning
                // about the code.
                auto failure = recorded_failure(entering.failure, locale);
                // No button submits the code, so one typed with a space or a letter is said to be
                // wrong as soon as it can no longer become a code, as on the sign-in window's code
                // screen.
                if (!failure && !primitives::verification_code::can_become_code(
                                    entering.code_field.content().value)) {
                    failure = std::string(auth_strings::catalog::translate(
                        "auth.wrong_code_warning", localization::as_ref(locale)));
                }
                return {View::EnteringCode{
                    {deletion_text("account.delete.code.message", locale),
                     components::text::TextInputViewModel::verification_code_for_locale(
                         locale, entering.code_field.content()),
                     std::move(failure), cancel_deletion(locale), resend_code(locale)}}};
            },
            [&](const Stage::Confirming& confirming) -> DeleteAccountStageViewModel {
                // Built again from the field's current content, so the phrase error and the state
                // of the confirm button follow what has been typed.
                return {View::Confirming{
                    {confirmation(confirming.phrase_field.content(), confirming.failure, locale)}}};
            },
            [&](const Stage::RequestingVerification&) -> DeleteAccountStageViewModel {
                // Only a message: while the code is being requested the view has no command to
                // cancel or to ask again.
                return {View::RequestingVerification{
                    deletion_text("account.delete.requesting_verification", locale)}};
            },
            [&](const Stage::VerifyingCode&) -> DeleteAccountStageViewModel {
                // The code field is gone during the check, so the code cannot be edited from this
                // view until the stage changes.
                return {
                    View::VerifyingCode{deletion_text("account.delete.code.verifying", locale)}};
            },
            [&](const Stage::Submitting&) -> DeleteAccountStageViewModel {
                // Uses the confirmation component's own submitting form, under the same heading as
                // the typed confirmation, but without the phrase field or any button.
                return {View::Submitting{{ConfirmationViewModel::Submitting{
                    deletion_text("account.delete.heading", locale),
                    deletion_text("account.delete.submitting", locale)}}}};
            },
            [&](const Stage::Review& review_stage) -> DeleteAccountStageViewModel {
                return {View::Review{review(review_stage.failure, locale)}};
            },
        },
        workflow.stage.value);
}

}  // namespace

// The heading and the accessibility label are the same in every stage; only the last value depends
// on where the workflow stands.
DeleteAccountWorkflowViewModel delete_account_workflow_view_model(
    const deletion_model::delete_account::DeleteAccountWorkflow& workflow,
    localization::Locale locale) {
    return {deletion_text("account.delete.heading", locale),
            deletion_text("account.delete.workflow_accessibility_label", locale),
            stage_view(workflow, locale)};
}

// Tests the alternatives one after another and leaves the last text for whatever remains. It is
// declared in the header, which is why `recorded_failure` can call it from above this definition.
std::string failure_message(const DeleteAccountFailure& failure, localization::Locale locale) {
    using Failure = DeleteAccountFailure;
    // The two rate limits are separate alternatives, one for requesting a code and one for
    // checking it, but they share a helper, so equal waits read the same.
    if (const auto* request = get_if<Failure::RequestRateLimited>(&failure.value)) {
        return rate_limited(request->retry_after_seconds, locale);
    }
    if (const auto* verification = get_if<Failure::VerificationRateLimited>(&failure.value)) {
        return rate_limited(verification->retry_after_seconds, locale);
    }
    if (holds_alternative<Failure::RequestUnavailable>(failure.value)) {
        return deletion_text("account.delete.failure.request_unavailable", locale);
    }
    if (holds_alternative<Failure::InvalidCode>(failure.value)) {
        return deletion_text("account.delete.failure.invalid_code", locale);
    }
    if (holds_alternative<Failure::VerificationUnavailable>(failure.value)) {
        return deletion_text("account.delete.failure.verification_unavailable", locale);
    }
    if (holds_alternative<Failure::AuthorizationExpired>(failure.value)) {
        return deletion_text("account.delete.failure.authorization_expired", locale);
    }
    // No test precedes this text, so a failure alternative added to the model without a branch
    // above would also be reported as a submission that was unavailable.
    return deletion_text("account.delete.failure.submission_unavailable", locale);
}

}  // namespace orvella::view::authenticated::active::ready::workflow::delete_account
