/*
 * Deletes an action and, where the deletion would take a next step that is still needed, creates
 * the replacement in the same operation. The need for a next step and the presence of a
 * replacement must agree: a needed but absent one and a surplus one are both refused before the
 * first write. After the deletion, only the creation of the replacement can still refuse.
 */
#include "app/core/domain/work/action/delete.hpp"

#include <utility>

#include "app/core/domain/people/contact/plans.hpp"
#include "app/core/domain/work/work_impact.hpp"
#include "app/core/domain/workspace/writer.hpp"

namespace orvella::domain::work::action::deletion {

namespace {

using documents::id::ContactId;
using documents::people::contact::ContactLifecycle;

// The plain plan is tried first. Only a refusal because of completed history leads to the second
// plan; any other error is returned unchanged.
Result<ActionDeletePlan, error::Error> plan_keeping_history_if_needed(
    const WorkspaceDocument& document, const WorkLinks& links, const ActionId& action_id) {
    auto plan = action_delete_plan(document, links, action_id);
    if (!plan &&
        orvella::holds_alternative<error::Error::ActionHasCompletedHistory>(plan.error().value)) {
        return action_delete_with_completed_history_plan(document, links, action_id);
    }
    return plan;
}

}  // namespace

operations::TransactionImpact DeleteActionOperation::transaction_impact(
    const documents::workspace::WorkspaceDocument& before) const {
    return action_work_impact(before, action_id);
}

Result<operations::Nothing, error::Error> DeleteActionOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    WorkspaceDocument& document = writer.document();
    const WorkLinks& links = writer.links_before();
    auto plan = plan_keeping_history_if_needed(document, links, action_id);
    if (!plan) {
        return Unexpected(std::move(plan).error());
    }
    // Has to be worked out while the action is still in the document, from the same links as the
    // plan.
    const bool requires_next = delete_requires_next_action(document, links, action_id, *plan);
    if (!replacement) {
        if (requires_next) {
            return error::refuse(error::Error::ActionDeleteNeedsNextAction{action_id});
        }
        apply_action_delete_plan(document, action_id, *plan);
        return operations::Nothing{};
    }
    const auto* contact =
        orvella::get_if<IndividualId::Contact>(&document.actions.at(action_id).target.value);
    if (contact == nullptr) {
        return error::refuse(error::Error::ActionReplacementNeedsContact{action_id});
    }
    const auto found = document.contacts.find(contact->id);
    if (found == document.contacts.end()) {
        return error::refuse(error::Error::ContactNotFound{contact->id});
    }
    if (found->second.lifecycle != ContactLifecycle::Active) {
        return error::refuse(error::Error::ContactInactive{contact->id});
    }
    // A replacement that is not needed is refused, not ignored, so the caller learns that its
    // choice no longer fits.
    if (!requires_next) {
        return error::refuse(error::Error::ActionDeleteNextActionChanged{action_id});
    }
    // The action's target goes with it.
    const ContactId contact_id = contact->id;
    apply_action_delete_plan(document, action_id, *plan);
    // The replacement must be planned on the document as the deletion left it, so the links from
    // before do not serve here.
    const CurrentLinks work = writer.current_links();
    auto created =
        people::contact::create_next_artifact(document, contact_id, *replacement, today, &work);
    // The deletion is already written at this point, so the error has to reach the writer, which
    // undoes it.
    if (!created) {
        return Unexpected(std::move(created).error());
    }
    return operations::Nothing{};
}

Result<operations::AppliedOperation<operations::Nothing>, error::Error>
DeleteActionOperation::apply(workspace::WorkspaceWriter& writer, temporal::date::Date edit_day) && {
    return writer.apply_typed(std::move(*this), edit_day);
}

}  // namespace orvella::domain::work::action::deletion
