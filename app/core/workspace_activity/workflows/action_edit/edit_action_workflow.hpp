// Changing an existing action from one of its occurrences: an action form seeded from the stored
// action that remembers which fields the user touched, so that the commit sends only those. It
// never changes whom the action is for.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_activity/screens/tasks/action_edit_commit.hpp"
#include "app/core/workspace_activity/workflows/action/action_form.hpp"
#include "app/core/workspace_activity/workflows/action_edit/edit_action_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/form_workflow.hpp"

namespace orvella::workspace_activity::workflows::action_edit {

// "form …", "save", "cancel".
std::string to_string(const EditActionWorkflowEvent& event);

enum class EditActionField { Kind, Title, Date, Owner, Recurrence };

using EditActionWorkflowTransition = WorkflowTransition<screens::tasks::ActionEditCommit>;

struct EditActionWorkflow {
    action::ActionForm form;
    documents::id::OccurrenceId occurrence;
    std::set<EditActionField> changed;

    // None when the occurrence or its action is gone.
    static std::optional<EditActionWorkflow> open(const documents::id::OccurrenceId& occurrence,
                                                  const domain::workspace::WorkspaceReader& reader);

    bool can_save(temporal::date::Date today) const;
};

using EditActionOutcome =
    state_machine::outcome::dual::Outcome<EditActionWorkflow, EditActionWorkflowTransition,
                                          EditActionWorkflowEvent>;

// Every outcome carries one render request.
EditActionOutcome update(EditActionWorkflow workflow, EditActionWorkflowEvent event,
                         temporal::date::Date today);

}  // namespace orvella::workspace_activity::workflows::action_edit
