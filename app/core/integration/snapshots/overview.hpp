// The overview of the open workspace: its ready form, or how far onboarding has come.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/integration/snapshots/people.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::integration::snapshots::overview {

// The underlying values are 0, 1 and 2, in the order that the entries of OnboardingOverview::steps
// follow, so a new step has to keep both orders alike.
enum class OnboardingStep : std::uint32_t { User, Contacts, Review };

struct OnboardingProgress {
    OnboardingStep step = OnboardingStep::User;
    bool complete = false;
    friend bool operator==(const OnboardingProgress&, const OnboardingProgress&) = default;
};

// What the user should do next to finish onboarding.
struct OnboardingNextStep {
    struct UserContext {
        friend bool operator==(const UserContext&, const UserContext&) = default;
    };
    struct Contact {
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    // With the first group the review shows.
    struct Review {
        // An optional, so the review can be the next step without any group to name; Review values
        // with different groups are unequal.
        std::optional<documents::people::group::ContactGroup> group;
        friend bool operator==(const Review&, const Review&) = default;
    };
    Variant<UserContext, Contact, Review> value;
    friend bool operator==(const OnboardingNextStep&, const OnboardingNextStep&) = default;
};

struct ReadyOverview {
    std::string user_name;
    std::string user_context;
    std::vector<group::GroupSummarySnapshot> groups;
    std::uint64_t due_tasks = 0;
    std::uint64_t upcoming_tasks = 0;
    friend bool operator==(const ReadyOverview&, const ReadyOverview&) = default;
};

struct OnboardingOverview {
    std::string user_name;
    // Optional here but a plain string in ReadyOverview: a missing context can be told from an
    // empty one while onboarding is under way.
    std::optional<std::string> user_context;
    std::vector<group::GroupSummarySnapshot> groups;
    // User, contacts, review, in this order.
    std::vector<OnboardingProgress> steps;
    // Stored beside the completion flags in steps and not derived from them, so code that fills
    // this struct has to set both consistently.
    OnboardingStep current_step = OnboardingStep::User;
    OnboardingNextStep next_step;
    friend bool operator==(const OnboardingOverview&, const OnboardingOverview&) = default;
};

struct OverviewSnapshot {
    Variant<ReadyOverview, OnboardingOverview> value;
    friend bool operator==(const OverviewSnapshot&, const OverviewSnapshot&) = default;
};

}  // namespace orvella::integration::snapshots::overview

// The names follow the alternatives of the Variant in order, from userContext for UserContext to
// review for Review; reordering one list means reordering the other.
ORVELLA_WIRE_VARIANT(orvella::integration::snapshots::overview::OnboardingNextStep,
                     "OnboardingNextStep", 3, userContext, contact, review);
ORVELLA_WIRE_DEBUG_SAFE(orvella::integration::snapshots::overview::OnboardingNextStep);
ORVELLA_WIRE_DECLARE(orvella::integration::snapshots::overview::OnboardingNextStep);
ORVELLA_WIRE_ENUM(orvella::integration::snapshots::overview::OnboardingStep, "OnboardingStep", User,
                  Contacts, Review);
