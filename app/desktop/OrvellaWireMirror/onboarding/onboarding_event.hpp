// The onboarding's event as the shell holds it: the people step keeps the contact identifier of
// its edit and delete cases as the text the core wrote, which the shell never reads. Every other
// step's event is the core's own declaration.
#pragma once

#include <string>

#include "app/core/workspace_activity/avatar.hpp"
#include "app/core/workspace_activity/onboard/activity/goal_screen_event.hpp"
#include "app/core/workspace_activity/onboard/activity/user_screen_event.hpp"
#include "app/core/workspace_activity/onboard/review_screen_event.hpp"
#include "app/core/workspace_activity/workflows/contact/contact_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_events.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::app {

// Mirrors the people step on its own because Edit and Delete hold the contact identifier as plain
// text. The cases with an event inside pass on core types unchanged, and Add, Proceed and Back
// carry nothing.
struct PeopleScreenEvent {
    struct Avatar {
        workspace_activity::avatar::AvatarEvent event;
        friend bool operator==(const Avatar&, const Avatar&) = default;
    };
    struct Add {
        friend bool operator==(const Add&, const Add&) = default;
    };
    // The text has to go back as it was received, since the shell neither parses nor normalises
    // it. A default-constructed value holds an empty identifier.
    struct Edit {
        std::string contact_id;
        friend bool operator==(const Edit&, const Edit&) = default;
    };
    // Same payload as Edit, so the case alone, 3 instead of 2, tells deletion from editing.
    struct Delete {
        std::string contact_id;
        friend bool operator==(const Delete&, const Delete&) = default;
    };
    // Not to be confused with Delete: that case names a contact, while this one carries an event
    // of the contact deletion workflow.
    struct ContactDelete {
        workspace_activity::workflows::contact_delete::ContactDeleteWorkflowEvent event;
        friend bool operator==(const ContactDelete&, const ContactDelete&) = default;
    };
    struct Contact {
        workspace_activity::workflows::contact::ContactWorkflowEvent event;
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    struct Proceed {
        friend bool operator==(const Proceed&, const Proceed&) = default;
    };
    struct Back {
        friend bool operator==(const Back&, const Back&) = default;
    };
    // The order gives the indices, Avatar 0 to Back 7, and has to agree with the names listed in
    // the wire description below.
    Variant<Avatar, Add, Edit, Delete, ContactDelete, Contact, Proceed, Back> value;
    friend bool operator==(const PeopleScreenEvent&, const PeopleScreenEvent&) = default;
};

// Wraps each step's event in a case named after the step. People is the one that uses a type from
// this header, so it has to be declared first.
struct OnboardingEvent {
    struct User {
        workspace_activity::onboard::user::UserScreenEvent event;
        friend bool operator==(const User&, const User&) = default;
    };
    struct Goal {
        workspace_activity::onboard::goal_screen::GoalScreenEvent event;
        friend bool operator==(const Goal&, const Goal&) = default;
    };
    struct People {
        PeopleScreenEvent event;
        friend bool operator==(const People&, const People&) = default;
    };
    struct Review {
        workspace_activity::onboard::review::ReviewScreenEvent event;
        friend bool operator==(const Review&, const Review&) = default;
    };
    // Editing a contact travels as People at 2, then Edit at 2, then the contact_id text.
    Variant<User, Goal, People, Review> value;
    friend bool operator==(const OnboardingEvent&, const OnboardingEvent&) = default;
};

}  // namespace orvella::app

// The name delete is a C++ keyword. It works as a macro argument, but could not serve as an
// identifier, which is why the struct is spelled Delete.
ORVELLA_WIRE_VARIANT(orvella::app::PeopleScreenEvent, "PeopleScreenEvent", 8, avatar, add, edit,
                     delete, contactDelete, contact, proceed, back);
ORVELLA_WIRE_VARIANT(orvella::app::OnboardingEvent, "OnboardingEvent", 4, user, goal, people,
                     review);
// Declared for the outer event alone. The people step has a description but no codec declaration
// of its own here; the definition for OnboardingEvent is in wire_onboarding.cpp.
ORVELLA_WIRE_DECLARE(orvella::app::OnboardingEvent);
