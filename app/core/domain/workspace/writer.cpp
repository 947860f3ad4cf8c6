/*
 * Answers what an operation asks about the document before its edits, from the cached work index
 * when one is set and otherwise from the document itself, and picks how much repair follows an
 * edit. The fallbacks read the live document, so they describe the earlier state only while
 * nothing has been changed yet.
 */
#include "app/core/domain/workspace/writer.hpp"

#include "app/core/domain/work/current_links.hpp"
#include "app/core/domain/work/occurrence_work.hpp"
#include "app/core/domain/work/work_links.hpp"
#include "app/core/domain/work_index/work_index.hpp"
#include "app/core/domain/workspace/repair_scope.hpp"

namespace orvella::domain::workspace {

bool WorkspaceWriter::occurrence_was_completed(
    const documents::id::OccurrenceId& occurrence_id) const {
    if (index_before_ != nullptr) {
        return index_before_->completed_at(occurrence_id).has_value();
    }
    return work::occurrence_is_completed(*document_, occurrence_id);
}

work::OccurrenceTasks WorkspaceWriter::occurrence_tasks_before(
    const documents::id::OccurrenceId& occurrence_id) const {
    if (index_before_ != nullptr) {
        return work::OccurrenceTasks::of(index_before_->links, occurrence_id);
    }
    return work::OccurrenceTasks::of(*document_, occurrence_id);
}

const work::WorkLinks& WorkspaceWriter::links_before() {
    if (index_before_ != nullptr) {
        return index_before_->links;
    }
    // Gathered once per writer: later calls return the same links even after edits, and
    // current_links() relies on that when it pairs them with the edit log.
    if (!gathered_links_) {
        gathered_links_ = std::make_shared<const work::WorkLinks>(work::WorkLinks::of(*document_));
    }
    return *gathered_links_;
}

work::CurrentLinks WorkspaceWriter::current_links() {
    return work::CurrentLinks(*document_, links_before(), document_->edit_log.get());
}

WorkspaceRepairImpact WorkspaceWriter::reconcile_changed_work(
    const documents::workspace::WorkspaceEditLog& changes, temporal::date::Date today) {
    // Without an earlier repair the document may hold faults that no changed record points to, and
    // without the index there are no links from before the edit: gathering them now would already
    // include it.
    if (repaired_ && index_before_ != nullptr &&
        changes_keep_invariants(work::CurrentLinks(*document_, index_before_->links, &changes))) {
        // The narrow check does not cover stage and group names, so that rule still has to run.
        return reconcile_workspace_details();
    }
    return reconcile_workspace_invariants(today);
}

WorkspaceDocument new_workspace_document(const UserNames& names,
                                         const std::array<std::string, 4>& group_contexts) {
    return WorkspaceDocument::for_new_user(names.first_name, names.last_name, group_contexts);
}

}  // namespace orvella::domain::workspace
