/*
 * Builds the payloads that describe an added or edited action, turning stored dates, ids and
 * schedules into their command forms. The add payload is made from the commit alone, while the
 * edit request also reads the workspace to find the action and resolve the schedule. Both share
 * one conversion of a recurrence, so a repeating schedule looks the same in either.
 */
#include "app/core/workspace_activity/command_feed/action_requests.hpp"

#include "app/core/domain/concrete_operation_value/operation_values.hpp"
#include "app/core/domain/date_value/date_value.hpp"
#include "app/core/domain_identifiers/id_value.hpp"

namespace orvella::workspace_activity::command_feed {

namespace action_payload = orvella::commands::add_action;
using domain::date_value::DateValue;

namespace {

action_payload::ActionSchedule::Recurring recurring_payload(
    const documents::work::schedule::Recurrence& recurrence) {
    // Stays empty for a recurrence without an end, so an open-ended one is sent as such.
    std::optional<DateValue> ending;
    if (recurrence.ending) {
        ending = DateValue::from(*recurrence.ending);
    }
    return {DateValue::from(recurrence.starting), recurrence.repeats, ending};
}

}  // namespace

action_payload::ActionSchedule action_schedule(
    const documents::work::schedule::Schedule& schedule) {
    using Schedule = documents::work::schedule::Schedule;
    if (const auto* repeating = orvella::get_if<Schedule::Repeating>(&schedule.value)) {
        return {recurring_payload(repeating->recurrence)};
    }
    // Whatever is not repeating is read as one-time, so a third kind of schedule would need a
    // branch before this line.
    return {action_payload::ActionSchedule::OneTime{
        DateValue::from(orvella::get<Schedule::OneTime>(schedule.value).date)}};
}

action_payload::ActionAdd action_add(const workflows::action::ActionCommit& commit) {
    return {commit.target, commit.kind, commit.title.as_str(), action_schedule(commit.schedule),
            commit.owner};
}

std::optional<orvella::commands::request::CommandRequest> action_edit_request(
    const screens::tasks::ActionEditCommit& commit,
    const domain::workspace::WorkspaceReader& reader) {
    // The commit names an occurrence but the request must name its action, so the id is taken from
    // here.
    const auto* occurrence = reader.occurrence(commit.occurrence_id);
    if (occurrence == nullptr) {
        return std::nullopt;
    }
    auto resolved = activity_commits::resolve_schedule_edit(reader, commit.occurrence_id,
                                                            commit.date, commit.schedule);
    if (!resolved) {
        return std::nullopt;
    }
    using Recurrence = orvella::commands::update_action::ActionRecurrenceEdit;
    using Schedule = documents::work::schedule::Schedule;
    // Stays unchanged when the resolved edit holds no schedule. A repeating schedule is sent
    // whole, and a one-time one becomes Remove, since it has no recurrence left to describe.
    Recurrence recurrence{Recurrence::Unchanged{}};
    if (const auto& schedule = resolved.value()) {
        if (const auto* repeating = orvella::get_if<Schedule::Repeating>(&schedule->value)) {
            recurrence = Recurrence{recurring_payload(repeating->recurrence)};
        } else {
            recurrence = Recurrence{Recurrence::Remove{}};
        }
    }
    using DateEdit = domain::concrete_operation_value::DateOperationValue;
    // Taken from the commit's own date, not from the resolved schedule: without a date in the
    // commit the request says unchanged, even if the recurrence above was replaced.
    const DateEdit date = commit.date ? DateEdit{DateEdit::Changed{DateValue::from(*commit.date)}}
                                      : DateEdit{DateEdit::Unchanged{}};
    return orvella::commands::request::CommandRequest{
        orvella::commands::request::CommandRequest::UpdateAction{
            {domain_identifiers::ActionIdValue::from(occurrence->action_id),
             domain::concrete_operation_value::from_required_text(commit.title), date, commit.owner,
             std::move(recurrence), commit.kind}}};
}

}  // namespace orvella::workspace_activity::command_feed
