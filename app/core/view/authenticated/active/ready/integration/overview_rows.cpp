/*
 * Turns an overview snapshot into the row sent as the answer, choosing between its ready and
 * onboarding forms. overview_row tests for the ready form first and otherwise reads the snapshot
 * as onboarding. Both forms pass their groups through group_rows, which relies on the group
 * converter of the people rows. The onboarding form also labels its steps and next step from the
 * catalog in the given locale.
 */
#include "app/core/view/authenticated/active/ready/integration/overview_rows.hpp"

#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::authenticated::active::ready::integration::overview {

namespace {

namespace snapshots = orvella::integration::snapshots;
using components::catalog_text;

std::vector<group::IntegrationGroupSummaryViewModel> group_rows(
    const std::vector<snapshots::group::GroupSummarySnapshot>& groups,
    localization::Locale locale) {
    std::vector<group::IntegrationGroupSummaryViewModel> rows;
    rows.reserve(groups.size());
    for (const auto& summary : groups) {
        rows.push_back(group::group_summary_row(summary, locale));
    }
    return rows;
}

// The call to action names the next step's kind alone, never the group to review.
OnboardingNextStepValue next_step_value(const OnboardingNextStep& next,
                                        localization::Locale locale) {
    // Review is the fallback: a next step that is neither UserContext nor Contact keeps this
    // heading.
    const char* key = "onboarding.review.heading";
    if (orvella::holds_alternative<OnboardingNextStep::UserContext>(next.value)) {
        key = "onboarding.next.user_context";
    } else if (orvella::holds_alternative<OnboardingNextStep::Contact>(next.value)) {
        key = "onboarding.people.add_first_contact";
    }
    // The step goes back whole beside its label, so whatever a review step carries is still in the
    // value though the label leaves it out.
    return {next, catalog_text(key, locale)};
}

}  // namespace

OnboardingStepValue onboarding_step_value(OnboardingStep step, localization::Locale locale) {
    switch (step) {
        case OnboardingStep::User:
            return {step, catalog_text("onboarding.step.user", locale)};
        case OnboardingStep::Contacts:
            return {step, catalog_text("onboarding.step.contacts", locale)};
        case OnboardingStep::Review:
            // Review leaves the switch to share the final return, which also keeps a value outside
            // the three cases from running off the end of the function.
            break;
    }
    return {step, catalog_text("onboarding.step.review", locale)};
}

IntegrationOverviewViewModel overview_row(const snapshots::overview::OverviewSnapshot& overview,
                                          localization::Locale locale) {
    if (const auto* ready = orvella::get_if<snapshots::overview::ReadyOverview>(&overview.value)) {
        return {IntegrationOverviewViewModel::Ready{{ready->user_name, ready->user_context,
                                                     group_rows(ready->groups, locale),
                                                     ready->due_tasks, ready->upcoming_tasks}}};
    }
    const auto& onboarding = orvella::get<snapshots::overview::OnboardingOverview>(overview.value);
    // Steps start empty here and are filled below, in the snapshot's order; the braces follow the
    // member order of the struct.
    IntegrationOnboardingOverviewViewModel row{
        onboarding.user_name,
        onboarding.user_context,
        group_rows(onboarding.groups, locale),
        {},
        onboarding_step_value(onboarding.current_step, locale),
        next_step_value(onboarding.next_step, locale)};
    row.steps.reserve(onboarding.steps.size());
    for (const auto& progress : onboarding.steps) {
        row.steps.push_back({onboarding_step_value(progress.step, locale), progress.complete});
    }
    return {IntegrationOverviewViewModel::Onboarding{std::move(row)}};
}

}  // namespace orvella::view::authenticated::active::ready::integration::overview
