#include "app/core/domain/work/work_impact.hpp"

namespace orvella::domain::work {

using operations::TransactionImpact;

namespace {

// The work of the individual a record is for, or everything when the record is not there.
template <class Records, class Id>
TransactionImpact work_of_target(const Records& records, const Id& id) {
    const auto record = records.find(id);
    return record == records.end() ? TransactionImpact::everything()
                                   : TransactionImpact::for_work(record->second.target);
}

}  // namespace

TransactionImpact occurrence_work_impact(const documents::workspace::WorkspaceDocument& before,
                                         const documents::id::OccurrenceId& occurrence_id) {
    return work_of_target(before.occurrences, occurrence_id);
}

TransactionImpact action_work_impact(const documents::workspace::WorkspaceDocument& before,
                                     const documents::id::ActionId& action_id) {
    return work_of_target(before.actions, action_id);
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
