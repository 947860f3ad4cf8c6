// The only way a domain operation changes a workspace document: measure the impact on the
// unchanged document, fulfil, repair the invariants, merge the impacts.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/error/error.hpp"
#include "app/core/domain/operations/fulfill.hpp"
#include "app/core/domain/workspace/repair_impact.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::domain::work {
class CurrentLinks;
struct OccurrenceTasks;
class WorkLinks;
}  // namespace orvella::domain::work

namespace orvella::domain::work_index {
class WorkspaceWorkIndex;
}  // namespace orvella::domain::work_index

namespace orvella::domain::workspace {

using documents::workspace::WorkspaceDocument;

class WorkspaceWriter {
  public:
    explicit WorkspaceWriter(WorkspaceDocument& document) : document_(&document) {}

    // For a document the caller knows to keep every invariant (the last repair left it so and
    // only repaired edits followed). An operation that leaves the work alone then cannot break
    // any rule but the stage and group names, so only that rule is checked: the whole repair
    // would find nothing else to do.
    static WorkspaceWriter for_repaired(WorkspaceDocument& document) {
        WorkspaceWriter writer(document);
        writer.repaired_ = true;
        return writer;
    }

    WorkspaceDocument& document() { return *document_; }
    const WorkspaceDocument& document() const { return *document_; }

    // The work index of the document as it stands before the operation (the cache's), so that
    // what an operation asks before changing anything is answered without reading every record.
    void set_index_before(const work_index::WorkspaceWorkIndex* index) { index_before_ = index; }
    // Whether the occurrence was completed before the operation changed anything.
    bool occurrence_was_completed(const documents::id::OccurrenceId& occurrence_id) const;
    // The occurrence's journal tasks before the operation changed any task.
    work::OccurrenceTasks occurrence_tasks_before(
        const documents::id::OccurrenceId& occurrence_id) const;
    // The links of the document before the operation changed anything: the work index's, else
    // gathered from every record on first use and kept for the rest of the operation (so first
    // asked before anything changes).
    const work::WorkLinks& links_before();
    // The links of the document as it stands while the operation edits it, read through
    // links_before() and the records the edit log names: right whenever they are first asked,
    // since the log names whatever changed after the links were gathered.
    work::CurrentLinks current_links();

    // A refusal is returned exactly as the operation gave it, and no repair runs: whatever the
    // operation changed before refusing is undone from the edit log, so an operation may refuse
    // halfway through its changes.
    template <operations::Fulfill Op>
    Result<operations::AppliedOperation<typename Op::Output>, error::Error> apply_typed(
        Op operation, temporal::date::Date today) {
        return apply_typed_trusting(std::move(operation), today,
                                    [](const typename Op::Output&) { return false; });
    }

    // As apply_typed, for a caller that has checked that on this repaired document an outcome
    // `kept` accepts breaks no rule but the stage and group names: for such an outcome only
    // that rule is repaired.
    template <operations::Fulfill Op, class Kept>
    Result<operations::AppliedOperation<typename Op::Output>, error::Error> apply_typed_trusting(
        Op operation, temporal::date::Date today, const Kept& kept) {
        operations::TransactionImpact impact =
            operations::transaction_impact_of(operation, *document_);
        const bool details_only = repaired_ && operations::leaves_work_alone(operation);
        const documents::workspace::LoggedEdits logged(*document_);
        auto output = std::move(operation).fulfill(*this);
        if (!output) {
            logged.roll_back();
            return Unexpected(std::move(output).error());
        }
        WorkspaceRepairImpact repair = details_only || (repaired_ && kept(*output))
                                           ? reconcile_workspace_details()
                                           : reconcile_changed_work(*logged.log(), today);
        impact = std::move(impact).merged(repair.cache_impact());
        return operations::AppliedOperation<typename Op::Output>{
            std::move(*output), std::move(repair), std::move(impact), logged.log()};
    }

    // Restores the workspace invariants on the whole document; never fails. Tasks it creates
    // are dated `today`.
    WorkspaceRepairImpact reconcile_workspace_invariants(temporal::date::Date today);
    // Only the stage and group-name rule of the repair.
    WorkspaceRepairImpact reconcile_workspace_details();
    // After an edit of a repaired document whose work index before the edit is known: the rules
    // the changed records can break are checked through the index's links, and only when one
    // may be broken does the whole repair run. Otherwise the whole repair.
    WorkspaceRepairImpact reconcile_changed_work(
        const documents::workspace::WorkspaceEditLog& changes, temporal::date::Date today);

  private:
    WorkspaceDocument* document_;
    const work_index::WorkspaceWorkIndex* index_before_ = nullptr;
    std::shared_ptr<const work::WorkLinks> gathered_links_;
    bool repaired_ = false;
};

struct UserNames {
    std::string first_name;
    std::string last_name;
};

// The document of a new workspace: onboarding, the user's names, the default group contexts in
// group order (align, partner, guide, network), nothing else.
WorkspaceDocument new_workspace_document(const UserNames& names,
                                         const std::array<std::string, 4>& group_contexts);

}  // namespace orvella::domain::workspace
