// The add-action workflow: an action form and the individuals the action may be for. It never
// creates the action itself: a valid save completes with an attempt for the commit pipeline.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_activity/workflows/action/action_form.hpp"
#include "app/core/workspace_activity/workflows/action/action_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/form_workflow.hpp"
#include "app/core/workspace_activity/workflows/recipients.hpp"

namespace orvella::workspace_activity::workflows::action {

// "form (…)", "save", "cancel".
std::string to_string(const ActionWorkflowEvent& event);

struct ActionCommitAttempt;

struct ActionWorkflow {
    ActionForm form;
    recipients::RecipientContext recipients;

    // None when the context has no one to preselect.
    static std::optional<ActionWorkflow> add(recipients::RecipientContext recipients,
                                             const domain::workspace::WorkspaceReader& reader);
    // Fixed to one individual.
    static ActionWorkflow add_for(IndividualTarget target);
};

// The workflow as it was at the save, which reopens it when the commit is refused, and the
// validated action.
struct ActionCommitAttempt {
    ActionWorkflow workflow;
    ActionCommit commit;
};

using ActionWorkflowTransition = WorkflowTransition<ActionCommitAttempt>;

using ActionWorkflowOutcome =
    state_machine::outcome::dual::Outcome<ActionWorkflow, ActionWorkflowTransition,
                                          ActionWorkflowEvent>;

// Every outcome carries one render request.
ActionWorkflowOutcome update(ActionWorkflow workflow, ActionWorkflowEvent event,
                             temporal::date::Date today);

}  // namespace orvella::workspace_activity::workflows::action
