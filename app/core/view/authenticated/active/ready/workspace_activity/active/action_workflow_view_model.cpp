/*
 * Builds the view models for adding and for editing an action from one shared path. Each public
 * function supplies a route that wraps form events for its own workflow, its save and cancel
 * events, and its own answer to whether saving is possible; form_workflow then assembles title,
 * recipient, form, recurrence and commands. Adding also prepares the recipient choices beforehand
 * and sets the failure afterwards, both of which editing goes without. Nothing here changes the
 * workflow: user input comes back later through the events stored in the result.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_workflow_view_model.hpp"

#include <utility>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/summary_values.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_form_fields.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/recipient_choices_memo.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/workflows/action/action_workflow.hpp"
#include "app/core/workspace_activity/workflows/action_edit/edit_action_workflow.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

namespace {

using components::catalog_text;
using components::command::Command;
using components::command::CommandAction;
using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
using ::orvella::workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
using ::orvella::workspace_activity::workflows::action::ActionForm;
using ::orvella::workspace_activity::workflows::action::ActionFormEvent;
using ::orvella::workspace_activity::workflows::action::ActionWorkflow;
using ::orvella::workspace_activity::workflows::action::ActionWorkflowEvent;
using ::orvella::workspace_activity::workflows::action::ActionWorkflowFailure;
using ::orvella::workspace_activity::workflows::action_edit::EditActionWorkflow;
using ::orvella::workspace_activity::workflows::action_edit::EditActionWorkflowEvent;

// The outer two layers that adding and editing have in common: the workflow event becomes an
// ActiveWorkspaceEvent, and that becomes the root event the shell can send back.
model::Event workflow_event(ActiveWorkspaceWorkflowEvent event) {
    return active_workspace_root_event(
        ActiveWorkspaceEvent{ActiveWorkspaceEvent::Workflow{std::move(event)}});
}

// Adding and editing differ in the alternative chosen here. An event wrapped by the wrong one of
// these two helpers would be addressed to the other workflow.
model::Event add_event(ActionWorkflowEvent event) {
    return workflow_event({ActiveWorkspaceWorkflowEvent::Action{std::move(event)}});
}

model::Event edit_event(EditActionWorkflowEvent event) {
    return workflow_event({ActiveWorkspaceWorkflowEvent::EditAction{std::move(event)}});
}

// Turns the stored failure into words. Two alternatives are recognised by type and whatever
// remains is worded as an unavailable recipient, so a new kind of failure needs its own branch
// before the last return.
std::optional<ActionWorkflowFailureViewModel> failure_view_model(
    const std::optional<ActionWorkflowFailure>& failure, const ActionForm& form,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale) {
    if (!failure) {
        return std::nullopt;
    }
    if (const auto* duplicate =
            orvella::get_if<ActionWorkflowFailure::DuplicateAction>(&failure->value)) {
        // The same text fills the action_id placeholder of the message and the existing_action_id
        // field, so the message and the field name the same action.
        auto id = domain_identifiers::ActionIdValue::from(duplicate->existing).as_str();
        return ActionWorkflowFailureViewModel{
            components::catalog_text_with("active.action.duplicate_open_action", locale,
                                          {{"action_id", id}}),
            id};
    }
    if (const auto* refused = orvella::get_if<ActionWorkflowFailure::Refused>(&failure->value)) {
        return ActionWorkflowFailureViewModel{
            components::catalog_text_with(
                "active.action.save_refused", locale,
                {{"reason", task_summaries::refusal_words(refused->refusal, locale)}}),
            std::nullopt};
    }
    // The recipient is taken from the form's present target, not from the failure, so the text
    // follows the form if its target changes while the failure is still there.
    return ActionWorkflowFailureViewModel{recipient_unavailable_text(form.target, reader, locale),
                                          std::nullopt};
}

// The title, recurrence, form and commands that adding and editing share.
ActionWorkflowViewModel form_workflow(const ActionForm& form, const char* title_key,
                                      std::optional<ActionTargetField> target,
                                      temporal::date::Date today, localization::Locale locale,
                                      const ActionFormEventRoute& route, model::Event save,
                                      bool can_save, model::Event cancel) {
    // Built ahead of the form because complete_action_form_view_model reads it through a pointer;
    // it may be moved into the result only after that call.
    auto recurrence = recurrence_section_view_model(form, today, locale, route);
    auto fields = components::form::FormViewModel::fields(
        action_form_view_model_from_values(form, today, locale, route));
    // Starts as the fixed recipient, which is what remains when the caller passes no target field.
    ActionTargetSelectionViewModel selection{ActionTargetSelectionViewModel::Immutable{}};
    if (target) {
        // Copies out of target instead of moving, since completing the form below still needs the
        // label and the choices.
        selection = {
            ActionTargetSelectionViewModel::Selectable{target->first, target->second.targets}};
    }
    auto complete = complete_action_form_view_model(std::move(fields), target, &recurrence);
    // Initialises the model by position, so the values must keep the order of its fields. The
    // second is the failure, left empty here for the caller to fill. Cancel is enabled in all
    // cases, while save follows can_save.
    return {catalog_text(title_key, locale),
            std::nullopt,
            std::move(selection),
            {std::move(complete)},
            std::move(recurrence),
            Command{catalog_text("active.action.save", locale), std::nullopt,
                    CommandAction::SaveAction, std::move(save), can_save},
            Command{catalog_text("active.action.cancel", locale), std::nullopt,
                    CommandAction::Cancel, std::move(cancel), true}};
}

}  // namespace

ActionWorkflowViewModel action_workflow_view_model(
    const ActionWorkflow& workflow, const domain::workspace::WorkspaceReader& reader,
    temporal::date::Date today, localization::Locale locale,
    const std::shared_ptr<const domain::profile::WorkspaceProfile>& people) {
    // Captures nothing, so copies of the route can be kept in the form's fields after this call
    // has returned.
    const ActionFormEventRoute route = [](ActionFormEvent event) {
        return add_event({ActionWorkflowEvent::Form{std::move(event)}});
    };
    using Context = ::orvella::workspace_activity::workflows::recipients::RecipientContext;
    std::optional<ActionTargetField> target;
    // The recipient can be chosen in every context but Individual; there target stays empty and
    // form_workflow yields the Immutable case.
    if (!orvella::holds_alternative<Context::Individual>(workflow.recipients.value)) {
        // Handed over as a callable, so the recipients are listed only if the memo calls it. It
        // refers to workflow and reader by reference and must not be kept beyond this call.
        const auto list = [&] { return workflow.recipients.choices(reader); };
        target = ActionTargetField{
            catalog_text("active.action.target_label", locale),
            RecipientChoicesMemo::of(workflow.form)
                .choices(people, list, reader, locale, workflow.form.target, route)};
    }
    // For a new action the form alone decides whether it can be saved; editing asks the workflow
    // instead.
    auto view =
        form_workflow(workflow.form, "active.action.add_title", std::move(target), today, locale,
                      route, add_event({ActionWorkflowEvent::Save{}}),
                      workflow.form.can_save(today), add_event({ActionWorkflowEvent::Cancel{}}));
    // Filled in afterwards because form_workflow, which editing uses too, always leaves it empty.
    view.failure = failure_view_model(workflow.form.failure, workflow.form, reader, locale);
    return view;
}

ActionWorkflowViewModel edit_action_workflow_view_model(const EditActionWorkflow& workflow,
                                                        temporal::date::Date today,
                                                        localization::Locale locale) {
    const ActionFormEventRoute route = [](ActionFormEvent event) {
        return edit_event({EditActionWorkflowEvent::Form{std::move(event)}});
    };
    // The missing target gives the Immutable selection and also tells the form completion that
    // there is no recipient field. Saving is asked of the workflow, since a valid but unchanged
    // form is not enough here.
    return form_workflow(workflow.form, "active.action.edit_title", std::nullopt, today, locale,
                         route, edit_event({EditActionWorkflowEvent::Save{}}),
                         workflow.can_save(today), edit_event({EditActionWorkflowEvent::Cancel{}}));
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
