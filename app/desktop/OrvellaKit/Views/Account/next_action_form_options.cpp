/*
 * Binds one shared form to two workflows by translating field ids into control names and text
 * edits into events. The options hold a callback instead of a fixed workflow, and both
 * translations ask it at the time they run.
 */
#include "app/desktop/OrvellaKit/Views/Account/next_action_form_options.hpp"

#include <utility>

#include "app/core/workspace_activity/workflows/router/workflow_event.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaKit/Style/contact_lifecycle_semantics.hpp"

namespace orvella::kit::account {

namespace {

using view::components::form::FormFieldId;
namespace workflows = workspace_activity::workflows;
namespace lifecycle_ids = style::contact_lifecycle_semantics;

}  // namespace

NextActionWorkflow next_action_workflow(view::components::command::CommandAction confirm) {
    return confirm == view::components::command::CommandAction::ActivateContact
               ? NextActionWorkflow::ContactLifecycle
               : NextActionWorkflow::ActionDelete;
}

// For the date field, ActionDelete gives "action.delete.nextaction.date", while ContactLifecycle
// takes its name from the shared lifecycle constants. A field outside the three cases gets an
// empty name.
QString next_action_identifier(FormFieldId field, NextActionWorkflow workflow) {
    const bool lifecycle = workflow == NextActionWorkflow::ContactLifecycle;
    switch (field) {
        case FormFieldId::NextActionMode:
            return lifecycle ? qid(lifecycle_ids::next_action_choice)
                             : QStringLiteral("action.delete.nextaction.choice");
        case FormFieldId::NextActionEventName:
            return lifecycle ? qid(lifecycle_ids::next_action_event_input)
                             : QStringLiteral("action.delete.nextaction.event.input");
        case FormFieldId::NextActionDate:
            return lifecycle ? qid(lifecycle_ids::next_action_date)
                             : QStringLiteral("action.delete.nextaction.date");
        default:
            return {};
    }
}

app::Event next_action_name_edit(forms::forms::text::content::TextContent content,
                                 NextActionWorkflow workflow) {
    // The inner edit is the same for both workflows; what differs is the outer event, which
    // decides the workflow that receives it.
    const workflows::next_action_form::NextActionFormEvent edit{
        workflows::next_action_form::NextActionFormEvent::EditEventName{std::move(content)}};
    if (workflow == NextActionWorkflow::ContactLifecycle) {
        return into(workflows::ActiveWorkspaceWorkflowEvent{
            workflows::ActiveWorkspaceWorkflowEvent::ContactLifecycle{
                {workflows::contact_lifecycle::ContactLifecycleWorkflowEvent::EditNextAction{
                    edit}}}});
    }
    return into(workflows::ActiveWorkspaceWorkflowEvent{
        workflows::ActiveWorkspaceWorkflowEvent::ActionDelete{
            {workflows::action_delete::ActionDeleteWorkflowEvent::EditNextAction{edit}}}});
}

// Each lambda keeps its own copy of `workflow`, so whatever that callback refers to must outlive
// the form. ConfirmationView passes one that captures the view itself.
FormOptions next_action_form_options(std::function<NextActionWorkflow()> workflow) {
    FormOptions options;
    // The field id is ignored because the form has a single text field. With a second one, its
    // text would be sent as the event's name too.
    options.text_edit = [workflow](FormFieldId, forms::forms::text::content::TextContent content) {
        return next_action_name_edit(std::move(content), workflow());
    };
    options.identifier = [workflow](FormFieldId field) {
        return next_action_identifier(field, workflow());
    };
    return options;
}

}  // namespace orvella::kit::account
