// Moving an open occurrence to another date, with its journal tasks and, for a one-time action,
// the action's date.
#pragma once

#include <string_view>

#include "app/core/domain/operations/fulfill.hpp"
#include "app/core/domain/work/materialization.hpp"

namespace orvella::domain::work::occurrence {

// The reason a completed occurrence is not changeable, by which the layers above tell it from a
// skipped one.
inline constexpr std::string_view kCompletedOccurrenceReason =
    "completed occurrence history cannot be changed";

// Refuses a skipped occurrence ("only scheduled occurrences are open for this change"), then a
// completed one (`kCompletedOccurrenceReason`).
Result<void, error::Error> ensure_open_scheduled_occurrence(const CurrentLinks& work,
                                                            const OccurrenceId& occurrence_id,
                                                            bool not_scheduled);

// The new date is compared with nothing: an occurrence may move into the past. `work` reads
// `document`.
Result<void, error::Error> reschedule(WorkspaceDocument& document, const CurrentLinks& work,
                                      const OccurrenceId& occurrence_id, temporal::date::Date date);

struct RescheduleOccurrenceOperation {
    using Output = operations::Nothing;

    temporal::date::Date date;
    OccurrenceId occurrence_id;

    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    // The work of the individual it is for.
    operations::TransactionImpact transaction_impact(
        const documents::workspace::WorkspaceDocument& before) const;
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date today) &&;
};

}  // namespace orvella::domain::work::occurrence
