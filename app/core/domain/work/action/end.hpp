// Ending a recurring action that has history: its open future goes and its recurrence is
// bounded after the last kept occurrence.
#pragma once

#include "app/core/domain/operations/fulfill.hpp"
#include "app/core/domain/work/action/plans.hpp"

namespace orvella::domain::work::action::end {

struct EndActionOperation {
    using Output = operations::Nothing;

    ActionId action_id;

    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    // The work of the individual it is for.
    operations::TransactionImpact transaction_impact(
        const documents::workspace::WorkspaceDocument& before) const;
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date today) &&;
};

}  // namespace orvella::domain::work::action::end
