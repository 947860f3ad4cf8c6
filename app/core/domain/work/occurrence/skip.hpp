// Skipping one occurrence of a recurring action; the next one is made sure to exist.
#pragma once

#include "app/core/domain/operations/fulfill.hpp"
#include "app/core/domain/work/materialization.hpp"

namespace orvella::domain::work::occurrence {

struct SkipOccurrenceOperation {
    // The next occurrence.
    using Output = OccurrenceReferences;

    temporal::date::Date today;
    OccurrenceId occurrence_id;

    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    // The work of the individual it is for.
    operations::TransactionImpact transaction_impact(
        const documents::workspace::WorkspaceDocument& before) const;
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date edit_day) &&;
};

}  // namespace orvella::domain::work::occurrence
