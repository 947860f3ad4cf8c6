// Editing an action from one of its occurrences. History stays as it was; open occurrences
// follow the new definition; a changed schedule leaves exactly one open occurrence.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "app/core/documents/workspace/operation_value.hpp"
#include "app/core/domain/operations/fulfill.hpp"
#include "app/core/domain/work/materialization.hpp"

namespace orvella::domain::work::action::edit_series {

using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;

// Each reads `document` through `work`.

// Refuses an ending before the latest completed occurrence; removes the open occurrences after
// the ending.
Result<void, error::Error> apply_recurrence_ending_edit(WorkspaceDocument& document,
                                                        const CurrentLinks& work,
                                                        const ActionId& action_id,
                                                        temporal::date::Date ending);
// Removes the listed occurrences with their journal tasks and entries, refusing when one is
// completed or another entry chose one of them as its next step.
Result<void, error::Error> remove_stale_open_occurrences_for_series_edit(
    WorkspaceDocument& document, const CurrentLinks& work, const ActionId& action_id,
    std::span<const OccurrenceId> occurrences);

struct EditActionSeriesOperation {
    using Output = operations::Nothing;

    OccurrenceId occurrence_id;
    documents::OperationValue<std::string> name;
    documents::OperationValue<ActionKind> kind;
    documents::OperationValue<Owner> owner;
    documents::OperationValue<Schedule> schedule;
    // A new date for the starting occurrence.
    std::optional<temporal::date::Date> date;
    // The creation date of work the edit has to create.
    std::optional<temporal::date::Date> replacement_created;

    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    // The work of the individual it is for.
    operations::TransactionImpact transaction_impact(
        const documents::workspace::WorkspaceDocument& before) const;
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date today) &&;
};

}  // namespace orvella::domain::work::action::edit_series
