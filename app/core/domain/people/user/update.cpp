/*
 * Writes the account holder's changed names and context to the workspace document in a single
 * update, and reports the user's individual scope as what it touches.
 */
#include "app/core/domain/people/user/update.hpp"

#include "app/core/domain/workspace/writer.hpp"

namespace orvella::domain::people::user::update {

Result<operations::Nothing, error::Error> UpdateUserOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    // An unchanged text becomes nullopt here. This operation carries no avatar, so that field is
    // passed the same way.
    writer.document().update_user({.first_name = std::move(first_name).into_value(),
                                   .last_name = std::move(last_name).into_value(),
                                   .context = std::move(context).into_value(),
                                   .avatar = std::nullopt});
    return operations::Nothing{};
}

operations::TransactionImpact UpdateUserOperation::transaction_impact(
    const documents::workspace::WorkspaceDocument&) const {
    // The scope is fixed: it depends neither on the document nor on which texts change.
    return operations::TransactionImpact::for_individual(
        documents::people::individual::IndividualId::user());
}

Result<operations::AppliedOperation<operations::Nothing>, error::Error> UpdateUserOperation::apply(
    workspace::WorkspaceWriter& writer, temporal::date::Date today) && {
    return writer.apply_typed(std::move(*this), today);
}

}  // namespace orvella::domain::people::user::update
