/*
 * Builds the screens for deleting an action and for ending a recurring one, each either a
 * confirmation or a failure. Both paths first describe the action through removed_action, then
 * choose the screen from the workflow's failure, and deletion also looks at whether a replacement
 * next step is being edited. The buttons carry finished root events: delete_event and end_event
 * wrap a workflow's event, and removal_workflow_event lifts it the rest of the way. The workflows
 * are only read here; they change when those events are handled.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_removal.hpp"

#include <utility>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/integration/removal_refusals.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/summary_values.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/review_texts.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/next_action_form/next_action_form.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_workflows.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

namespace {

namespace flows = ::orvella::workspace_activity::workflows;
namespace confirmation = components::confirmation;
using components::command::CommandAction;
using flows::ActiveWorkspaceWorkflowEvent;
using flows::action_delete::ActionDeleteWorkflowEvent;
using flows::action_end::ActionEndWorkflowEvent;
using task_summaries::actions::ActionDeleteUnavailableReasonViewModel;
using task_summaries::actions::ActionEndUnavailableReasonViewModel;

// The one place where removal events are lifted to the root event, so deleting and ending share
// the same path.
model::Event removal_workflow_event(ActiveWorkspaceWorkflowEvent event) {
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    return active_workspace_root_event(
        ActiveWorkspaceEvent{ActiveWorkspaceEvent::Workflow{std::move(event)}});
}

model::Event delete_event(ActionDeleteWorkflowEvent event) {
    return removal_workflow_event({ActiveWorkspaceWorkflowEvent::ActionDelete{std::move(event)}});
}

model::Event end_event(ActionEndWorkflowEvent event) {
    return removal_workflow_event({ActiveWorkspaceWorkflowEvent::ActionEnd{std::move(event)}});
}

// Keeps kind and owner both as a value and as a localized label, so that code can compare the one
// and show the other. The target is looked up through the reader at each build and is not taken
// from the summary as text.
RemovedActionViewModel removed_action(const flows::ActionSummary& action,
                                      const domain::workspace::WorkspaceReader& reader,
                                      const avatar::WorkspaceAvatarStatuses& avatars,
                                      localization::Locale locale) {
    auto kind = task_summaries::action_kind_value(action.kind, locale);
    auto owner = task_summaries::owner_value(action.owner, locale);
    return {domain_identifiers::ActionIdValue::from(action.action).as_str(),
            action.name,
            task_summaries::target_view_model(reader, avatars, action.individual, locale),
            kind.value,
            std::move(kind.label),
            owner.value,
            std::move(owner.label)};
}

// Copies what it needs, leaving `action` whole so the caller can still move it into its view model
// afterwards.
confirmation::ConfirmationSubjectViewModel action_subject(const RemovedActionViewModel& action) {
    return {confirmation::ConfirmationSubjectViewModel::Action{
        action.title, action.target, action.kind_label, action.owner_label}};
}

// Maps a failure in three steps: kinds with a reason of their own, then refusals that have
// localized words, then the domain's text. CompletedHistory, for example, returns from the switch
// and never reaches the later steps.
ActionDeleteUnavailableReasonViewModel delete_reason(
    const flows::action_delete::ActionDeleteWorkflowFailure& failure, localization::Locale locale) {
    using Kind = flows::action_delete::ActionDeleteWorkflowFailure::Kind;
    using Reason = ActionDeleteUnavailableReasonViewModel;
    switch (failure.kind) {
        case Kind::CompletedHistory:
            return {Reason::CompletedHistory{}};
        case Kind::MissingAction:
            return {Reason::MissingAction{}};
        default:
            break;
    }
    // The lookup gives nothing for a kind without prepared words. The last return then uses
    // to_string, which takes no locale, so that text is the same in each language.
    if (const auto blocked = ::orvella::integration::command::deletion_blocked(failure.kind)) {
        return {Reason::InvariantViolation{task_summaries::blocked_words(*blocked, locale)}};
    }
    return {Reason::InvariantViolation{flows::action_delete::to_string(failure)}};
}

// Works in the same order as delete_reason, with four kinds that have a reason of their own. A new
// kind falls through the default to the lookup below, so it still gives a reason without a case
// here.
ActionEndUnavailableReasonViewModel end_reason(
    const flows::action_end::ActionEndWorkflowFailure& failure, localization::Locale locale) {
    using Kind = flows::action_end::ActionEndWorkflowFailure::Kind;
    using Reason = ActionEndUnavailableReasonViewModel;
    switch (failure.kind) {
        case Kind::NotRecurring:
            return {Reason::NotRecurring{}};
        case Kind::NoCompletedHistory:
            return {Reason::NoCompletedHistory{}};
        case Kind::AlreadyEnded:
            return {Reason::AlreadyEnded{}};
        case Kind::MissingAction:
            return {Reason::MissingAction{}};
        default:
            break;
    }
    // The other reasons the rules name are said as the intents say them; only a refusal nobody
    // foresaw keeps the domain's own words.
    if (const auto blocked = ::orvella::integration::command::end_blocked(failure.kind)) {
        return {Reason::InvariantViolation{task_summaries::blocked_words(*blocked, locale)}};
    }
    return {Reason::InvariantViolation{flows::action_end::to_string(failure)}};
}

// The replacement next step, one section whose edits go to the delete confirmation.
components::form::FormViewModel delete_next_action_form(
    const flows::next_action_form::NextActionForm& form, temporal::date::Date today,
    localization::Locale locale) {
    // The callback captures nothing, so it stays valid however long the section keeps it.
    return next_action_form::next_action_section(
        form,
        [](flows::next_action_form::NextActionFormEvent event) {
            return delete_event({ActionDeleteWorkflowEvent::EditNextAction{std::move(event)}});
        },
        today, locale);
}

}  // namespace

// The outcome depends on two optionals. A failure without a next step gives the failure screen;
// the other three combinations give the confirmation, with the form if there is a next step and
// with a message if there is a failure as well.
ActionDeleteWorkflowViewModel action_delete_workflow_view_model(
    const flows::action_delete::ActionDeleteWorkflow& workflow,
    const domain::workspace::WorkspaceReader& reader,
    const avatar::WorkspaceAvatarStatuses& avatars, temporal::date::Date today,
    localization::Locale locale) {
    auto action = removed_action(workflow.action, reader, avatars, locale);
    const task_summaries::actions::ActionDeleteImpactViewModel impact{
        workflow.impact.occurrences, workflow.impact.tasks, workflow.impact.entries};
    // Either screen needs its own cancel event, so it is built on demand in the branch that is
    // taken.
    const auto cancel = [] { return delete_event({ActionDeleteWorkflowEvent::Cancel{}}); };
    // While a next step is being edited, a failure must not replace the screen, or the form with
    // the user's input would disappear from view.
    if (workflow.failure && !workflow.next_action) {
        return {ActionDeleteWorkflowViewModel::Failure{ActionDeleteFailureViewModel{
            confirmation::unavailable_confirmation(
                components::catalog_text("active.action.delete_failed_title", locale), locale,
                cancel()),
            std::move(action.id), delete_reason(*workflow.failure, locale)}}};
    }
    // Reads action.title, so it has to run before `action` is moved into the result.
    auto text = ActionDeleteReviewText::make(locale, action.title, impact,
                                             workflow.removes_completed_history);
    confirmation::ConfirmationInputViewModel input{
        confirmation::ConfirmationInputViewModel::None{}};
    // Replaces the empty input, so the confirmation asks for a next step only when the workflow
    // holds one.
    if (workflow.next_action) {
        input = {confirmation::ConfirmationInputViewModel::NextAction{
            delete_next_action_form(*workflow.next_action, today, locale)}};
    }
    std::optional<std::string> failure_message;
    // Reached with a failure only when a next step is present, since the early return took the
    // other case. The message is a general one; delete_reason is not used on this path.
    if (workflow.failure) {
        failure_message = components::catalog_text("active.workflow.unavailable", locale);
    }
    // Confirm is enabled by the workflow's own can_confirm for today, while cancel has no
    // condition. action_subject copies from `action` here, ahead of its move below.
    auto review = confirmation::review_confirmation(
        std::move(text), action_subject(action), std::move(input), std::move(failure_message),
        {CommandAction::DeleteTask, delete_event({ActionDeleteWorkflowEvent::Confirm{}}),
         workflow.can_confirm(today), cancel()});
    return {ActionDeleteWorkflowViewModel::Confirmation{ActionDeleteConfirmationViewModel{
        std::move(review), std::move(action), impact, workflow.removes_completed_history}}};
}

// Unlike deletion, ending has no next step to edit, so a failure always replaces the confirmation
// and `today` is not needed.
ActionEndWorkflowViewModel action_end_workflow_view_model(
    const flows::action_end::ActionEndWorkflow& workflow,
    const domain::workspace::WorkspaceReader& reader,
    const avatar::WorkspaceAvatarStatuses& avatars, localization::Locale locale) {
    auto action = removed_action(workflow.action, reader, avatars, locale);
    const task_summaries::actions::ActionEndImpactViewModel impact{
        workflow.impact.occurrences, workflow.impact.tasks, workflow.impact.entries};
    // Made before the failure check because both screens use it: the failure screen takes only its
    // title, the confirmation takes the whole text. Just one of the two moves runs per call.
    auto text = ActionEndReviewText::make(locale, impact);
    const auto cancel = [] { return end_event({ActionEndWorkflowEvent::Cancel{}}); };
    if (workflow.failure) {
        return {ActionEndWorkflowViewModel::Failure{ActionEndFailureViewModel{
            confirmation::unavailable_confirmation(std::move(text.title), locale, cancel()),
            std::move(action.id), end_reason(*workflow.failure, locale)}}};
    }
    // Confirm is always enabled, as there is no input to complete first, and the message is empty
    // because a failure has already returned above.
    auto review = confirmation::review_confirmation(
        std::move(text), action_subject(action), {confirmation::ConfirmationInputViewModel::None{}},
        std::nullopt,
        {CommandAction::EndAction, end_event({ActionEndWorkflowEvent::Confirm{}}), true, cancel()});
    return {ActionEndWorkflowViewModel::Confirmation{
        ActionEndConfirmationViewModel{std::move(review), std::move(action), impact}}};
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
