#include "app/core/domain/work/materialization.hpp"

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
    const Recurrence& recurrence = orvella::get<Schedule::Repeating>(schedule.value).recurrence;
    auto rule = recurrence.try_as_rule();
    if (!rule) {
        return Unexpected(error::Error(std::move(rule).error()));
    }
    return within_ending(recurrence, rule->next_occurrence_from(start));
}

NextDate schedule_next_recurring_occurrence_after(const Schedule& schedule, Date after) {
    const auto* repeating = orvella::get_if<Schedule::Repeating>(&schedule.value);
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
    return rule && rule->next_occurrence_from(today) > *recurrence.ending;
}

Result<ActionDefinition, error::Error> action_definition_from_action(
    const documents::work::action::ActionDocument& action) {
    auto name = primitives::string::NonEmptyString::from_str(
        primitives::text::trim_white_space(action.name));
    if (!name) {
        return Unexpected(error::Error(std::move(name).error()));
    }
    return ActionDefinition{std::move(*name), action.target, action.kind, action.owner};
}

std::optional<ActionId> duplicate_open_action_id_for_candidate(const WorkspaceDocument& document,
                                                               const DuplicateQuery& query) {
    if (query.dates.empty()) {
        return std::nullopt;
    }
    const auto completed = completed_occurrence_ids(document);
    return documents::workspace::open_duplicate_action_id(
        document,
        {.target = query.target,
         .name = primitives::text::trim_white_space(query.name),
         .schedule = query.schedule,
         .dates = query.dates,
         .excluded = query.excluded},
        [&completed](const OccurrenceId& id) { return completed.contains(id); });
}

MaterializedOccurrencePlan materialized_occurrence_plan(const ActionId& action_id,
                                                        const ActionDefinition& definition,
                                                        Date date, Date created) {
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
    const WorkspaceDocument& document, const ActionId& action_id,
    const ActionDefinition& definition, const Schedule& schedule, Date date, Date created) {
    const Date dates[] = {date};
    if (const auto duplicate =
            duplicate_open_action_id_for_candidate(document, {.excluded = action_id,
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
    document.insert_occurrence(plan.ids.occurrence_id, std::move(plan.occurrence));
    document.insert_task(plan.ids.task_id, std::move(plan.task));
    document.insert_entry(plan.ids.entry_id, std::move(plan.entry));
}

Result<OccurrenceReferences, error::Error> materialize_occurrence_checked(
    WorkspaceDocument& document, const ActionId& action_id, const ActionDefinition& definition,
    const Schedule& schedule, Date date, Date created) {
    auto plan = materialized_occurrence_plan_checked(document, action_id, definition, schedule,
                                                     date, created);
    if (!plan) {
        return Unexpected(std::move(plan).error());
    }
    const OccurrenceReferences ids = plan->ids;
    apply_materialized_occurrence_plan(document, std::move(*plan));
    return ids;
}

std::optional<OccurrenceReferences> open_materialized_occurrence_on(
    const WorkspaceDocument& document, const ActionId& action_id, Date date) {
    std::optional<OccurrenceId> chosen;
    for (const auto& [occurrence_id, occurrence] : document.occurrences) {
        if (occurrence.action_id == action_id && occurrence.date == date &&
            occurrence.state == OccurrenceState::Scheduled &&
            (!chosen || occurrence_id < *chosen) &&
            !occurrence_is_completed(document, occurrence_id) &&
            open_journal_task_id_for_occurrence(document, occurrence_id)) {
            chosen = occurrence_id;
        }
    }
    if (!chosen) {
        return std::nullopt;
    }
    const auto task_id = open_journal_task_id_for_occurrence(document, *chosen);
    const auto entry_id = entry_id_for_occurrence(document, *chosen);
    if (!task_id || !entry_id) {
        return std::nullopt;
    }
    return OccurrenceReferences{*chosen, *task_id, *entry_id};
}

}  // namespace orvella::domain::work
