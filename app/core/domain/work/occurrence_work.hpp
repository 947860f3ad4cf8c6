// The journal tasks and entries that hang off an occurrence, and the questions asked about
// them: is the occurrence completed, what is its open work, does an individual still have an
// open next step. Each look-up is one walk over one record map; where several records qualify,
// the one with the smallest identifier is taken, so every device picks the same.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/error/error.hpp"
#include "app/core/domain/work/current_links.hpp"
#include "app/core/domain/work/id_keys.hpp"
#include "app/core/domain/work/work_links.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/time.hpp"

namespace orvella::domain::work {

using documents::id::ActionId;
using documents::id::ContactId;
using documents::id::EntryId;
using documents::id::OccurrenceId;
using documents::id::TaskId;
using documents::people::individual::IndividualId;
using documents::workspace::WorkspaceDocument;

// The earliest completion instant among the occurrence's completed journal tasks.
std::optional<temporal::time::Instant> occurrence_completed_at(const WorkspaceDocument& document,
                                                               const OccurrenceId& occurrence_id);
// The occurrences with at least one completed journal task, in one walk over the tasks.
IdSet<OccurrenceId> completed_occurrence_ids(const WorkspaceDocument& document);
bool occurrence_is_completed(const WorkspaceDocument& document, const OccurrenceId& occurrence_id);

// An occurrence's journal tasks, open or completed, in map order, and whether one is completed:
// gathered in one walk for an operation that asks both more than once, before it changes tasks.
struct OccurrenceTasks {
    std::vector<TaskId> journal;
    bool completed = false;

    static OccurrenceTasks of(const WorkspaceDocument& document, const OccurrenceId& occurrence_id);
    // The same from links gathered from the document as it stands, without the walk.
    static OccurrenceTasks of(const WorkLinks& links, const OccurrenceId& occurrence_id);
};

// Every journal task of the occurrence, open or completed, in map order.
std::vector<TaskId> journal_task_ids_for_occurrence(const WorkspaceDocument& document,
                                                    const OccurrenceId& occurrence_id);
std::vector<TaskId> open_journal_task_ids_for_occurrence(const WorkspaceDocument& document,
                                                         const OccurrenceId& occurrence_id);
std::vector<EntryId> entry_ids_for_occurrence(const WorkspaceDocument& document,
                                              const OccurrenceId& occurrence_id);
std::optional<TaskId> journal_task_id_for_occurrence(const WorkspaceDocument& document,
                                                     const OccurrenceId& occurrence_id);
std::optional<TaskId> open_journal_task_id_for_occurrence(const WorkspaceDocument& document,
                                                          const OccurrenceId& occurrence_id);
std::optional<EntryId> entry_id_for_occurrence(const WorkspaceDocument& document,
                                               const OccurrenceId& occurrence_id);

// Removes the occurrence's open journal tasks, then all of its entries; the occurrence stays.
void remove_open_work_for_occurrence(WorkspaceDocument& document,
                                     const OccurrenceId& occurrence_id);
// As above, finding them through `work`, which reads `document`.
void remove_open_work_for_occurrence(WorkspaceDocument& document, const CurrentLinks& work,
                                     const OccurrenceId& occurrence_id);
// Refuses "expected journal task for occurrence {} ..." when no journal task is open. `work`
// reads `document`.
Result<void, error::Error> complete_journal_tasks_for_occurrence(
    WorkspaceDocument& document, const CurrentLinks& work, const OccurrenceId& occurrence_id,
    temporal::time::Instant completed_at);
// Moves the due date of the occurrence's open journal tasks, found through `work`, which reads
// `document`; having none is not an error.
Result<void, error::Error> reschedule_journal_tasks_for_occurrence(
    WorkspaceDocument& document, const CurrentLinks& work, const OccurrenceId& occurrence_id,
    temporal::date::Date date);

// An open schedule task for the individual, or an open occurrence targeting it that is not
// among the excluded ones.
bool has_open_next_step_excluding_occurrences(const WorkspaceDocument& document,
                                              const WorkLinks& links,
                                              const IndividualId& individual,
                                              std::span<const OccurrenceId> excluded);
bool has_open_next_step_excluding_occurrences(const WorkspaceDocument& document,
                                              const IndividualId& individual,
                                              std::span<const OccurrenceId> excluded);
// The individual's open schedule tasks, in map order without links.
std::vector<TaskId> open_schedule_task_ids_for(const CurrentLinks& work,
                                               const IndividualId& individual);
std::vector<TaskId> open_schedule_task_ids_for(const WorkspaceDocument& document,
                                               const IndividualId& individual);

}  // namespace orvella::domain::work
