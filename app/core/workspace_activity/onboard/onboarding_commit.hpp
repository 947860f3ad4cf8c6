// The commits that end onboarding: the finish of the review step (group contexts, the first
// check-in) and the group contexts stored when the user leaves the review step backwards. Both go
// through a workspace store, so the windows and the integration commands behave the same.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/domain/onboarding/finish.hpp"
#include "app/core/forms/text/field.hpp"
#include "app/core/workspace_activity/onboard/review_refusal.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"

namespace orvella::workspace_activity::onboarding_commit {

// What the review step's finish carries to the commit.
struct OnboardingCompletion {
    std::vector<domain::onboarding::GroupContext> group_contexts;
    std::string check_in_name;
    temporal::date::Date check_in_date;
};

// The check-in's references, or the not-ready marker (nothing written, still one change). Never
// logs: the callers log refusals in their own words.
Result<domain::onboarding::FinishOnboardingResult, domain::error::Error>
commit_onboarding_completion(OnboardingCompletion completion, WorkspaceStore& store,
                             temporal::date::Date today);

}  // namespace orvella::workspace_activity::onboarding_commit

namespace orvella::workspace_activity::onboard {

// One transaction per context, in order; the first refusal stops the rest and is returned with
// its group, the contexts stored before it stay stored.
std::optional<review::ReviewRefusal> apply_group_context_commits(
    std::vector<domain::onboarding::GroupContext> contexts, WorkspaceStore& store);

}  // namespace orvella::workspace_activity::onboard

namespace orvella::workspace_activity::group_validation {

// A typed group context as it is stored: trimmed, or the field's error when blank.
Result<primitives::string::NonEmptyString, forms::forms::text::field::FieldError> resolve_context(
    const forms::forms::text::field::Field& field);

}  // namespace orvella::workspace_activity::group_validation
