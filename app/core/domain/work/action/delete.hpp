// Deleting an action with its work (C++ reserves "delete", hence "deletion"); an active contact's
// only next step needs a replacement.
#pragma once

#include <optional>

#include "app/core/domain/operations/fulfill.hpp"
#include "app/core/domain/people/contact/next_step.hpp"
#include "app/core/domain/work/action/plans.hpp"

namespace orvella::domain::work::action::deletion {

struct DeleteActionOperation {
    using Output = operations::Nothing;

    std::optional<people::contact::ContactNextStep> replacement;
    ActionId action_id;
    temporal::date::Date today;

    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    // The work of the individual it is for.
    operations::TransactionImpact transaction_impact(
        const documents::workspace::WorkspaceDocument& before) const;
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date edit_day) &&;
};

}  // namespace orvella::domain::work::action::deletion
