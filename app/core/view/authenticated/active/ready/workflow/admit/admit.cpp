/*
 * Turns the state of the workflow that admits waiting clients into the view model of its sheet,
 * with texts in the given locale. The single entry point at the end adds a heading to the result
 * of a stage mapping, which picks one view case for the workflow's current stage and falls back to
 * the review of a request. Small helpers look up strings, find the client to name and wrap
 * workflow events into commands. Nothing here changes the workflow: a button carries a root event
 * that is to be sent back when it is used.
 */
#include "app/core/view/authenticated/active/ready/workflow/admit/admit.hpp"

#include <utility>

#include "app/core/api/client/details.hpp"
#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/admit/admit_workflow.hpp"
#include "app/core/strings/account_strings/catalog.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/components/date/date_format.hpp"

namespace orvella::view::authenticated::active::ready::workflow::admit {

namespace {

namespace admit_model = model::initialized::authenticated::active::ready::workflow;
using admit_model::admit::AdmitClientsWorkflow;
using admit_model::admit::AdmitClientsWorkflowEvent;
using admit_model::admit::PendingClient;
using components::command::Command;
using components::command::CommandAction;

// The result is an owned string, so a view model can keep it however long the catalog's text
// lives.
std::string admit_text(std::string_view key, localization::Locale locale) {
    return std::string(account_strings::catalog::translate(key, localization::as_ref(locale)));
}

std::string with_device_name(std::string_view key, localization::Locale locale,
                             const std::string& device_name) {
    return account_strings::catalog::translate_with(key, localization::as_ref(locale),
                                                    {{"device_name", device_name}});
}

// The event is wrapped step by step: the admit event goes into ReadyWorkflowEvent::Admit, that
// into a ReadyWorkflowEvent, and workflow_root_event makes the root event from it. Callers pass
// the innermost event alone.
Command admit_command(std::string_view label_key, localization::Locale locale, CommandAction action,
                      AdmitClientsWorkflowEvent event) {
    return {admit_text(label_key, locale), std::nullopt, action,
            workflow_root_event(admit_model::ReadyWorkflowEvent{
                admit_model::ReadyWorkflowEvent::Admit{std::move(event)}}),
            true};
}

// The client the sheet is about. An admission that failed after a refresh emptied the list has
// none; the sheet then names no device and its commands name no client.
const PendingClient& shown_client(const AdmitClientsWorkflow& workflow) {
    // The empty client is static because the function returns a reference: a local object would be
    // gone by the time the caller reads it. It is const and shared by all calls.
    static const PendingClient nobody{};
    const PendingClient* current = workflow.current_client();
    return current != nullptr ? *current : nobody;
}

// The pending request a running approval or rejection names; once a refresh has dropped it from
// the list, the client the user acted on stands in.
const PendingClient& pending_by_id(const AdmitClientsWorkflow& workflow,
                                   const api::id::ClientPublicId& id) {
    // The first match in the list wins. With requests A and B pending, the id of B gives B, while
    // an id that is no longer listed gives the result of shown_client, which may be the empty
    // client.
    for (const auto& client : workflow.pending) {
        if (client.id == id) {
            return client;
        }
    }
    return shown_client(workflow);
}

std::optional<std::string> failure_message(const AdmitClientsWorkflow& workflow,
                                           localization::Locale locale) {
    using Reason = admit_model::admit::AdmitFailureReason;
    if (!workflow.failure) {
        return std::nullopt;
    }
    // Rejection has a message of its own; each other failure reason, including one added later,
    // gets the general message.
    return admit_text(holds_alternative<Reason::RejectRequestFailed>(workflow.failure->value)
                          ? "active.admit.reject_failure_message"
                          : "active.admit.failure_message",
                      locale);
}

AdmitClientViewModel review(const AdmitClientsWorkflow& workflow, localization::Locale locale) {
    const PendingClient& client = shown_client(workflow);
    // The workflow is asked again for its current client because the reference from shown_client
    // does not tell a real client from the empty one. Without a client, the id is left as an empty
    // string.
    std::string id = workflow.current_client() != nullptr ? api::id::to_string(client.id) : "";
    std::optional<std::string> remaining;
    // The line about further requests appears from two pending requests on. The count passed is
    // the size of the whole list: one request gives no line, three give a count of 3.
    if (workflow.pending.size() >= 2) {
        remaining = account_strings::catalog::translate_with("active.admit.remaining",
                                                             localization::as_ref(locale),
                                                             {{"count", workflow.pending.size()}});
    }
    // The id is copied into the model and into both commands, so it must not be moved at its first
    // use, or approve and reject would carry a moved-from string. The remaining text is used once
    // and can be moved. Cancel is built by hand because it sends Dismiss to the ready workflow
    // itself, whereas admit_command would wrap its event in Admit.
    return {id,
            with_device_name("active.admit.request_prompt", locale, client.device_name),
            client.device_name,
            std::string(api::client::details::to_string(client.shell_type)),
            account_strings::catalog::translate_with(
                "active.admit.requested_at", localization::as_ref(locale),
                {{"time", components::date::instant_date_time_label_for_locale(
                              client.requested_at, localization::as_ref(locale))}}),
            admit_text("active.admit.guidance", locale),
            std::move(remaining),
            failure_message(workflow, locale),
            admit_command("active.admit.admit_label", locale, CommandAction::AdmitClient,
                          AdmitClientsWorkflowEvent{AdmitClientsWorkflowEvent::Approve{id}}),
            admit_command("active.admit.reject_label", locale, CommandAction::RejectClient,
                          AdmitClientsWorkflowEvent{AdmitClientsWorkflowEvent::Reject{id}}),
            {admit_text("active.admit.cancel_label", locale), std::nullopt, CommandAction::Cancel,
             workflow_root_event(
                 admit_model::ReadyWorkflowEvent{admit_model::ReadyWorkflowEvent::Dismiss{}}),
             true}};
}

AdmitStageViewModel stage_view(const AdmitClientsWorkflow& workflow, localization::Locale locale) {
    using Stage = admit_model::admit::AdmitStage;
    using Response = admit_model::admit::FulfillResponse;
    if (const auto* approving = get_if<Stage::Fulfilling>(&workflow.stage.value)) {
        const PendingClient& client = pending_by_id(workflow, approving->stage.client_id);
        // One model stage gives two views: once the response is Admitted the sheet says that the
        // approval was sent, and with any other response it still shows the approval as running.
        if (holds_alternative<Response::Admitted>(approving->stage.response.value)) {
            return {AdmitStageViewModel::ApprovalSent{
                with_device_name("active.admit.approval_sent_title", locale, client.device_name),
                admit_text("active.admit.approval_sent_message", locale)}};
        }
        return {AdmitStageViewModel::Approving{
            client.device_name, admit_text("active.admit.fulfilling_message", locale)}};
    }
    if (const auto* rejecting = get_if<Stage::Rejecting>(&workflow.stage.value)) {
        return {AdmitStageViewModel::Rejecting{
            pending_by_id(workflow, rejecting->stage.client_id).device_name,
            admit_text("active.admit.rejecting_message", locale)}};
    }
    // No client id is read from the rekeying stage, or from the completed stage below, so both
    // name the workflow's current client.
    if (holds_alternative<Stage::Rekeying>(workflow.stage.value)) {
        return {AdmitStageViewModel::Rekeying{shown_client(workflow).device_name,
                                              admit_text("active.admit.rekeying_message", locale),
                                              admit_text("active.admit.rekeying_detail", locale)}};
    }
    if (holds_alternative<Stage::Complete>(workflow.stage.value)) {
        return {AdmitStageViewModel::Completed{
            with_device_name("active.admit.completed_title", locale,
                             shown_client(workflow).device_name),
            admit_text("active.admit.completed_message", locale),
            admit_command(workflow.pending.empty() ? "active.admit.done_label"
                                                   : "active.admit.review_next_label",
                          locale, CommandAction::AcknowledgeAdmission,
                          AdmitClientsWorkflowEvent{AdmitClientsWorkflowEvent::Acknowledge{}})}};
    }
    // A stage that matched none of the checks above is shown as the review, so a stage newly added
    // to the model would appear as a review until it gets a branch here.
    return {AdmitStageViewModel::Review{review(workflow, locale)}};
}

}  // namespace

// The heading is the same at each stage; what changes as the workflow advances is the stage part.
AdmitClientsWorkflowViewModel admit_clients_workflow_view_model(
    const AdmitClientsWorkflow& workflow, localization::Locale locale) {
    return {admit_text("active.admit.heading", locale), stage_view(workflow, locale)};
}

}  // namespace orvella::view::authenticated::active::ready::workflow::admit
