/*
 * Changes the names and contexts of contact groups in the workspace document. The static builders
 * collect GroupUpdate records, singly or joined into one batch; fulfill then writes them one by
 * one, and transaction_impact tells which groups the batch names.
 */
#include "app/core/domain/people/group/update.hpp"

#include "app/core/domain/workspace/writer.hpp"

namespace orvella::domain::people::group {

UpdateGroupOperation UpdateGroupOperation::new_context(ContactGroup group, std::string context) {
    // The defaulted name value means no change, so the group keeps its name.
    return patch(group, {}, documents::OperationValue<std::string>::changed(std::move(context)));
}

UpdateGroupOperation UpdateGroupOperation::patch(
    ContactGroup group, documents::OperationValue<group_name::GroupName> name,
    documents::OperationValue<std::string> context) {
    return {{GroupUpdate{std::move(name), std::move(context), group}}};
}

// Keeps the order of the operations and of the updates inside each, which decides who wins when
// two change the same field. An empty list gives an operation that changes nothing.
UpdateGroupOperation UpdateGroupOperation::together(std::vector<UpdateGroupOperation> operations) {
    UpdateGroupOperation joined;
    for (UpdateGroupOperation& operation : operations) {
        for (GroupUpdate& update : operation.updates) {
            joined.updates.push_back(std::move(update));
        }
    }
    return joined;
}

Result<operations::Nothing, error::Error> UpdateGroupOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    for (GroupUpdate& update : updates) {
        // A field without a value is skipped, leaving the stored text as it is.
        if (const auto& name = update.name.value()) {
            writer.document().update_group_name(update.group, name->as_str());
        }
        if (auto context = std::move(update.context).into_value()) {
            writer.document().update_group_context(update.group, std::move(*context));
        }
    }
    return operations::Nothing{};
}

operations::TransactionImpact UpdateGroupOperation::transaction_impact(
    const documents::workspace::WorkspaceDocument&) const {
    operations::TransactionImpact impact;
    for (const GroupUpdate& update : updates) {
        // Counts a group even when neither of its fields changes.
        impact = std::move(impact).merged(operations::TransactionImpact::for_group(update.group));
    }
    return impact;
}

Result<operations::AppliedOperation<operations::Nothing>, error::Error> UpdateGroupOperation::apply(
    workspace::WorkspaceWriter& writer, temporal::date::Date today) && {
    return writer.apply_typed(std::move(*this), today);
}

}  // namespace orvella::domain::people::group
