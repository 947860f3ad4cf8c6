// The overview answer: how far onboarding has come, or the ready workspace's groups and task
// counts, with the steps and the next step labelled in the user's language.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/integration/snapshots/overview.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/integration/people_rows.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::integration::overview {

using orvella::integration::snapshots::overview::OnboardingNextStep;
using orvella::integration::snapshots::overview::OnboardingStep;

// Pairs a step with its catalog text, so a reader of the answer gets both a stable value and words
// to show. onboarding_step_value fills both from the same step, which keeps them in agreement.
struct OnboardingStepValue {
    OnboardingStep value = OnboardingStep::User;
    std::string label;
    friend bool operator==(const OnboardingStepValue&, const OnboardingStepValue&) = default;
};

// The label is derived from the kind of value alone, so two next steps of the same kind share a
// label in one locale and still compare unequal if their values differ.
struct OnboardingNextStepValue {
    OnboardingNextStep value;
    std::string label;
    friend bool operator==(const OnboardingNextStepValue&,
                           const OnboardingNextStepValue&) = default;
};

struct IntegrationOnboardingProgressViewModel {
    OnboardingStepValue step;
    // Copied from the snapshot's progress, not worked out from the position of the current step.
    bool complete = false;
    friend bool operator==(const IntegrationOnboardingProgressViewModel&,
                           const IntegrationOnboardingProgressViewModel&) = default;
};

struct IntegrationOnboardingOverviewViewModel {
    std::string user_name;
    // Optional during onboarding, while the ready form below holds a plain string: there the
    // context has to exist already.
    std::optional<std::string> user_context;
    std::vector<group::IntegrationGroupSummaryViewModel> groups;
    // One element for each step of the snapshot, in its order; current_step is labelled by the
    // same function, so equal steps carry equal labels.
    std::vector<IntegrationOnboardingProgressViewModel> steps;
    OnboardingStepValue current_step;
    OnboardingNextStepValue next_step;
    friend bool operator==(const IntegrationOnboardingOverviewViewModel&,
                           const IntegrationOnboardingOverviewViewModel&) = default;
};

struct IntegrationReadyOverviewViewModel {
    std::string user_name;
    std::string user_context;
    std::vector<group::IntegrationGroupSummaryViewModel> groups;
    // Both counts are taken over from the snapshot as they are; nothing here counts tasks.
    std::uint64_t due_tasks = 0;
    std::uint64_t upcoming_tasks = 0;
    friend bool operator==(const IntegrationReadyOverviewViewModel&,
                           const IntegrationReadyOverviewViewModel&) = default;
};

struct IntegrationOverviewViewModel {
    struct Onboarding {
        IntegrationOnboardingOverviewViewModel overview;
        friend bool operator==(const Onboarding&, const Onboarding&) = default;
    };
    struct Ready {
        IntegrationReadyOverviewViewModel overview;
        friend bool operator==(const Ready&, const Ready&) = default;
    };
    // Holds one of the two forms at a time, so a row cannot carry onboarding steps and ready task
    // counts together.
    Variant<Onboarding, Ready> value;
    friend bool operator==(const IntegrationOverviewViewModel&,
                           const IntegrationOverviewViewModel&) = default;
};

// Also used for the steps inside overview_row, which keeps the wording of a step the same wherever
// it appears.
OnboardingStepValue onboarding_step_value(OnboardingStep step, localization::Locale locale);
IntegrationOverviewViewModel overview_row(
    const orvella::integration::snapshots::overview::OverviewSnapshot& overview,
    localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::integration::overview

// The count and the names follow the alternatives of value in their declared order, Onboarding
// then Ready; a change to the Variant has to be carried over here.
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::integration::overview::
                         IntegrationOverviewViewModel,
                     "IntegrationOverviewViewModel", 2, onboarding, ready);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::integration::overview::
                         IntegrationOverviewViewModel);
