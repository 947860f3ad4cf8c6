/*
 * Builds the details panel for one occurrence of an action, and the message shown when an edit to
 * it failed. The occurrence is looked up first and is the only thing the panel cannot do without;
 * its task, its action and the task's profile are each looked up afterwards and merely leave their
 * own fields unset when missing. The date picker reports back through the tasks screen's events,
 * whereas the edit command opens a workflow through the active workspace's events.
 */
#include "app/core/view/authenticated/active/ready/task_summaries/action_details/action_details_builder.hpp"

#include <string>
#include <utility>

#include "app/core/domain/profile/task.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/summary_values.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/task_details/task_date_commands.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/screens/tasks/entry_next_action_state.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen_event.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_section.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::action_details {

namespace {

using components::catalog_text;
using components::catalog_text_with;
using ::orvella::workspace_activity::screens::tasks::ActionEditFailure;
using ::orvella::workspace_activity::screens::tasks::TasksActionDetailsScreenEvent;
using ::orvella::workspace_activity::screens::tasks::TasksScreenEvent;
using Reason = ActionEditFailureReasonViewModel;

}  // namespace

// Pairs a typed reason with a localized sentence for each kind of failure. The two do not always
// carry the same data: some details go only into the sentence.
ActionEditFailureViewModel action_edit_failure_view_model(const ActionEditFailure& failure,
                                                          localization::Locale locale) {
    // The return type is spelled out because the branches return braced lists, from which a lambda
    // cannot deduce one.
    return orvella::visit(
        [&](const auto& value) -> ActionEditFailureViewModel {
            using Case = std::decay_t<decltype(value)>;
            // Kind and owner are kept in the reason as values, while the sentence names the owner
            // by its localized label.
            if constexpr (std::is_same_v<Case, ActionEditFailure::UnsupportedOwner>) {
                return {
                    {Reason::UnsupportedOwner{value.kind, value.owner}},
                    catalog_text_with("active.action.edit_failure.unsupported_owner", locale,
                                      {{"owner", ownership::owner_label(value.owner, locale)}})};
            } else if constexpr (std::is_same_v<Case, ActionEditFailure::MissingRepeats>) {
                return {{Reason::MissingRepeats{}},
                        catalog_text("active.action.edit_failure.missing_repeats", locale)};
            } else if constexpr (std::is_same_v<Case, ActionEditFailure::UnparsableRecurrence>) {
                // The rule and the message are put into the sentence only; the reason is an empty
                // marker.
                return {
                    {Reason::UnparsableRecurrence{}},
                    catalog_text_with("active.action.edit_failure.unparsable_recurrence", locale,
                                      {{"rule", value.rule}, {"detail", value.message}})};
            } else if constexpr (std::is_same_v<Case,
                                                ActionEditFailure::EndingBeforeCompletedHistory>) {
                return {{Reason::EndingBeforeCompletedHistory{}},
                        catalog_text("active.action.edit_failure.ending_before_history", locale)};
            } else if constexpr (std::is_same_v<Case, ActionEditFailure::DuplicateOpenAction>) {
                return {{Reason::DuplicateOpenAction{}},
                        catalog_text("active.action.edit_failure.duplicate", locale)};
            } else if constexpr (std::is_same_v<Case, ActionEditFailure::MissingOccurrence>) {
                return {{Reason::MissingOccurrence{}},
                        catalog_text("active.action.edit_failure.missing_occurrence", locale)};
            } else if constexpr (std::is_same_v<Case, ActionEditFailure::MissingAction>) {
                return {{Reason::MissingAction{}},
                        catalog_text("active.action.edit_failure.missing_action", locale)};
            } else {
                // Takes whichever alternative the tests above did not name and reads its
                // `message`. An alternative added to the failure without a branch of its own would
                // land here, and either not compile for want of that member or be shown as an
                // invariant violation.
                return {{Reason::InvariantViolation{}},
                        catalog_text_with("active.action.edit_failure.invariant", locale,
                                          {{"reason", value.message}})};
            }
        },
        failure.value);
}

// Returns nothing only when the reader does not know the occurrence. `failure` may be null,
// meaning there is no failed edit to show, and `today` serves both the date picker and the skip
// rule.
std::optional<ActionDetailsViewModel> action_details_view_model(
    const ::orvella::workspace_activity::screens::tasks::OccurrencePicker& state,
    const ActionEditFailure* failure, const domain::workspace::WorkspaceReader& reader,
    const domain::profile::TasksProfile& tasks, const avatar::WorkspaceAvatarStatuses& avatars,
    temporal::date::Date today, localization::Locale locale) {
    const auto& id = state.occurrence_id;
    const auto* occurrence = reader.occurrence(id);
    // Everything below reads through this pointer, so the check has to come first.
    if (occurrence == nullptr) {
        return std::nullopt;
    }
    ActionDetailsViewModel details;
    details.id = documents::id::to_string(id);
    // May be empty. It is kept for the end of the function too, where it decides whether the
    // delete and end commands can be offered.
    const auto task = reader.journal_task_for_occurrence(id);
    if (task) {
        details.task_id = documents::id::to_string(*task);
    }
    details.action_id = documents::id::to_string(occurrence->action_id);
    details.title = occurrence->name;
    // The date shown comes from the picker's state, not from the occurrence, so it follows what
    // has been entered in the picker.
    details.date = components::date::DatePickerViewModel::from_picker_for_locale(
        state.picker, today, locale, [](forms::forms::date::date_picker::DatePickerEvent event) {
            // Wraps each picker event as an EditDate of the action details screen, so the tasks
            // screen receives it rather than the picker's own event type.
            return tasks_root_event(TasksScreenEvent{TasksScreenEvent::ActionDetails{
                {TasksActionDetailsScreenEvent::EditDate{std::move(event)}}}});
        });
    details.state = occurrence->state;
    // Set before the skip command is built, because the command is given this same value; the flag
    // and the command therefore agree.
    details.can_skip = reader.occurrence_can_skip(id, today);
    details.skip = skip_occurrence_command(id, details.can_skip, locale);
    details.target = target_view_model(reader, avatars, occurrence->target, locale);
    details.kind = action_kind_value(occurrence->kind, locale);
    details.ownership =
        ownership::ownership_view_model(occurrence->owner, occurrence->kind, locale);
    details.owner = owner_value(occurrence->owner, locale);
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    using ::orvella::workspace_activity::active::ActiveWorkspaceWorkflowOpen;
    // Always enabled, unlike the skip command, and it carries the occurrence's id rather than the
    // action's.
    details.edit =
        Command{catalog_text("active.action.edit_title", locale), icon::AppIcon::Edit,
                components::command::CommandAction::EditAction,
                active_workspace_root_event(ActiveWorkspaceEvent{
                    ActiveWorkspaceEvent::OpenWorkflow{{ActiveWorkspaceWorkflowOpen::EditAction{
                        domain_identifiers::OccurrenceIdValue::from(id)}}}}),
                true};
    if (failure != nullptr) {
        details.edit_failure = action_edit_failure_view_model(*failure, locale);
    }
    // An action the reader cannot find, or one whose schedule is not Repeating, leaves the
    // recurrence unset; the rest of the panel is still returned.
    if (const auto* action = reader.action(occurrence->action_id)) {
        using documents::work::schedule::Schedule;
        if (const auto* series = get_if<Schedule::Repeating>(&action->schedule.value)) {
            details.recurrence = action_recurrence_view_model(series->recurrence);
        }
    }
    // A chain of lookups in which each step runs only if the one before succeeded: the task id,
    // its profile, then the Journal form of the profile's details. The test on `task` also guards
    // the dereference. With no task, `profile` is null, so `journal` is null as well.
    const auto* profile = task ? tasks.find(reader.document(), *task) : nullptr;
    const auto* journal =
        profile ? get_if<domain::profile::TaskProfileDetails::Journal>(&profile->details.value)
                : nullptr;
    // Both commands rest on what the journal profile already worked out, its delete availability
    // and its end, so they are set together or not at all. An occurrence without a journal task
    // still gets its edit and skip commands.
    if (journal != nullptr) {
        details.delete_command = action_delete_command_view_model_from_profile(
            occurrence->action_id, journal->delete_availability, locale);
        details.end_command =
            action_end_command_view_model_from_profile(occurrence->action_id, journal->end, locale);
    }
    return details;
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries::action_details
