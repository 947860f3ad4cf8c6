/*
 * Ends an action by making a close-out plan from the links before the edit and then applying it to
 * the writer's document. A refused plan stops the operation before anything is written.
 */
#include "app/core/domain/work/action/end.hpp"

#include <utility>

#include "app/core/domain/work/work_impact.hpp"
#include "app/core/domain/workspace/writer.hpp"
#include "lib/log/log.hpp"

namespace orvella::domain::work::action::end {

operations::TransactionImpact EndActionOperation::transaction_impact(
    const documents::workspace::WorkspaceDocument& before) const {
    return action_work_impact(before, action_id);
}

// Close-out may still refuse after its first write although the plan is checked first; the
// writer then undoes what it wrote.
Result<operations::Nothing, error::Error> EndActionOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    WorkspaceDocument& document = writer.document();
    auto plan = action_end_plan(document, writer.links_before(), action_id);
    if (!plan) {
        return Unexpected(std::move(plan).error());
    }
    // Logged once the plan is accepted but before the close-out runs, so this message alone does
    // not show that the action was ended.
    ORVELLA_LOG_INFO("domain::work::action::end", "ending recurring action " +
                                                      documents::id::to_string(action_id) +
                                                      " and bounding its recurrence");
    if (auto closed = close_out_action(document, action_id, *plan); !closed) {
        return Unexpected(std::move(closed).error());
    }
    return operations::Nothing{};
}

Result<operations::AppliedOperation<operations::Nothing>, error::Error> EndActionOperation::apply(
    workspace::WorkspaceWriter& writer, temporal::date::Date today) && {
    // Uses plain apply_typed, without the callback that creating an action or editing a series
    // passes to the trusting variant.
    return writer.apply_typed(std::move(*this), today);
}

}  // namespace orvella::domain::work::action::end
