/*
 * Drives an action form from its opening to a save or a cancel. A workflow starts from a blank
 * form, either for the individual the recipient context preselects or for one fixed individual.
 * Each update takes the workflow by value and gives it back inside a continuing outcome, or ends
 * it with a cancelled or saved transition. A save that does not validate keeps the workflow open,
 * and a valid one hands on both the workflow and the commit.
 */
#include "app/core/workspace_activity/workflows/action/action_workflow.hpp"

#include <utility>

#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::workflows::action {

namespace {

constexpr const char* kActionWorkflowTarget = "workspace_activity::workflows::action";

using Continuing = ActionWorkflowOutcome::Continuing;
using Completing = ActionWorkflowOutcome::Completing;

}  // namespace

std::string to_string(const ActionWorkflowEvent& event) {
    using Event = ActionWorkflowEvent;
    return orvella::visit(
        orvella::Overloaded{
            [](const Event::Form& form) { return "form (" + to_string(form.event) + ")"; },
            [](const Event::Save&) { return std::string("save"); },
            [](const Event::Cancel&) { return std::string("cancel"); }},
        event.value);
}

std::optional<ActionWorkflow> ActionWorkflow::add(
    recipients::RecipientContext recipients, const domain::workspace::WorkspaceReader& reader) {
    auto initial = recipients.initial(reader);
    if (!initial) {
        return std::nullopt;
    }
    // The preselected individual was read from the context before the context itself is moved into
    // the workflow.
    return ActionWorkflow{ActionForm::blank(std::move(*initial)), std::move(recipients)};
}

ActionWorkflow ActionWorkflow::add_for(IndividualTarget target) {
    // Copies the target, because it is needed again below as the workflow's one recipient; that
    // second use moves it.
    auto form = ActionForm::blank(target);
    return ActionWorkflow{std::move(form),
                          {recipients::RecipientContext::Individual{std::move(target)}}};
}

ActionWorkflowOutcome update(ActionWorkflow workflow, ActionWorkflowEvent event,
                             temporal::date::Date today) {
    using Event = ActionWorkflowEvent;
    if (auto* form_event = orvella::get_if<Event::Form>(&event.value)) {
        workflow.form.update(std::move(form_event->event), today);
        return Continuing::rendering(std::move(workflow));
    }
    if (orvella::holds_alternative<Event::Cancel>(event.value)) {
        return Completing::rendering(
            ActionWorkflowTransition{ActionWorkflowTransition::Cancelled{}});
    }
    // Save is the one event left here. into_commit consumes the form it is called on, so it gets a
    // copy and the workflow keeps its own form for either outcome.
    auto form = workflow.form;
    auto commit = std::move(form).into_commit(today);
    if (!commit) {
        ORVELLA_LOG_WARN(kActionWorkflowTarget,
                         "action save fired while invalid; the view should gate Save on can_save");
        return Continuing::rendering(std::move(workflow));
    }
    // What a view kept of the recipients holds a snapshot of the people, which the cache would
    // then copy to follow the commit; a refused commit's form builds it again.
    workflow.form.recipients_view = std::make_shared<RecipientsViewCacheSlot>();
    // The workflow still holds the form as the user left it, so the attempt can reopen it. Its
    // recipients slot is now a new one, and earlier copies of the form keep the old slot.
    return Completing::rendering(ActionWorkflowTransition{
        ActionWorkflowTransition::Saved{std::make_unique<ActionCommitAttempt>(
            ActionCommitAttempt{std::move(workflow), std::move(*commit)})}});
}

}  // namespace orvella::workspace_activity::workflows::action
