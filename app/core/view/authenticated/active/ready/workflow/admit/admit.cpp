#include "app/core/view/authenticated/active/ready/workflow/admit/admit.hpp"

#include <utility>

#include "app/core/api/client/details.hpp"
#include "app/core/model/event.hpp"
#include "app/core/strings/account_strings/catalog.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workflow/state/admit_workflow.hpp"

namespace orvella::view::authenticated::active::ready::workflow::admit {

namespace {

namespace admit_model = model::initialized::authenticated::active::ready::workflow;
using admit_model::admit::AdmitClientsWorkflow;
using admit_model::admit::AdmitClientsWorkflowEvent;
using admit_model::admit::PendingClient;
using components::command::Command;
using components::command::CommandAction;

std::string admit_text(std::string_view key, localization::Locale locale) {
    return std::string(account_strings::catalog::translate(key, localization::as_ref(locale)));
}

std::string with_device_name(std::string_view key, localization::Locale locale,
                             const std::string& device_name) {
    return account_strings::catalog::translate_with(key, localization::as_ref(locale),
                                                    {{"device_name", device_name}});
}

Command admit_command(std::string_view label_key, localization::Locale locale, CommandAction action,
                      AdmitClientsWorkflowEvent event) {
    return {admit_text(label_key, locale), std::nullopt, action,
            workflow_root_event(admit_model::ReadyWorkflowEvent{
                admit_model::ReadyWorkflowEvent::Admit{std::move(event)}}),
            true};
}

// The workflow only names pending requests in its stages; were one missing, the current request
// stands in, so the sheet still names a device.
const PendingClient& pending_by_id(const AdmitClientsWorkflow& workflow,
                                   const api::id::ClientPublicId& id) {
    for (const auto& client : workflow.pending) {
        if (client.id == id) {
            return client;
        }
    }
    return workflow.current_client();
}

std::optional<std::string> failure_message(const AdmitClientsWorkflow& workflow,
                                           localization::Locale locale) {
    using Reason = admit_model::admit::AdmitFailureReason;
    if (holds_alternative<Reason::None>(workflow.last_failure.value)) {
        return std::nullopt;
    }
    return admit_text(holds_alternative<Reason::RejectRequestFailed>(workflow.last_failure.value)
                          ? "active.admit.reject_failure_message"
                          : "active.admit.failure_message",
                      locale);
}

AdmitClientViewModel review(const AdmitClientsWorkflow& workflow, localization::Locale locale) {
    const PendingClient& client = workflow.current_client();
    std::string id = api::id::to_string(client.id);
    std::optional<std::string> remaining;
    if (workflow.pending.size() >= 2) {
        remaining = account_strings::catalog::translate_with("active.admit.remaining",
                                                             localization::as_ref(locale),
                                                             {{"count", workflow.pending.size()}});
    }
    return {id,
            with_device_name("active.admit.request_prompt", locale, client.device_name),
            client.device_name,
            std::string(api::client::details::to_string(client.shell_type)),
            admit_text("active.admit.guidance", locale),
            std::move(remaining),
            failure_message(workflow, locale),
            admit_command("active.admit.admit_label", locale, CommandAction::AdmitClient,
                          AdmitClientsWorkflowEvent{AdmitClientsWorkflowEvent::Approve{id}}),
            admit_command("active.admit.reject_label", locale, CommandAction::RejectClient,
                          AdmitClientsWorkflowEvent{AdmitClientsWorkflowEvent::Reject{id}})};
}

AdmitStageViewModel stage_view(const AdmitClientsWorkflow& workflow, localization::Locale locale) {
    using Stage = admit_model::admit::AdmitStage;
    using Response = admit_model::admit::FulfillResponse;
    if (const auto* approving = get_if<Stage::Approving>(&workflow.stage.value)) {
        const PendingClient& client = pending_by_id(workflow, approving->stage.client_id);
        if (holds_alternative<Response::Succeeded>(approving->stage.response.value)) {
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
    if (holds_alternative<Stage::Rekeying>(workflow.stage.value)) {
        return {AdmitStageViewModel::Rekeying{workflow.current_client().device_name,
                                              admit_text("active.admit.rekeying_message", locale),
                                              admit_text("active.admit.rekeying_detail", locale)}};
    }
    if (holds_alternative<Stage::Completed>(workflow.stage.value)) {
        return {AdmitStageViewModel::Completed{
            with_device_name("active.admit.completed_title", locale,
                             workflow.current_client().device_name),
            admit_text("active.admit.completed_message", locale),
            admit_command(workflow.pending.empty() ? "active.admit.done_label"
                                                   : "active.admit.review_next_label",
                          locale, CommandAction::AcknowledgeAdmission,
                          AdmitClientsWorkflowEvent{AdmitClientsWorkflowEvent::Acknowledge{}})}};
    }
    return {AdmitStageViewModel::Review{review(workflow, locale)}};
}

}  // namespace

AdmitClientsWorkflowViewModel admit_clients_workflow_view_model(
    const AdmitClientsWorkflow& workflow, localization::Locale locale) {
    return {admit_text("active.admit.heading", locale), stage_view(workflow, locale)};
}

}  // namespace orvella::view::authenticated::active::ready::workflow::admit
