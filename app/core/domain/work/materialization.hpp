// Next dates of a schedule, and the materializing of an occurrence together with its two
// companions: a journal task due on its date and an empty journal entry.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/work/action.hpp"
#include "app/core/documents/work/entry.hpp"
#include "app/core/documents/work/occurrence.hpp"
#include "app/core/documents/work/schedule.hpp"
#include "app/core/documents/work/task.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/error/error.hpp"
#include "app/core/domain/work/current_links.hpp"
#include "app/core/primitives/string.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::domain::work {

using documents::id::ActionId;
using documents::id::EntryId;
using documents::id::OccurrenceId;
using documents::id::TaskId;
using documents::people::individual::IndividualId;
using documents::work::schedule::Recurrence;
using documents::work::schedule::Schedule;
using documents::workspace::WorkspaceDocument;

// What every occurrence of an action copies from it.
struct ActionDefinition {
    primitives::string::NonEmptyString name;  // trimmed
    IndividualId target;
    documents::work::action_kind::ActionKind kind;
    documents::work::action_kind::Owner owner;
};

struct OccurrenceReferences {
    OccurrenceId occurrence_id;
    TaskId task_id;
    EntryId entry_id;
    friend bool operator==(const OccurrenceReferences&, const OccurrenceReferences&) = default;
};

struct ActionReferences {
    ActionId action_id;
    OccurrenceId occurrence_id;
    TaskId task_id;
    EntryId entry_id;
    friend bool operator==(const ActionReferences&, const ActionReferences&) = default;
};

struct MaterializedOccurrencePlan {
    OccurrenceReferences ids;
    documents::work::occurrence::OccurrenceDocument occurrence;
    documents::work::task::TaskDocument task;
    documents::work::entry::EntryDocument entry;
};

using NextDate = Result<std::optional<temporal::date::Date>, error::Error>;

// A one-time schedule gives its own date whatever `start` is; a repeating one the first rule
// date on or after `start`, none past its ending.
NextDate schedule_next_occurrence_from(const Schedule& schedule, temporal::date::Date start);
// The first recurrence date strictly after `after`, none past the ending or for a one-time
// schedule.
NextDate schedule_next_recurring_occurrence_after(const Schedule& schedule,
                                                  temporal::date::Date after);
// Ended when the rule's next date on or after today lies after the ending. A recurrence that
// cannot be read counts as not ended.
bool recurrence_is_ended(const Recurrence& recurrence, temporal::date::Date today);

// Refuses a blank name with "a non empty string is required".
Result<ActionDefinition, error::Error> action_definition_from_action(
    const documents::work::action::ActionDocument& action);

struct DuplicateQuery {
    std::optional<ActionId> excluded;
    const IndividualId& target;
    std::string_view name;
    const Schedule& schedule;
    std::span<const temporal::date::Date> dates;
};

// The open action, smallest id first, that the candidate would duplicate: same individual,
// same trimmed name, same schedule kind (and repeat text), an open occurrence on one of the
// dates. None for an empty list of dates.
std::optional<ActionId> duplicate_open_action_id_for_candidate(const CurrentLinks& work,
                                                               const DuplicateQuery& query);

// Three fresh ids and the three records, without the duplicate test.
MaterializedOccurrencePlan materialized_occurrence_plan(const ActionId& action_id,
                                                        const ActionDefinition& definition,
                                                        temporal::date::Date date,
                                                        temporal::date::Date created);
Result<MaterializedOccurrencePlan, error::Error> materialized_occurrence_plan_checked(
    const CurrentLinks& work, const ActionId& action_id, const ActionDefinition& definition,
    const Schedule& schedule, temporal::date::Date date, temporal::date::Date created);
void apply_materialized_occurrence_plan(WorkspaceDocument& document,
                                        MaterializedOccurrencePlan plan);
// `work` reads `document`.
Result<OccurrenceReferences, error::Error> materialize_occurrence_checked(
    WorkspaceDocument& document, const CurrentLinks& work, const ActionId& action_id,
    const ActionDefinition& definition, const Schedule& schedule, temporal::date::Date date,
    temporal::date::Date created);

// The action's open occurrence on the date (smallest id) with its open journal task and entry.
std::optional<OccurrenceReferences> open_materialized_occurrence_on(const CurrentLinks& work,
                                                                    const ActionId& action_id,
                                                                    temporal::date::Date date);

}  // namespace orvella::domain::work
