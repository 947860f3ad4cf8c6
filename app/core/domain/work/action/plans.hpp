// What ending or deleting an action would remove, or why it is refused. The same plans are the
// previews shown before confirming and the basis of the change.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "app/core/domain/work/materialization.hpp"
#include "app/core/domain/work/work_links.hpp"

namespace orvella::domain::work::action {

struct ActionDeletePlan {
    std::vector<OccurrenceId> occurrences;
    std::vector<TaskId> tasks;
    std::vector<EntryId> entries;
    friend bool operator==(const ActionDeletePlan&, const ActionDeletePlan&) = default;
};

// The counts the previews show.
struct ActionRemovalImpact {
    std::uint64_t occurrences = 0;
    std::uint64_t tasks = 0;
    std::uint64_t entries = 0;
    friend bool operator==(const ActionRemovalImpact&, const ActionRemovalImpact&) = default;
};
ActionRemovalImpact removal_impact(const ActionDeletePlan& plan);

struct ActionEndPlan {
    ActionDeletePlan removal;
    std::optional<temporal::date::Date> ending;
};

// Each question comes in two forms: over links gathered once, for callers that ask many (the
// task profiles ask for every action), and over the document alone, one walk for the one
// question, for operations that ask while they change the document.

// In map order.
std::vector<OccurrenceId> occurrence_ids_for_action(const WorkLinks& links,
                                                    const ActionId& action_id);
std::vector<OccurrenceId> occurrence_ids_for_action(const WorkspaceDocument& document,
                                                    const ActionId& action_id);
std::vector<OccurrenceId> open_occurrence_ids_for_action(const WorkspaceDocument& document,
                                                         const WorkLinks& links,
                                                         const ActionId& action_id);
std::vector<OccurrenceId> open_occurrence_ids_for_action(const WorkspaceDocument& document,
                                                         const ActionId& action_id);
// Journal tasks, open or completed, of any listed occurrence.
std::vector<TaskId> task_ids_for_occurrences(const WorkLinks& links,
                                             std::span<const OccurrenceId> occurrences);
std::vector<EntryId> entry_ids_for_occurrences(const WorkLinks& links,
                                               std::span<const OccurrenceId> occurrences);
// An entry outside `own` whose next action is an existing upcoming occurrence among `targets`.
bool occurrence_referenced_elsewhere(const WorkLinks& links, std::span<const OccurrenceId> targets,
                                     std::span<const EntryId> own);
bool occurrence_referenced_elsewhere(const WorkspaceDocument& document,
                                     std::span<const OccurrenceId> targets,
                                     std::span<const EntryId> own);
// The latest date among the action's occurrences not removed; the starting date when all are;
// none for a missing or one-time action.
std::optional<temporal::date::Date> recurring_ending_after_removal(
    const WorkspaceDocument& document, const WorkLinks& links, const ActionId& action_id,
    std::span<const OccurrenceId> removed);
std::optional<temporal::date::Date> recurring_ending_after_removal(
    const WorkspaceDocument& document, const ActionId& action_id,
    std::span<const OccurrenceId> removed);

Result<ActionEndPlan, error::Error> action_end_plan(const WorkspaceDocument& document,
                                                    const WorkLinks& links,
                                                    const ActionId& action_id);
Result<ActionEndPlan, error::Error> action_end_plan(const WorkspaceDocument& document,
                                                    const ActionId& action_id);
// Bounds the recurrence at the plan's ending, then removes tasks, entries and occurrences.
Result<void, error::Error> close_out_action(WorkspaceDocument& document, const ActionId& action_id,
                                            const ActionEndPlan& plan);

Result<ActionDeletePlan, error::Error> action_delete_plan(const WorkspaceDocument& document,
                                                          const WorkLinks& links,
                                                          const ActionId& action_id);
Result<ActionDeletePlan, error::Error> action_delete_plan(const WorkspaceDocument& document,
                                                          const ActionId& action_id);
// As the plain plan, but history goes too.
Result<ActionDeletePlan, error::Error> action_delete_with_completed_history_plan(
    const WorkspaceDocument& document, const WorkLinks& links, const ActionId& action_id);
Result<ActionDeletePlan, error::Error> action_delete_with_completed_history_plan(
    const WorkspaceDocument& document, const ActionId& action_id);
// Removes the plan's tasks, entries and occurrences, then the action.
void apply_action_delete_plan(WorkspaceDocument& document, const ActionId& action_id,
                              const ActionDeletePlan& plan);
// The action is an active contact's only open next step.
bool delete_requires_next_action(const WorkspaceDocument& document, const WorkLinks& links,
                                 const ActionId& action_id, const ActionDeletePlan& plan);
bool delete_requires_next_action(const WorkspaceDocument& document, const ActionId& action_id,
                                 const ActionDeletePlan& plan);

}  // namespace orvella::domain::work::action
