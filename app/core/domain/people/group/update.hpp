// The names and contexts of the four fixed groups. Names are validated before an operation is
// built, so the operation never refuses.
#pragma once

#include <string>
#include <vector>

#include "app/core/documents/people/group.hpp"
#include "app/core/documents/workspace/operation_value.hpp"
#include "app/core/domain/operations/fulfill.hpp"
#include "app/core/domain/people/group/group_name.hpp"

namespace orvella::domain::people::group {

using documents::people::group::ContactGroup;

struct GroupUpdate {
    documents::OperationValue<group_name::GroupName> name;
    documents::OperationValue<std::string> context;
    ContactGroup group;
};

struct UpdateGroupOperation {
    using Output = operations::Nothing;

    // Applied in order: a later update of the same field wins.
    std::vector<GroupUpdate> updates;

    // Only the context changes (onboarding stores the group contexts this way).
    static UpdateGroupOperation new_context(ContactGroup group, std::string context);
    static UpdateGroupOperation patch(ContactGroup group,
                                      documents::OperationValue<group_name::GroupName> name,
                                      documents::OperationValue<std::string> context);
    static UpdateGroupOperation together(std::vector<UpdateGroupOperation> operations);

    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    // One Group scope per distinct group named.
    operations::TransactionImpact transaction_impact(
        const documents::workspace::WorkspaceDocument& before) const;
    bool leaves_work_alone() const { return true; }
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date today) &&;
};

}  // namespace orvella::domain::people::group
