// The account holder's names and context.
#pragma once

#include <string>

#include "app/core/documents/workspace/operation_value.hpp"
#include "app/core/domain/operations/fulfill.hpp"

namespace orvella::domain::people::user::update {

using TextPatch = documents::OperationValue<std::string>;

// Each patch holds a new text or leaves its field alone. fulfill and apply need an rvalue because
// they move the patches out, so an operation is good for one run.
struct UpdateUserOperation {
    using Output = operations::Nothing;

    TextPatch first_name;
    TextPatch last_name;
    TextPatch context;

    // The braces fill the fields by position, and all three share one type: reordering the fields
    // or swapping arguments would still compile.
    static UpdateUserOperation profile(TextPatch first_name, TextPatch last_name,
                                       TextPatch context) {
        return {std::move(first_name), std::move(last_name), std::move(context)};
    }

    // Never refuses; changed texts are stored as given.
    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    operations::TransactionImpact transaction_impact(
        const documents::workspace::WorkspaceDocument& before) const;
    // True because fulfill updates only the user's own record.
    bool leaves_work_alone() const { return true; }
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date today) &&;
};

}  // namespace orvella::domain::people::user::update
