// The onboarding's event: one event of one of its four steps.
#pragma once

#include "app/core/workspace_activity/onboard/activity/goal_screen_event.hpp"
#include "app/core/workspace_activity/onboard/activity/people_screen_event.hpp"
#include "app/core/workspace_activity/onboard/activity/user_screen_event.hpp"
#include "app/core/workspace_activity/onboard/review_screen_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::onboard {

// The alternative held says which step the inner event belongs to, so events are equal only when
// both the step and its own event match: a `Goal` never equals a `Review`, whatever they carry.
struct OnboardingEvent {
    struct User {
        user::UserScreenEvent event;
        friend bool operator==(const User&, const User&) = default;
    };
    struct Goal {
        goal_screen::GoalScreenEvent event;
        friend bool operator==(const Goal&, const Goal&) = default;
    };
    struct People {
        people::PeopleScreenEvent event;
        friend bool operator==(const People&, const People&) = default;
    };
    struct Review {
        review::ReviewScreenEvent event;
        friend bool operator==(const Review&, const Review&) = default;
    };
    Variant<User, Goal, People, Review> value;
    friend bool operator==(const OnboardingEvent&, const OnboardingEvent&) = default;
};

}  // namespace orvella::workspace_activity::onboard

// The names follow the order of the alternatives in `value`, from `User` as user to `Review` as
// review, and 4 is how many there are. A step added to the variant needs its name at the same
// position here and a higher count.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::onboard::OnboardingEvent, "OnboardingEvent", 4,
                     user, goal, people, review);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::onboard::OnboardingEvent);
