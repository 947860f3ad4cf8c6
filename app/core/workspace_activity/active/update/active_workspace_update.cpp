/*
 * Builds the result of one workspace step and joins two such results into one. The builders start
 * from an empty update and fill the command and, where a change is to be stored, one commit slot;
 * callers may set further slots directly. Joining with and_ consumes both sides: it can be called
 * only on an rvalue and takes the other update by value, so contents are moved across. The order
 * of joining therefore decides which value survives when both sides fill the same slot.
 */
#include "app/core/workspace_activity/active/update/active_workspace_update.hpp"

#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/state_machine/route.hpp"

namespace orvella::workspace_activity::active {

namespace {

// When first already holds a value, second is left untouched and its value is dropped with the
// parameter at the end of and_.
template <class T>
void keep_first(std::optional<T>& first, std::optional<T>& second) {
    if (!first) {
        first = std::move(second);
    }
}

template <class T>
void append_all(std::vector<T>& first, std::vector<T>& second) {
    for (auto& item : second) {
        first.push_back(std::move(item));
    }
}

}  // namespace

ActiveWorkspaceUpdate ActiveWorkspaceUpdate::done() {
    return ActiveWorkspaceUpdate{};
}

ActiveWorkspaceUpdate ActiveWorkspaceUpdate::render() {
    ActiveWorkspaceUpdate update;
    update.command = effects::render<ActiveWorkspaceEvent>();
    return update;
}

ActiveWorkspaceUpdate ActiveWorkspaceUpdate::invalid(std::string message) {
    ActiveWorkspaceUpdate update;
    update.command = state_machine::route::invalid<ActiveWorkspaceEvent>(std::move(message));
    return update;
}

ActiveWorkspaceUpdate ActiveWorkspaceUpdate::reschedule(
    commands::date::RescheduleOccurrenceCommand reschedule) {
    // Starts from render() so that the step that hands over the commit also asks for a redraw.
    auto update = render();
    update.reschedule_occurrence = std::move(reschedule);
    return update;
}

ActiveWorkspaceUpdate ActiveWorkspaceUpdate::complete_schedule_task(
    documents::id::TaskId task, workflows::action::ActionCommit commit) {
    auto update = render();
    update.schedule_task = ScheduleTaskCommit{task, std::move(commit)};
    return update;
}

// A new field needs its own line here: one left out would keep this side's value and silently lose
// the one in second.
ActiveWorkspaceUpdate ActiveWorkspaceUpdate::and_(ActiveWorkspaceUpdate second) && {
    command.append(std::move(second.command));
    keep_first(move_contact, second.move_contact);
    keep_first(reschedule_occurrence, second.reschedule_occurrence);
    keep_first(defer_task, second.defer_task);
    keep_first(skip_occurrence, second.skip_occurrence);
    append_all(entry_sentiments, second.entry_sentiments);
    append_all(entry_texts, second.entry_texts);
    keep_first(complete_entry, second.complete_entry);
    keep_first(record_interaction, second.record_interaction);
    keep_first(schedule_task, second.schedule_task);
    keep_first(tasks_action_edit, second.tasks_action_edit);
    keep_first(workflow_action_edit, second.workflow_action_edit);
    keep_first(contact, second.contact);
    keep_first(user, second.user);
    keep_first(group, second.group);
    keep_first(action, second.action);
    keep_first(edit_completed_entry, second.edit_completed_entry);
    keep_first(action_delete, second.action_delete);
    keep_first(action_end, second.action_end);
    keep_first(contact_delete, second.contact_delete);
    keep_first(contact_lifecycle, second.contact_lifecycle);
    exit_ready = exit_ready || second.exit_ready;
    exit_abandoned = exit_abandoned || second.exit_abandoned;
    // Inside the body *this is an lvalue, so a plain return would copy the whole update.
    return std::move(*this);
}

}  // namespace orvella::workspace_activity::active
