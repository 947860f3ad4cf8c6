// Completing a journal entry: its texts and sentiment are required, its occurrence's journal
// tasks are completed and its next step becomes real work. Every check runs before the first
// change.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "app/core/documents/work/next_action.hpp"
#include "app/core/documents/work/occurrence.hpp"
#include "app/core/domain/work/action/create.hpp"
#include "app/core/domain/work/materialization.hpp"
#include "lib/temporal/time.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::domain::work {
struct OccurrenceTasks;
}  // namespace orvella::domain::work

namespace orvella::domain::work::entry {

using documents::work::entry::NextActionDocument;
using documents::work::occurrence::OccurrenceDocument;

struct NextActionPlan {
    struct MaterializeOccurrence {
        MaterializedOccurrencePlan plan;
    };
    // The recurring action already has its open occurrence on the next date.
    struct ExistingRecurringOccurrence {
        OccurrenceReferences references;
    };
    struct CreateAction {
        action::create::CreateActionPlan plan;
    };
    struct DeferTask {
        TaskId task_id;
        documents::work::task::TaskDocument task;
    };
    struct ExistingUpcoming {
        OccurrenceId occurrence_id;
    };

    Variant<MaterializeOccurrence, ExistingRecurringOccurrence, CreateAction, DeferTask,
            ExistingUpcoming>
        value;
};

struct NextActionResolution {
    // Only recorded interactions give it.
    struct NotRequired {
        friend bool operator==(NotRequired, NotRequired) = default;
    };
    struct RecurringOccurrence {
        OccurrenceReferences references;
        friend bool operator==(const RecurringOccurrence&, const RecurringOccurrence&) = default;
    };
    struct NewAction {
        ActionReferences references;
        friend bool operator==(const NewAction&, const NewAction&) = default;
    };
    struct Deferred {
        TaskId task_id;
        friend bool operator==(const Deferred&, const Deferred&) = default;
    };
    struct ExistingUpcoming {
        OccurrenceId occurrence_id;
        friend bool operator==(const ExistingUpcoming&, const ExistingUpcoming&) = default;
    };

    Variant<NotRequired, RecurringOccurrence, NewAction, Deferred, ExistingUpcoming> value;

    friend bool operator==(const NextActionResolution&, const NextActionResolution&) = default;
};

NextActionResolution resolution(const NextActionPlan& plan);

struct EntryCompletion {
    EntryId entry_id;
    NextActionResolution resolution;
    friend bool operator==(const EntryCompletion&, const EntryCompletion&) = default;
};

// Whether the completion, on a document that kept every invariant, breaks no rule but the stage
// and group names: an occurrence of a one-time action completed with a new action for the same
// individual, which keeps a next step in the new action's one scheduled occurrence.
bool keeps_invariants(const EntryCompletion& completion, const WorkspaceDocument& after);

// Trimmed and non-empty, else "expected {field} to have a value but it has no value".
Result<primitives::string::NonEmptyString, error::Error> required_text(
    const std::optional<documents::SharedText>& text, std::string_view field);
Result<void, error::Error> ensure_active_occurrence_target(const WorkspaceDocument& document,
                                                           const OccurrenceDocument& occurrence);
// The follow-up of a recurring action; none for a one-time action or an ended series.
Result<std::optional<NextActionPlan>, error::Error> resolve_recurring_next_action(
    const CurrentLinks& work, const OccurrenceDocument& occurrence, temporal::date::Date today);
// The recurring follow-up when there is one; otherwise the entry's own next action.
Result<NextActionPlan, error::Error> resolve_next_action(
    const CurrentLinks& work, const OccurrenceDocument& occurrence,
    const OccurrenceId& occurrence_id,
    const documents::SharedValue<NextActionDocument>& next_action, temporal::date::Date today);
void apply_next_action_plan(WorkspaceDocument& document, NextActionPlan plan);

Result<EntryCompletion, error::Error> complete_entry(WorkspaceDocument& document,
                                                     const EntryId& entry_id,
                                                     temporal::time::Instant completed_at,
                                                     temporal::date::Date today);
// As above, with the journal tasks of the entry's occurrence already gathered from this
// document (entry edits may have come between, task changes not), reading it through `work`.
Result<EntryCompletion, error::Error> complete_entry(WorkspaceDocument& document,
                                                     const CurrentLinks& work,
                                                     const EntryId& entry_id,
                                                     temporal::time::Instant completed_at,
                                                     temporal::date::Date today,
                                                     const OccurrenceTasks& occurrence_tasks);
// For the entry of a just-created interaction: the entry's own next action plays no part, and
// the plan is applied before the tasks and the entry are written (callers work on a copy).
// `work` reads `document`.
Result<EntryCompletion, error::Error> complete_recorded_interaction(
    WorkspaceDocument& document, const CurrentLinks& work, const EntryId& entry_id,
    temporal::time::Instant completed_at, temporal::date::Date today);

}  // namespace orvella::domain::work::entry
