// What the opened workspace is doing: the current step of its first-run onboarding, or the active
// workspace; and the one modal workflow of the workspace activity, one case per kind of workflow.
// Every screen and workflow is boxed, so a file holding this view
// model compiles none of them.
#pragma once

#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {
// A name alone is enough to write a wire::Boxed member further down. Code that looks inside one of
// these view models must include the header that defines it, and the namespace here must match
// that definition exactly, or a second type is declared that nobody defines.
struct ActionDeleteWorkflowViewModel;
struct ActionEndWorkflowViewModel;
struct ActionWorkflowViewModel;
struct ActiveWorkspaceViewModel;
struct ContactDeleteWorkflowViewModel;
struct ContactLifecycleWorkflowViewModel;
struct EditCompletedEntryWorkflowViewModel;
struct RecordInteractionWorkflowViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::user {
// Lives in onboard::user, a different namespace from workspace_activity::user, which holds the
// profile workflow. The scope of the code that writes user:: decides which of the two is meant.
struct UserScreenViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::user

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::goal {
struct GoalScreenViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::goal

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::people {
struct PeopleScreenViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::people

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::review {
struct ReviewScreenViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::review

namespace orvella::view::authenticated::active::ready::workspace_activity::contact {
struct ContactWorkflowViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::contact

namespace orvella::view::authenticated::active::ready::workspace_activity::user {
struct UserWorkflowViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::user

namespace orvella::view::authenticated::active::ready::workspace_activity::group {
struct GroupWorkflowViewModel;
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::group

namespace orvella::view::authenticated::active::ready::workspace_activity {

namespace onboard {

// One case per onboarding step, in the steps' order.
struct OnboardingStepViewModel {
    // Inside onboard, user:: is looked up from the innermost namespace outward and finds
    // onboard::user first. Moved out to workspace_activity, the same spelling would find the
    // workflow's namespace, where UserScreenViewModel is not declared.
    struct User {
        wire::Boxed<user::UserScreenViewModel> screen;
        // Defaulted, so it compares the struct's one member, the box; a member added later takes
        // part without a change here.
        friend bool operator==(const User&, const User&) = default;
    };
    // A struct of its own for the step keeps the Variant's alternatives distinct types, even if
    // two steps came to hold the same screen type.
    struct Goal {
        wire::Boxed<goal::GoalScreenViewModel> screen;
        friend bool operator==(const Goal&, const Goal&) = default;
    };
    struct People {
        wire::Boxed<people::PeopleScreenViewModel> screen;
        friend bool operator==(const People&, const People&) = default;
    };
    struct Review {
        wire::Boxed<review::ReviewScreenViewModel> screen;
        friend bool operator==(const Review&, const Review&) = default;
    };
    // The wire names near the end of this header repeat this order. A step added or moved here
    // must be added or moved there too, and the count of 4 raised when one is added.
    Variant<User, Goal, People, Review> value;
    friend bool operator==(const OnboardingStepViewModel&,
                           const OnboardingStepViewModel&) = default;
};

}  // namespace onboard

// Holds either onboarding or the active workspace, so the two cannot be present together. The
// modal workflow is not part of this value; it has the separate type below.
struct WorkspaceActivityViewModel {
    struct Onboarding {
        // Held directly and not boxed, as OnboardingStepViewModel is complete at this point; the
        // boxes sit one level further down, around its screens.
        onboard::OnboardingStepViewModel step;
        friend bool operator==(const Onboarding&, const Onboarding&) = default;
    };
    struct Active {
        // Here active:: finds workspace_activity::active before the outer authenticated::active
        // that also encloses this code. The forward declarations at the top of the header make the
        // inner namespace visible.
        wire::Boxed<active::ActiveWorkspaceViewModel> workspace;
        friend bool operator==(const Active&, const Active&) = default;
    };
    Variant<Onboarding, Active> value;
    friend bool operator==(const WorkspaceActivityViewModel&,
                           const WorkspaceActivityViewModel&) = default;
};

// One value is one workflow, so two modal workflows at once cannot be expressed. No case stands
// for the absence of a workflow either, so a holder that may have none must express that outside
// this type.
struct WorkspaceActivityWorkflowViewModel {
    // Adds or edits a contact.
    struct Contact {
        wire::Boxed<contact::ContactWorkflowViewModel> workflow;
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    // Edits the user's own names, context and avatar.
    struct User {
        // At this level user:: is the sibling namespace workspace_activity::user; onboard::user is
        // not found, because onboard does not enclose this struct.
        wire::Boxed<user::UserWorkflowViewModel> workflow;
        friend bool operator==(const User&, const User&) = default;
    };
    // Edits a group's name and context.
    struct Group {
        wire::Boxed<group::GroupWorkflowViewModel> workflow;
        friend bool operator==(const Group&, const Group&) = default;
    };
    // Adds an action.
    struct Action {
        // Boxes the same view model type as EditAction. The case itself, and with it the wire
        // name, is what tells adding from editing.
        wire::Boxed<active::ActionWorkflowViewModel> workflow;
        friend bool operator==(const Action&, const Action&) = default;
    };
    // Edits an action.
    struct EditAction {
        wire::Boxed<active::ActionWorkflowViewModel> workflow;
        friend bool operator==(const EditAction&, const EditAction&) = default;
    };
    // Edits a completed journal entry.
    struct EditCompletedEntry {
        wire::Boxed<active::EditCompletedEntryWorkflowViewModel> workflow;
        friend bool operator==(const EditCompletedEntry&, const EditCompletedEntry&) = default;
    };
    // Records an interaction with a contact.
    struct RecordInteraction {
        wire::Boxed<active::RecordInteractionWorkflowViewModel> workflow;
        friend bool operator==(const RecordInteraction&, const RecordInteraction&) = default;
    };
    // Deletes an action.
    struct ActionDelete {
        wire::Boxed<active::ActionDeleteWorkflowViewModel> workflow;
        friend bool operator==(const ActionDelete&, const ActionDelete&) = default;
    };
    // Ends a recurring action.
    struct ActionEnd {
        wire::Boxed<active::ActionEndWorkflowViewModel> workflow;
        friend bool operator==(const ActionEnd&, const ActionEnd&) = default;
    };
    // Deletes a contact.
    struct ContactDelete {
        wire::Boxed<active::ContactDeleteWorkflowViewModel> workflow;
        friend bool operator==(const ContactDelete&, const ContactDelete&) = default;
    };
    // Makes a contact inactive or active again.
    struct ContactLifecycle {
        // One case serves both directions, so which of them applies cannot be told from the case.
        wire::Boxed<active::ContactLifecycleWorkflowViewModel> workflow;
        friend bool operator==(const ContactLifecycle&, const ContactLifecycle&) = default;
    };
    // Eleven cases over ten boxed types, as Action and EditAction share one. A further case needs
    // its struct, a place here, the same place in the wire names below with the count raised from
    // 11 to 12, and, if its boxed type is new, a forward declaration and a boxed wire declaration.
    Variant<Contact, User, Group, Action, EditAction, EditCompletedEntry, RecordInteraction,
            ActionDelete, ActionEnd, ContactDelete, ContactLifecycle>
        value;
    friend bool operator==(const WorkspaceActivityWorkflowViewModel&,
                           const WorkspaceActivityWorkflowViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::workspace_activity

// The count and the names follow the alternatives of value: 4 for User, Goal, People and Review,
// in that order, each written with a lower-case first letter.
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                         OnboardingStepViewModel,
                     "OnboardingStepViewModel", 4, user, goal, people, review);
ORVELLA_WIRE_VARIANT(
    orvella::view::authenticated::active::ready::workspace_activity::WorkspaceActivityViewModel,
    "WorkspaceActivityViewModel", 2, onboarding, active);
// Names stand in the order of the alternatives: the sixth, editCompletedEntry, belongs to the
// sixth case, EditCompletedEntry.
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workspace_activity::
                         WorkspaceActivityWorkflowViewModel,
                     "WorkspaceActivityWorkflowViewModel", 11, contact, user, group, action,
                     editAction, editCompletedEntry, recordInteraction, actionDelete, actionEnd,
                     contactDelete, contactLifecycle);
// The types defined in this header take the plain declaration, as they are complete here.
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::onboard::
                         OnboardingStepViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::workspace_activity::WorkspaceActivityViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                         WorkspaceActivityWorkflowViewModel);
// From here on the types are those only forward declared above, which take the boxed form.
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               ActiveWorkspaceViewModel);
// The plain wire declaration of this type stands in the header that defines it.
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                               onboard::user::UserScreenViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                               onboard::goal::GoalScreenViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                               onboard::people::PeopleScreenViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                               onboard::review::ReviewScreenViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                               contact::ContactWorkflowViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               ContactDeleteWorkflowViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               ContactLifecycleWorkflowViewModel);
ORVELLA_WIRE_BOXED_DECLARE(
    orvella::view::authenticated::active::ready::workspace_activity::user::UserWorkflowViewModel);
ORVELLA_WIRE_BOXED_DECLARE(
    orvella::view::authenticated::active::ready::workspace_activity::group::GroupWorkflowViewModel);
// Declared once although two cases box it, as the declaration goes by type and not by case.
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               ActionWorkflowViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               EditCompletedEntryWorkflowViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               RecordInteractionWorkflowViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               ActionDeleteWorkflowViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               ActionEndWorkflowViewModel);
