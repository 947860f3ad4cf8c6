// What an edit of work makes stale, measured on the document before it: the work of the
// individual the edited occurrence, action or task is for. Everything when the document does not
// hold the record, which the edit then refuses.
#pragma once

#include "app/core/documents/id.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/operations/impact.hpp"

namespace orvella::domain::work {

operations::TransactionImpact occurrence_work_impact(
    const documents::workspace::WorkspaceDocument& before,
    const documents::id::OccurrenceId& occurrence_id);
operations::TransactionImpact action_work_impact(
    const documents::workspace::WorkspaceDocument& before,
    const documents::id::ActionId& action_id);
// A schedule task's individual, or the target of a journal task's occurrence.
operations::TransactionImpact task_work_impact(
    const documents::workspace::WorkspaceDocument& before, const documents::id::TaskId& task_id);

}  // namespace orvella::domain::work
