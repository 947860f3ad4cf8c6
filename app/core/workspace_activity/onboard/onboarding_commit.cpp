/*
 * Hands what onboarding collected to the workspace store as operations and passes the store's
 * answer back. Finishing is a single operation holding the group contexts and the check-in
 * together, while leaving the review step applies one operation per context and can therefore end
 * part-way. The texts are expected to be resolved before they get here; `resolve_context` leaves
 * that work to the field.
 */
#include "app/core/workspace_activity/onboard/onboarding_commit.hpp"

#include <utility>

#include "app/core/domain/people/group/update.hpp"

namespace orvella::workspace_activity::onboarding_commit {

Result<domain::onboarding::FinishOnboardingResult, domain::error::Error>
commit_onboarding_completion(OnboardingCompletion completion, WorkspaceStore& store,
                             temporal::date::Date today) {
    return store.apply_operation(domain::onboarding::FinishOnboardingOperation{
        std::move(completion.group_contexts), std::move(completion.check_in_name),
        completion.check_in_date, today});
}

}  // namespace orvella::workspace_activity::onboarding_commit

namespace orvella::workspace_activity::onboard {

std::optional<review::ReviewRefusal> apply_group_context_commits(
    std::vector<domain::onboarding::GroupContext> contexts, WorkspaceStore& store) {
    // Only the text is moved out of an entry, so its group can still be read for the refusal. An
    // empty list applies nothing and returns no refusal.
    for (auto& context : contexts) {
        auto applied =
            store.apply_operation(domain::people::group::UpdateGroupOperation::new_context(
                context.group, std::move(context.context)));
        if (!applied) {
            return review::ReviewRefusal{context.group, std::move(applied).error()};
        }
    }
    return std::nullopt;
}

}  // namespace orvella::workspace_activity::onboard

namespace orvella::workspace_activity::group_validation {

Result<primitives::string::NonEmptyString, forms::forms::text::field::FieldError> resolve_context(
    const forms::forms::text::field::Field& field) {
    return field.resolved_trimmed_text();
}

}  // namespace orvella::workspace_activity::group_validation
