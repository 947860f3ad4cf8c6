#include "app/core/domain/work/entry/operations.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "app/core/domain/work/entry/edit.hpp"
#include "app/core/domain/work/occurrence_work.hpp"
#include "app/core/domain/work/work_impact.hpp"
#include "app/core/domain/workspace/writer.hpp"

namespace orvella::domain::work::entry {

namespace complete {

namespace {

// What a completion may have written when it refuses: the entry (the draft is saved first)
// and the journal tasks of its occurrence; the work it creates comes after its last refusal.
// Putting these back undoes a refused completion as a copy of the whole document would,
// without the cost of copying every record.
class CompletionCheckpoint {
  public:
    CompletionCheckpoint(const WorkspaceDocument& document, const EntryId& entry_id,
                         const std::vector<TaskId>& journal_tasks)
        : entry_id_(entry_id) {
        const auto entry = document.entries.find(entry_id);
        if (entry == document.entries.end()) {
            return;
        }
        entry_ = entry->second;
        for (const TaskId& task_id : journal_tasks) {
            tasks_.emplace_back(task_id, document.tasks.at(task_id));
        }
    }

    void restore(WorkspaceDocument& document) && {
        if (entry_) {
            document.insert_entry(entry_id_, std::move(*entry_));
        }
        for (auto& [task_id, task] : tasks_) {
            document.insert_task(task_id, std::move(task));
        }
    }

  private:
    EntryId entry_id_;
    std::optional<documents::work::entry::EntryDocument> entry_;
    std::vector<std::pair<TaskId, documents::work::task::TaskDocument>> tasks_;
};

}  // namespace

operations::TransactionImpact CompleteEntryOperation::transaction_impact(
    const documents::workspace::WorkspaceDocument& before) const {
    const auto entry = before.entries.find(entry_id);
    if (entry == before.entries.end()) {
        return operations::TransactionImpact::everything();
    }
    return occurrence_work_impact(before, entry->second.occurrence_id);
}

// The draft must not be saved when completion refuses: a refusal puts back what was written.
// The occurrence's journal tasks are gathered once: the draft's edit changes only the entry.
Result<EntryCompletion, error::Error> CompleteEntryOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    WorkspaceDocument& document = writer.document();
    const auto entry = document.entries.find(entry_id);
    if (entry == document.entries.end()) {
        return complete_entry(document, entry_id, completed_at, today);
    }
    const OccurrenceTasks tasks = writer.occurrence_tasks_before(entry->second.occurrence_id);
    CompletionCheckpoint checkpoint(document, entry_id, tasks.journal);
    if (draft) {
        if (auto edited = edit_entry(document, entry_id, *draft, tasks.completed); !edited) {
            std::move(checkpoint).restore(document);
            return Unexpected(std::move(edited).error());
        }
    }
    auto completion =
        complete_entry(document, writer.current_links(), entry_id, completed_at, today, tasks);
    if (!completion) {
        std::move(checkpoint).restore(document);
    }
    return completion;
}

Result<operations::AppliedOperation<EntryCompletion>, error::Error> CompleteEntryOperation::apply(
    workspace::WorkspaceWriter& writer, temporal::date::Date edit_day) && {
    return writer.apply_typed_trusting(std::move(*this), edit_day,
                                       [&](const EntryCompletion& completion) {
                                           return keeps_invariants(completion, writer.document());
                                       });
}

}  // namespace complete

namespace record_interaction {

Result<RecordedInteraction, error::Error> RecordInteractionOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    WorkspaceDocument& document = writer.document();
    const CurrentLinks work = writer.current_links();
    auto plan = action::create::create_action_plan(work, action, today);
    if (!plan) {
        return Unexpected(std::move(plan).error());
    }
    const ActionReferences references = plan->references;
    action::create::apply_create_action_plan(document, std::move(*plan));
    if (auto edited = edit_entry(document, references.entry_id, draft); !edited) {
        return Unexpected(std::move(edited).error());
    }
    auto completion =
        complete_recorded_interaction(document, work, references.entry_id, completed_at, today);
    if (!completion) {
        return Unexpected(std::move(completion).error());
    }
    return RecordedInteraction{references, std::move(*completion)};
}

Result<operations::AppliedOperation<RecordedInteraction>, error::Error>
RecordInteractionOperation::apply(workspace::WorkspaceWriter& writer,
                                  temporal::date::Date edit_day) && {
    return writer.apply_typed(std::move(*this), edit_day);
}

}  // namespace record_interaction

}  // namespace orvella::domain::work::entry
