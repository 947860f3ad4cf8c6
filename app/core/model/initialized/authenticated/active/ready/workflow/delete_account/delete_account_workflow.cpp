/*
 * Drives account deletion as a chain of stages: review, a request for an e-mail code, code entry,
 * code check, phrase confirmation and submission. `update` hands each event to one handler, which
 * first checks that the workflow stands at the stage the event belongs to and refuses it
 * otherwise. A handler that sends a request enters a waiting stage that only the matching answer
 * leaves, so at most one request is outstanding per workflow. The deletion token comes with a
 * verified code and moves from stage to stage until the deletion is answered. The workflow ends as
 * deleted or cancelled.
 */
#include "app/core/model/initialized/authenticated/active/ready/workflow/delete_account/delete_account_workflow.hpp"

#include <array>
#include <type_traits>
#include <utility>

#include "app/core/api/account/account.hpp"
#include "app/core/effects/http/client_requests.hpp"
#include "app/core/effects/render.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::delete_account {

namespace {

using Event = DeleteAccountWorkflowEvent;
using Outcome = DeleteAccountWorkflow::Outcome;
using Stage = DeleteAccountStage;
using Failure = DeleteAccountFailure;
using effects::http::types::CloudError;
namespace account_requests = effects::http::command::account;

DeleteCommand render() {
    return effects::render<Event>();
}

// Builds a new workflow from the stage alone, so whatever the next stage needs from the old one,
// such as the deletion token, must be moved into `stage` by the caller.
Outcome move_to(Stage stage, DeleteCommand command) {
    return Outcome::Continuing{DeleteAccountWorkflow{std::move(stage)}, std::move(command)};
}

// An event at the wrong stage leaves the workflow as it was and sends no request; `text` says
// which rule was broken.
Outcome refuse(DeleteAccountWorkflow workflow, const char* text) {
    return Outcome::Continuing{std::move(workflow), state_machine::route::invalid<Event>(text)};
}

// Only the transition leaves the workflow here; a code, phrase or token still held is dropped with
// it.
Outcome finish(DeleteAccountTransition transition) {
    return Outcome::Completing{transition, render()};
}

// The server says the account is gone already: as good as an accepted deletion.
bool account_already_deleted(const CloudError& error) {
    const auto* rejected = orvella::get_if<CloudError::AuthRejected>(&error.value);
    // An `AuthRejected` with another reason gives false, and each caller then treats it as its
    // "unavailable" failure.
    return rejected != nullptr &&
           rejected->reason == api::auth::authentication::ClientAuthenticationError::AccountDeleted;
}

// None covers two cases, an error that is no rate limit and a rate limit without a waiting time,
// so callers test for `TooManyRequests` before they ask.
std::optional<std::uint64_t> retry_after(const CloudError& error) {
    const auto* limited = orvella::get_if<CloudError::TooManyRequests>(&error.value);
    return limited != nullptr ? limited->retry_after_seconds : std::nullopt;
}

// Takes only a failure, so the code entry is built anew and a code that was just turned down is
// not carried back into the field.
Stage entering_code(std::optional<Failure> failure) {
    return {Stage::EnteringCode{std::move(failure)}};
}

// From the review, and from the code entry for a new code when the one sent was wrong or has
// expired.
Outcome begin(DeleteAccountWorkflow workflow, const WorkflowServerContext& context) {
    // A second continue while the first request is still waiting finds `RequestingVerification`
    // and is refused, so it sends no second request.
    if (!orvella::holds_alternative<Stage::Review>(workflow.stage.value) &&
        !orvella::holds_alternative<Stage::EnteringCode>(workflow.stage.value)) {
        return refuse(std::move(workflow), "continue outside account-deletion review");
    }
    return move_to(
        {Stage::RequestingVerification{}},
        DeleteCommand::all(account_requests::request_deletion_verification<Event>(
                               context.environment, context.api_base_url, context.authentication,
                               [](effects::http::types::EmptyCloudResponse response) {
                                   return Event{Event::VerificationRequested{std::move(response)}};
                               }),
                           render()));
}

Outcome verification_requested(DeleteAccountWorkflow workflow,
                               const effects::http::types::EmptyCloudResponse& result) {
    if (!orvella::holds_alternative<Stage::RequestingVerification>(workflow.stage.value)) {
        return refuse(std::move(workflow), "verification response outside request stage");
    }
    if (result) {
        return move_to(entering_code(std::nullopt), render());
    }
    const auto& error = result.error();
    if (account_already_deleted(error)) {
        return finish(DeleteAccountTransition::Deleted);
    }
    // A failed request goes back to the review even when it was started from the code entry, so a
    // code sent earlier can't be entered until a new request succeeds.
    if (orvella::holds_alternative<CloudError::TooManyRequests>(error.value)) {
        return move_to({Stage::Review{Failure{Failure::RequestRateLimited{retry_after(error)}}}},
                       render());
    }
    return move_to({Stage::Review{Failure{Failure::RequestUnavailable{}}}}, render());
}

Outcome code_changed(DeleteAccountWorkflow workflow,
                     forms::forms::text::content::TextContent content,
                     const WorkflowServerContext& context) {
    auto* entering = orvella::get_if<Stage::EnteringCode>(&workflow.stage.value);
    if (entering == nullptr) {
        return refuse(std::move(workflow), "code change outside account-deletion code entry");
    }
    // Cleared on every edit, before the code is read, so the message about the last attempt goes
    // away even while the new code is incomplete.
    entering->failure.reset();
    entering->code_field.set_content(std::move(content));
    auto code = entering->code_field.resolved_verification_code();
    // An incomplete code sends nothing; the workflow stays at code entry with the new content.
    if (!code) {
        return Outcome::Continuing{std::move(workflow), render()};
    }
    // The sixth digit submits: there is no separate submit.
    auto request = account_requests::verify_deletion<Event>(
        context.environment, context.api_base_url, context.authentication, {*code},
        [](effects::http::types::VerifyAccountDeletionCloudResponse response) {
            return Event{Event::CodeVerified{std::move(response)}};
        });
    // Leaving `EnteringCode` makes later edits refused until the answer is in, so one resolved
    // code gives one request. The request was built from a copy above, which is why `code` can be
    // moved only now.
    return move_to({Stage::VerifyingCode{std::move(code).value()}},
                   DeleteCommand::all(std::move(request), render()));
}

Outcome code_verified(DeleteAccountWorkflow workflow,
                      effects::http::types::VerifyAccountDeletionCloudResponse result) {
    if (!orvella::holds_alternative<Stage::VerifyingCode>(workflow.stage.value)) {
        return refuse(std::move(workflow), "code verification response outside verifying stage");
    }
    if (result) {
        // The answer is taken by value so that its token can be moved into the stage; `submit`
        // needs it there.
        return move_to({Stage::Confirming{std::nullopt, std::move(result->deletion_token)}},
                       render());
    }
    const auto& error = result.error();
    if (account_already_deleted(error)) {
        return finish(DeleteAccountTransition::Deleted);
    }
    // These three errors all count as a wrong or expired code and allow another try; anything else
    // but a rate limit is reported as unavailable, which says nothing about the code.
    if (orvella::holds_alternative<CloudError::Unauthorized>(error.value) ||
        orvella::holds_alternative<CloudError::Forbidden>(error.value) ||
        orvella::holds_alternative<CloudError::Gone>(error.value)) {
        return move_to(entering_code(Failure{Failure::InvalidCode{}}), render());
    }
    if (orvella::holds_alternative<CloudError::TooManyRequests>(error.value)) {
        return move_to(entering_code(Failure{Failure::VerificationRateLimited{retry_after(error)}}),
                       render());
    }
    return move_to(entering_code(Failure{Failure::VerificationUnavailable{}}), render());
}

Outcome phrase_changed(DeleteAccountWorkflow workflow,
                       forms::forms::text::content::TextContent content) {
    auto* confirming = orvella::get_if<Stage::Confirming>(&workflow.stage.value);
    if (confirming == nullptr) {
        return refuse(std::move(workflow), "phrase change outside account-deletion confirmation");
    }
    confirming->phrase_field.set_content(std::move(content));
    confirming->failure.reset();
    return Outcome::Continuing{std::move(workflow), render()};
}

Outcome submit(DeleteAccountWorkflow workflow, const WorkflowServerContext& context) {
    auto* confirming = orvella::get_if<Stage::Confirming>(&workflow.stage.value);
    if (confirming == nullptr) {
        return refuse(std::move(workflow), "delete submit outside account-deletion confirmation");
    }
    auto phrase = api::account::AccountDeletionConfirmation::try_from(
        confirming->phrase_field.content().value);
    // Checked before the token is taken out: a phrase that doesn't match returns this same
    // workflow, which must still hold its token for the next submit.
    if (!phrase) {
        return Outcome::Continuing{std::move(workflow), render()};
    }
    auto token = std::move(confirming->deletion_token);
    // The request gets a copy of the token and the stage gets the original afterwards. With the
    // order reversed, the request would be built from a moved-from token.
    auto request = account_requests::delete_account<Event>(
        context.environment, context.api_base_url, context.authentication,
        {token, std::move(phrase).value()}, [](effects::http::types::EmptyCloudResponse response) {
            return Event{Event::DeletionCompleted{std::move(response)}};
        });
    return move_to({Stage::Submitting{std::move(token)}},
                   DeleteCommand::all(std::move(request), render()));
}

Outcome deletion_completed(DeleteAccountWorkflow workflow,
                           const effects::http::types::EmptyCloudResponse& result) {
    auto* submitting = orvella::get_if<Stage::Submitting>(&workflow.stage.value);
    if (submitting == nullptr) {
        return refuse(std::move(workflow), "deletion response outside submitting stage");
    }
    // `error()` is read only when the result holds no value; the order of the two conditions
    // guarantees that.
    if (result || account_already_deleted(result.error())) {
        return finish(DeleteAccountTransition::Deleted);
    }
    // The token is no longer accepted: only a new e-mail code gives another.
    if (orvella::holds_alternative<CloudError::Unauthorized>(result.error().value)) {
        return move_to({Stage::Review{Failure{Failure::AuthorizationExpired{}}}}, render());
    }
    // Every other failure, a rate limit included, keeps the token, so the user can submit again
    // without a new code. The phrase was not kept by `Submitting` and has to be typed again.
    return move_to({Stage::Confirming{Failure{Failure::SubmissionUnavailable{}},
                                      std::move(submitting->deletion_token)}},
                   render());
}

// Cancelling is possible only at review, code entry and confirmation. A request already sent can't
// be called back: a workflow cancelled during `Submitting` could report a cancel although the
// account gets deleted.
Outcome cancel(DeleteAccountWorkflow workflow) {
    const auto& stage = workflow.stage.value;
    if (orvella::holds_alternative<Stage::RequestingVerification>(stage) ||
        orvella::holds_alternative<Stage::VerifyingCode>(stage) ||
        orvella::holds_alternative<Stage::Submitting>(stage)) {
        return refuse(std::move(workflow), "cancel while account-deletion request is in flight");
    }
    return finish(DeleteAccountTransition::Cancelled);
}

}  // namespace

// Begins at the review with no failure to show; nothing is sent until the user continues.
DeleteAccountWorkflow DeleteAccountWorkflow::start() {
    return {{Stage::Review{}}};
}

// Takes workflow and event by value, so handlers can move payloads and stage contents out of them;
// the caller goes on with the workflow in the outcome. The context is used only by the three
// handlers that send requests.
Outcome DeleteAccountWorkflow::update(DeleteAccountWorkflow workflow,
                                      DeleteAccountWorkflowEvent event,
                                      const WorkflowServerContext& context) {
    return orvella::visit(
        Overloaded{
            [&](Event::BeginVerification&) -> Outcome {
                return begin(std::move(workflow), context);
            },
            [&](Event::Cancel&) -> Outcome { return cancel(std::move(workflow)); },
            [&](Event::CodeChanged& payload) -> Outcome {
                return code_changed(std::move(workflow), std::move(payload.content), context);
            },
            [&](Event::PhraseChanged& payload) -> Outcome {
                return phrase_changed(std::move(workflow), std::move(payload.content));
            },
            [&](Event::SubmitDeletion&) -> Outcome { return submit(std::move(workflow), context); },
            [&](Event::VerificationRequested& payload) -> Outcome {
                return verification_requested(std::move(workflow), payload.response);
            },
            [&](Event::CodeVerified& payload) -> Outcome {
                return code_verified(std::move(workflow), std::move(payload.response));
            },
            [&](Event::DeletionCompleted& payload) -> Outcome {
                return deletion_completed(std::move(workflow), payload.response);
            },
        },
        event.value);
}

std::string_view to_string(const DeleteAccountWorkflowEvent& event) {
    // Looked up by the variant's index, so the order here must follow the order of the event's
    // alternatives, and a new alternative needs its text at the same position; `at` throws for an
    // index past the end. Only the kind of event is named, never its code, phrase or token.
    static constexpr std::array<std::string_view, 8> texts{
        "begin verification", "cancel",
        "code changed",       "phrase changed",
        "submit deletion",    "verification requested",
        "code verified",      "deletion completed"};
    return texts.at(event.value.index());
}

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::delete_account
