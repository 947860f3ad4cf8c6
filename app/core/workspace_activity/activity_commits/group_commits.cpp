/*
 * Applies new group names and contexts to the store, either for one group coming from its workflow
 * or for a whole set. Both paths validate first and touch the store last, with a single operation,
 * so a refused check leaves the store as it was. A failed single commit hands its workflow back
 * for reopening, while a failed set gives only an error code.
 */
#include "app/core/workspace_activity/activity_commits/group_commits.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "app/core/workspace_activity/onboard/onboarding_commit.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_activity::group_commit {

namespace {

constexpr const char* kGroupCommitTarget = "workspace_activity::group_commit";

using domain::people::group::UpdateGroupOperation;
using domain::people::group_name::GroupName;

}  // namespace

std::string debug_string(GroupSetCommitError error) {
    return error == GroupSetCommitError::Invalid ? "Invalid" : "DocumentRejected";
}

Result<std::monostate, std::unique_ptr<workflows::group::GroupWorkflow>> commit_group(
    workflows::group::GroupCommitAttempt attempt, WorkspaceStore& store) {
    auto validated = std::move(attempt).validate_for_commit(store.reader());
    if (!validated) {
        return Unexpected(
            std::make_unique<workflows::group::GroupWorkflow>(std::move(validated).error()));
    }
    // Bound by reference, so the operation can be moved into the store while the checked workflow
    // stays here, ready to be handed back if the store refuses.
    auto& [checked, operation] = *validated;
    auto applied = store.apply_operation(std::move(operation));
    if (!applied) {
        ORVELLA_LOG_WARN(kGroupCommitTarget, "group profile commit failed: " +
                                                 domain::error::to_string(applied.error()));
        return Unexpected(
            std::make_unique<workflows::group::GroupWorkflow>(std::move(checked.workflow)));
    }
    return std::monostate{};
}

Result<std::monostate, GroupSetCommitError> commit_group_set(std::vector<GroupEdit> edits,
                                                             WorkspaceStore& store) {
    std::set<documents::people::group::ContactGroup> named;
    std::vector<std::string> accepted_names;
    std::vector<UpdateGroupOperation> updates;
    for (auto& edit : edits) {
        // The insert reports false for a group already named, so a repeat is refused at once. Both
        // values must be changed ones, because they are dereferenced below without another check.
        if (!named.insert(edit.group).second || !edit.name.is_changed() ||
            !edit.context.is_changed()) {
            return Unexpected(GroupSetCommitError::Invalid);
        }
        auto name = GroupName::from_str(*edit.name.value());
        if (!name) {
            return Unexpected(GroupSetCommitError::Invalid);
        }
        // Each name is compared with those accepted before it, which covers every pair: the fourth
        // name is checked against three, the first against none.
        const bool alike = std::any_of(accepted_names.begin(), accepted_names.end(),
                                       [&](const std::string& earlier) {
                                           return GroupName::matches(earlier, name->as_str());
                                       });
        const forms::forms::text::field::Field typed(
            forms::forms::text::field::FieldKind::TrimmedText,
            {*edit.context.value(), forms::forms::text::content::ContentSource::User});
        auto context = group_validation::resolve_context(typed);
        if (alike || !context) {
            return Unexpected(GroupSetCommitError::Invalid);
        }
        // The name is copied before the update below moves it away.
        accepted_names.push_back(name->as_str());
        updates.push_back(UpdateGroupOperation::patch(
            edit.group, documents::OperationValue<GroupName>::changed(std::move(*name)),
            documents::OperationValue<std::string>::changed(std::move(*context).into_string())));
    }
    // A set redefines all four groups.
    if (named.size() != 4) {
        // Repeats were refused in the loop, so the size equals the number of edits: an empty list
        // arrives here with 0, three edits with 3, and both are refused.
        return Unexpected(GroupSetCommitError::Invalid);
    }
    // The store's own error is dropped here; the caller learns only that the document was
    // rejected.
    if (!store.apply_operation(UpdateGroupOperation::together(std::move(updates)))) {
        return Unexpected(GroupSetCommitError::DocumentRejected);
    }
    return std::monostate{};
}

}  // namespace orvella::workspace_activity::group_commit
