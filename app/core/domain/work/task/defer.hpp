// Moving a task's due date; the occurrence of a journal task keeps its date.
#pragma once

#include "app/core/domain/operations/fulfill.hpp"
#include "app/core/domain/work/materialization.hpp"

namespace orvella::domain::work::task::defer {

struct DeferTaskOperation {
    using Output = operations::Nothing;

    temporal::date::Date date;
    TaskId task_id;

    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    // The work of the individual it is for.
    operations::TransactionImpact transaction_impact(
        const documents::workspace::WorkspaceDocument& before) const;
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date today) &&;
};

}  // namespace orvella::domain::work::task::defer
