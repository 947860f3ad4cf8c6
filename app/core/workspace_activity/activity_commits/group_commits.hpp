// Committing group names and contexts: one group from the group workflow, or all four at once
// as one set, validated whole before anything is applied.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/core/workspace_activity/store/workspace_store.hpp"
#include "app/core/workspace_activity/workflows/group/group_workflow.hpp"

namespace orvella::workspace_activity::group_commit {

// One group's new name and context as a set names them.
struct GroupEdit {
    documents::people::group::ContactGroup group;
    documents::OperationValue<std::string> name;
    documents::OperationValue<std::string> context;
};

enum class GroupSetCommitError { Invalid, DocumentRejected };

// "Invalid", "DocumentRejected".
std::string debug_string(GroupSetCommitError error);

// Nothing on success; the workflow to reopen (with the taken flag when the name no longer
// passes) otherwise.
Result<std::monostate, std::unique_ptr<workflows::group::GroupWorkflow>> commit_group(
    workflows::group::GroupCommitAttempt attempt, WorkspaceStore& store);

// Each of the four groups once, each with a new valid name and context, no two names alike.
Result<std::monostate, GroupSetCommitError> commit_group_set(std::vector<GroupEdit> edits,
                                                             WorkspaceStore& store);

}  // namespace orvella::workspace_activity::group_commit
