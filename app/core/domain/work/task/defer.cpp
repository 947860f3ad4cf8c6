#include "app/core/domain/work/task/defer.hpp"

#include <utility>

#include "app/core/domain/work/action/create.hpp"
#include "app/core/domain/work/work_impact.hpp"
#include "app/core/domain/workspace/writer.hpp"

namespace orvella::domain::work::task::defer {

namespace {

using documents::work::task::TaskReference;

error::Error missing(std::string_view what, const auto& id) {
    return error::Error::missing(std::string(what) + " " + documents::id::to_string(id));
}

}  // namespace

operations::TransactionImpact DeferTaskOperation::transaction_impact(
    const documents::workspace::WorkspaceDocument& before) const {
    return task_work_impact(before, task_id);
}

Result<operations::Nothing, error::Error> DeferTaskOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    WorkspaceDocument& document = writer.document();
    const auto task = document.tasks.find(task_id);
    if (task == document.tasks.end()) {
        return Unexpected(missing("task", task_id));
    }
    if (task->second.completed_at) {
        return Unexpected(missing("open task", task_id));
    }
    IndividualId individual = IndividualId::user();
    if (const auto* schedule = orvella::get_if<TaskReference::Schedule>(&task->second.kind.value)) {
        individual = schedule->individual;
    } else {
        const OccurrenceId& occurrence_id =
            orvella::get<TaskReference::Journal>(task->second.kind.value).occurrence_id;
        const auto occurrence = document.occurrences.find(occurrence_id);
        if (occurrence == document.occurrences.end()) {
            return Unexpected(missing("task occurrence", occurrence_id));
        }
        individual = occurrence->second.target;
    }
    if (auto active = action::create::ensure_active_target(document, individual); !active) {
        return Unexpected(std::move(active).error());
    }
    if (!document.update_task(task_id, {.due = date})) {
        return Unexpected(missing("task", task_id));
    }
    return operations::Nothing{};
}

// A new due date of an open task breaks none of the repair's rules on a repaired document: none
// reads a due date, and the task stays open on the same work of an active individual.
Result<operations::AppliedOperation<operations::Nothing>, error::Error> DeferTaskOperation::apply(
    workspace::WorkspaceWriter& writer, temporal::date::Date today) && {
    return writer.apply_typed_trusting(std::move(*this), today,
                                       [](const operations::Nothing&) { return true; });
}

}  // namespace orvella::domain::work::task::defer
