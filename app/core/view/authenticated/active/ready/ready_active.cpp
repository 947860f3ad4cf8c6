/*
 * Makes the update notice and picks the single workflow to show from an account workflow and one
 * of the workspace activity.
 */
#include "app/core/view/authenticated/active/ready/ready_active.hpp"

#include <utility>

#include "app/core/model/initialized/authenticated/active/ready/workflow/ready_workflow.hpp"
#include "app/core/strings/common_strings/catalog.hpp"

namespace orvella::view::authenticated::active::ready {

ReadyActiveViewModel ReadyActiveViewModel::update_required(localization::Locale locale) {
    return {UpdateRequired{std::string(common_strings::catalog::translate(
        "active.update_required", localization::as_ref(locale)))}};
}

std::optional<ReadyActiveWorkflowViewModel> ready_active_workflow_view_model(
    const model::initialized::authenticated::active::ready::workflow::ReadyWorkflow*
        account_workflow,
    std::optional<workspace_activity::WorkspaceActivityWorkflowViewModel> workspace_workflow,
    std::optional<std::string> workspace_save_refusal, localization::Locale locale) {
    // Tested first, so when both are open the workspace workflow and its save refusal are dropped
    // from this result.
    if (account_workflow != nullptr) {
        return ReadyActiveWorkflowViewModel{ReadyActiveWorkflowViewModel::Ready{
            workflow::ready_workflow_view_model(*account_workflow, locale)}};
    }
    // The refusal travels only with a workflow; a refusal passed without one is ignored.
    if (workspace_workflow) {
        return ReadyActiveWorkflowViewModel{ReadyActiveWorkflowViewModel::Workspace{
            std::move(*workspace_workflow), std::move(workspace_save_refusal)}};
    }
    // Neither is open, so the view model carries no workflow.
    return std::nullopt;
}

}  // namespace orvella::view::authenticated::active::ready
