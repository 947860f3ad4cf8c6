/*
 * Forwards each call on an Operation to the case it holds. SetUserAvatar is plain data, so its
 * behaviour is written out in the visitors here, while the other cases bring their own `fulfill`
 * and go through the generic branch. The exact overload wins over the generic one for
 * SetUserAvatar.
 */
#include "app/core/domain/operations/operation.hpp"

#include <utility>

#include "app/core/domain/workspace/writer.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::domain::operations {

Result<Nothing, error::Error> Operation::fulfill(workspace::WorkspaceWriter& writer) && {
    return orvella::visit(
        orvella::Overloaded{
            [&](SetUserAvatar& user_avatar) -> Result<Nothing, error::Error> {
                writer.document().update_user({.first_name = std::nullopt,
                                               .last_name = std::nullopt,
                                               .context = std::nullopt,
                                               .avatar = std::move(user_avatar.avatar)});
                return Nothing{};
            },
            [&](auto& operation) -> Result<Nothing, error::Error> {
                // Only the error survives; the output is dropped. A FinishOnboardingOperation that
                // ends in NotReady therefore comes out as plain success here.
                auto outcome = std::move(operation).fulfill(writer);
                if (!outcome) {
                    return Unexpected(std::move(outcome).error());
                }
                return Nothing{};
            },
        },
        value);
}

TransactionImpact Operation::transaction_impact(
    const documents::workspace::WorkspaceDocument& before) const {
    return orvella::visit(
        orvella::Overloaded{
            [](const SetUserAvatar&) {
                return TransactionImpact::for_individual(
                    documents::people::individual::IndividualId::user());
            },
            [&](const auto& operation) { return transaction_impact_of(operation, before); },
        },
        value);
}

bool Operation::leaves_work_alone() const {
    return orvella::visit(
        orvella::Overloaded{
            [](const SetUserAvatar&) { return true; },
            [](const auto& operation) { return operations::leaves_work_alone(operation); },
        },
        value);
}

Result<AppliedOperation<Nothing>, error::Error> Operation::apply(workspace::WorkspaceWriter& writer,
                                                                 temporal::date::Date today) && {
    return writer.apply_typed(std::move(*this), today);
}

}  // namespace orvella::domain::operations
