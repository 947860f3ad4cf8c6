/*
 * Turns a router event into one line of text by visiting its case, writing that case's prefix and
 * then the child event's own text. Most children supply that text themselves; for interaction
 * recording and action deletion the two local helpers make it. The text names the kind of step, so
 * it follows the event's structure and needs no workflow or store.
 */
#include "app/core/workspace_activity/workflows/router/workflow_event.hpp"

#include "app/core/workspace_activity/workflows/action/action_workflow.hpp"
#include "app/core/workspace_activity/workflows/action_edit/edit_action_workflow.hpp"
#include "app/core/workspace_activity/workflows/contact/contact_workflow.hpp"
#include "app/core/workspace_activity/workflows/contact_lifecycle/contact_lifecycle_workflow.hpp"
#include "app/core/workspace_activity/workflows/edit_completed_entry/edit_completed_entry_workflow.hpp"
#include "app/core/workspace_activity/workflows/group/group_workflow.hpp"
#include "app/core/workspace_activity/workflows/next_action_form.hpp"
#include "app/core/workspace_activity/workflows/record_interaction.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_workflows.hpp"
#include "app/core/workspace_activity/workflows/user/user_workflow.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::workflows {

namespace {

// The workflows whose events have no display of their own print their step by name.
std::string recording_step(const record_interaction::RecordInteractionWorkflowEvent& event) {
    // Indexed by the event's variant case, so the names must stay in the order of its cases and a
    // new case needs a name here. Index 2, for example, prints "interaction recording cancel" once
    // the prefix is added.
    static constexpr const char* kRecordingSteps[] = {"form", "save", "cancel"};
    return kRecordingSteps[event.value.index()];
}

std::string deletion_step(const action_delete::ActionDeleteWorkflowEvent& event) {
    using Delete = action_delete::ActionDeleteWorkflowEvent;
    if (const auto* edit = orvella::get_if<Delete::EditNextAction>(&event.value)) {
        return "edit next action (" + next_action_form::to_string(edit->event) + ")";
    }
    // Cancel is what remains after the two tests, so a further case would be printed as "cancel"
    // until it gets its own check.
    return orvella::holds_alternative<Delete::Confirm>(event.value) ? "confirm" : "cancel";
}

}  // namespace

std::string to_string(const ActiveWorkspaceWorkflowEvent& event) {
    using E = ActiveWorkspaceWorkflowEvent;
    // There is no catch-all lambda, so each case of the variant needs one of its own. The
    // unqualified to_string calls are resolved by the type of the child's event.
    return orvella::visit(
        orvella::Overloaded{
            [](const E::Contact& e) { return "contact " + contact::to_string(e.event); },
            [](const E::User& e) { return "user " + user::to_string(e.event); },
            [](const E::Group& e) { return "group " + group::to_string(e.event); },
            [](const E::Action& e) { return "action " + action::to_string(e.event); },
            [](const E::RecordInteraction& e) {
                return "interaction recording " + recording_step(e.event);
            },
            [](const E::EditAction& e) { return "edit action " + action_edit::to_string(e.event); },
            [](const E::EditCompletedEntry& e) {
                return "edit completed entry " + edit_completed_entry::to_string(e.event);
            },
            [](const E::ActionDelete& e) { return "action delete " + deletion_step(e.event); },
            [](const E::ActionEnd& e) { return "action end " + to_string(e.event); },
            [](const E::ContactDelete& e) { return "contact delete " + to_string(e.event); },
            [](const E::ContactLifecycle& e) {
                return "contact lifecycle " + contact_lifecycle::to_string(e.event);
            }},
        event.value);
}

}  // namespace orvella::workspace_activity::workflows
