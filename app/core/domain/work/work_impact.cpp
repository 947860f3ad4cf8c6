#include "app/core/domain/work/work_impact.hpp"

namespace orvella::domain::work {

using operations::TransactionImpact;

TransactionImpact occurrence_work_impact(const documents::workspace::WorkspaceDocument& before,
                                         const documents::id::OccurrenceId& occurrence_id) {
    const auto occurrence = before.occurrences.find(occurrence_id);
    if (occurrence == before.occurrences.end()) {
        return TransactionImpact::everything();
    }
    return TransactionImpact::for_work(occurrence->second.target);
}

TransactionImpact action_work_impact(const documents::workspace::WorkspaceDocument& before,
                                     const documents::id::ActionId& action_id) {
    const auto action = before.actions.find(action_id);
    if (action == before.actions.end()) {
        return TransactionImpact::everything();
    }
    return TransactionImpact::for_work(action->second.target);
}

TransactionImpact task_work_impact(const documents::workspace::WorkspaceDocument& before,
                                   const documents::id::TaskId& task_id) {
    using documents::work::task::TaskReference;
    const auto task = before.tasks.find(task_id);
    if (task == before.tasks.end()) {
        return TransactionImpact::everything();
    }
    if (const auto* schedule = orvella::get_if<TaskReference::Schedule>(&task->second.kind.value)) {
        return TransactionImpact::for_work(schedule->individual);
    }
    return occurrence_work_impact(
        before, orvella::get<TaskReference::Journal>(task->second.kind.value).occurrence_id);
}

}  // namespace orvella::domain::work
