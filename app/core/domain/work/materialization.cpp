/*
 * Finds the dates a schedule calls for and turns an action plus one date into three linked
 * records. Lookups go through CurrentLinks, and planning builds the records in memory without
 * touching the document; the document changes only when a plan is applied. The checked path runs
 * in a fixed order, duplicate test, then plan, then apply, so a refusal leaves the document as it
 * was.
 */
#include "app/core/domain/work/materialization.hpp"

#include <algorithm>
#include <utility>

#include "app/core/documents/workspace/duplicate_search.hpp"
#include "app/core/domain/work/occurrence_work.hpp"
#include "app/core/primitives/white_space.hpp"

namespace orvella::domain::work {

namespace {

using documents::work::occurrence::OccurrenceState;
using temporal::date::Date;

// The rule's date unless it lies after the recurrence's ending.
std::optional<Date> within_ending(const Recurrence& recurrence, Date found) {
    // The ending is inclusive: with an ending of 30 June, a found date of 30 June is kept and 1
    // July gives no date.
    if (recurrence.ending && found > *recurrence.ending) {
        return std::nullopt;
    }
    return found;
}

}  // namespace

NextDate schedule_next_occurrence_from(const Schedule& schedule, Date start) {
    if (const auto* one_time = orvella::get_if<Schedule::OneTime>(&schedule.value)) {
        return std::optional<Date>(one_time->date);
    }
    // Anything that is not one-time is taken to be repeating, so a further kind of schedule would
    // need its own branch before this line.
    const Recurrence& recurrence = orvella::get<Schedule::Repeating>(schedule.value).recurrence;
    auto rule = recurrence.try_as_rule();
    // A rule that cannot be read is an error here, kept apart from the empty date that means the
    // recurrence has run out.
    if (!rule) {
        return Unexpected(error::Error(std::move(rule).error()));
    }
    return within_ending(recurrence, rule->next_occurrence_from(start));
}

NextDate schedule_next_recurring_occurrence_after(const Schedule& schedule, Date after) {
    const auto* repeating = orvella::get_if<Schedule::Repeating>(&schedule.value);
    // A success holding no date, not an error: callers have to check the result first and the
    // optional inside it second.
    if (repeating == nullptr) {
        return std::optional<Date>();
    }
    auto rule = repeating->recurrence.try_as_rule();
    if (!rule) {
        return Unexpected(error::Error(std::move(rule).error()));
    }
    return within_ending(repeating->recurrence, rule->next_occurrence_after(after));
}

bool recurrence_is_ended(const Recurrence& recurrence, Date today) {
    if (!recurrence.ending) {
        return false;
    }
    const auto rule = recurrence.try_as_rule();
    // Looks at the next rule date rather than at today, so a recurrence can end before its ending
    // day. With an ending of 30 June and a weekly rule whose dates include 28 June and 5 July, it
    // is still running on 28 June but ended on 29 June.
    return rule && rule->next_occurrence_from(today) > *recurrence.ending;
}

Result<ActionDefinition, error::Error> action_definition_from_action(
    const documents::work::action::ActionDocument& action) {
    // Trimming comes before the emptiness test, so a name made only of white space is refused too.
    auto name = primitives::string::NonEmptyString::from_str(
        primitives::text::trim_white_space(action.name));
    if (!name) {
        return Unexpected(error::Error(std::move(name).error()));
    }
    return ActionDefinition{std::move(*name), action.target, action.kind, action.owner};
}

std::optional<ActionId> duplicate_open_action_id_for_candidate(const CurrentLinks& work,
                                                               const DuplicateQuery& query) {
    if (query.dates.empty()) {
        return std::nullopt;
    }
    // The search receives its links as callbacks, which lets it use the indexes behind `work`.
    // They capture `work` by reference and so are good only while this call runs.
    return documents::workspace::open_duplicate_action_id(
        work.document(),
        {.target = query.target,
         .name = primitives::text::trim_white_space(query.name),
         .schedule = query.schedule,
         .dates = query.dates,
         .excluded = query.excluded},
        {.actions_of =
             [&work](const IndividualId& target) { return work.actions_of_target(target); },
         .occurrences_of =
             [&work](const ActionId& action_id) { return work.occurrences_of_action(action_id); },
         .is_completed =
             [&work](const OccurrenceId& occurrence_id) {
                 return work.is_completed(occurrence_id);
             }});
}

MaterializedOccurrencePlan materialized_occurrence_plan(const ActionId& action_id,
                                                        const ActionDefinition& definition,
                                                        Date date, Date created) {
    // The ids are made before the records because the task and the entry both point at the
    // occurrence by its id. For a date of 10 March planned on 1 March, the occurrence's date and
    // the task's due day are 10 March, and the task's created day is 1 March.
    const OccurrenceReferences ids{OccurrenceId::generate(), TaskId::generate(),
                                   EntryId::generate()};
    return {
        .ids = ids,
        .occurrence = {.action_id = action_id,
                       .target = definition.target,
                       .kind = definition.kind,
                       .name = definition.name.as_str(),
                       .owner = definition.owner,
                       .date = date,
                       .state = OccurrenceState::Scheduled},
        .task = {.kind = {documents::work::task::TaskReference::Journal{ids.occurrence_id}},
                 .created = created,
                 .due = date,
                 .completed_at = std::nullopt},
        .entry = {.occurrence_id = ids.occurrence_id,
                  .observations = std::nullopt,
                  .sentiment = std::nullopt,
                  .comments = std::nullopt,
                  .next_action = std::nullopt},
    };
}

Result<MaterializedOccurrencePlan, error::Error> materialized_occurrence_plan_checked(
    const CurrentLinks& work, const ActionId& action_id, const ActionDefinition& definition,
    const Schedule& schedule, Date date, Date created) {
    // A named array, because the query holds only a span and the date must outlive the call.
    const Date dates[] = {date};
    // The action itself is excluded, so the test concerns other actions only and its own open
    // occurrences do not block a new one.
    if (const auto duplicate =
            duplicate_open_action_id_for_candidate(work, {.excluded = action_id,
                                                          .target = definition.target,
                                                          .name = definition.name.as_str(),
                                                          .schedule = schedule,
                                                          .dates = dates})) {
        return error::refuse(error::Error::DuplicateOpenAction{*duplicate});
    }
    return materialized_occurrence_plan(action_id, definition, date, created);
}

void apply_materialized_occurrence_plan(WorkspaceDocument& document,
                                        MaterializedOccurrencePlan plan) {
    // The occurrence goes in first, so the record that the task and the entry refer to is already
    // there when they are inserted.
    document.insert_occurrence(plan.ids.occurrence_id, std::move(plan.occurrence));
    document.insert_task(plan.ids.task_id, std::move(plan.task));
    document.insert_entry(plan.ids.entry_id, std::move(plan.entry));
}

Result<OccurrenceReferences, error::Error> materialize_occurrence_checked(
    WorkspaceDocument& document, const CurrentLinks& work, const ActionId& action_id,
    const ActionDefinition& definition, const Schedule& schedule, Date date, Date created) {
    auto plan =
        materialized_occurrence_plan_checked(work, action_id, definition, schedule, date, created);
    if (!plan) {
        return Unexpected(std::move(plan).error());
    }
    // Copied out before the plan is moved from in the next statement.
    const OccurrenceReferences ids = plan->ids;
    apply_materialized_occurrence_plan(document, std::move(*plan));
    return ids;
}

std::optional<OccurrenceReferences> open_materialized_occurrence_on(const CurrentLinks& work,
                                                                    const ActionId& action_id,
                                                                    Date date) {
    const auto& document = work.document();
    std::optional<std::pair<OccurrenceId, TaskId>> chosen;
    for (const OccurrenceId& occurrence_id : work.occurrences_of_action(action_id)) {
        const auto& occurrence = document.occurrences.at(occurrence_id);
        // An id that is not smaller than the current choice is skipped before its tasks are read.
        // The result therefore does not depend on the order of the list: if 7, 3 and 5 all
        // qualify, 7 is chosen, 3 replaces it and 5 is passed over.
        if (occurrence.date != date || occurrence.state != OccurrenceState::Scheduled ||
            (chosen && !(occurrence_id < chosen->first))) {
            continue;
        }
        std::optional<TaskId> open_task;
        bool completed = false;
        for (const TaskId& task_id : work.journal_tasks_of(occurrence_id)) {
            if (document.tasks.at(task_id).completed_at) {
                // One completed journal task rules the occurrence out, even when another of its
                // tasks is still open.
                completed = true;
            } else if (!open_task || task_id < *open_task) {
                open_task = task_id;
            }
        }
        // An occurrence without a journal task fails here as well, since there is no open task to
        // return.
        if (!completed && open_task) {
            chosen.emplace(occurrence_id, *open_task);
        }
    }
    if (!chosen) {
        return std::nullopt;
    }
    const auto entries = work.entries_of(chosen->first);
    // Entries are looked up for the chosen occurrence alone; if it has none the answer is empty,
    // with no return to a larger id. The test also guards the dereference below, as the minimum of
    // an empty range is its end.
    if (entries.empty()) {
        return std::nullopt;
    }
    return OccurrenceReferences{chosen->first, chosen->second,
                                *std::min_element(entries.begin(), entries.end())};
}

}  // namespace orvella::domain::work
