// The codecs of the workspace activity's workflows: the contact form with its group and
// next-action choices, the user's and a group's forms, the contact's deletion and the change of its
// lifecycle, instantiated once for the view module, with the boxes they
// hold. The deletion's impact is coded with the onboarding's people step.
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_delete.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle_command.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle_workflow.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/group/group_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/next_action_form/next_action_mode.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/user/user_workflow_view_model.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

// The root event's box is the view module's, compiled once beside its codec.
ORVELLA_WIRE_BOXED_DECLARE(orvella::model::Event);

// The two next-action types come from the next_action_form namespace and have a codec without a
// box. The contact workflow coded just below is the boxed type of this first group.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::
                        next_action_form::NextActionModeViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::
                        next_action_form::NextActionModeChoiceViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::contact::
                        ContactGroupChoiceViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::contact::
                        ContactWorkflowViewModel);

// The codecs of the contact's deletion start here and run to ContactDeleteCommandViewModel. Those
// of the lifecycle change follow with a similar set: a reason for being unavailable, a contact, a
// confirmation, a failure and a workflow. The two sets share no type, even where the names differ
// in one word, so a change to one has to be repeated in the other if both should have it.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ContactDeleteUnavailableReasonViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ContactDeleteContactViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ContactDeleteConfirmationViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ContactDeleteFailureViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ContactDeleteWorkflowViewModel);
// The deletion's command is coded in this file, but its counterpart
// ContactLifecycleCommandViewModel is coded in wire_workspace.cpp, although the header
// contact_lifecycle_command.hpp is included above. Adding the lifecycle command here for symmetry
// would instantiate its codec twice.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ContactDeleteCommandViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ContactLifecycleUnavailableReasonViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ContactLifecycleContactViewModel);
// The lifecycle change goes in two directions, and deactivating and activating have separate
// impact types. ContactLifecycleImpactViewModel is a third type with its own codec, so a new field
// on one direction's impact concerns that direction's type alone.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ContactDeactivateImpactViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ContactActivateImpactViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ContactLifecycleImpactViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ContactLifecycleConfirmationViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ContactLifecycleFailureViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ContactLifecycleWorkflowViewModel);
// This is the user's form in workspace_activity::user. The onboarding's user screen lies in
// onboard::user and is coded in wire_onboarding.cpp.
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::workspace_activity::user::UserWorkflowViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::workspace_activity::group::GroupWorkflowViewModel);

// The three form workflows, for a contact, the user and a group, are boxed whole. The choices
// within the contact form, ContactGroupChoiceViewModel and the next-action types, have no box
// here.
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::contact::
                              ContactWorkflowViewModel);
ORVELLA_WIRE_BOXED_DEFINE(
    orvella::view::authenticated::active::ready::workspace_activity::user::UserWorkflowViewModel);
ORVELLA_WIRE_BOXED_DEFINE(
    orvella::view::authenticated::active::ready::workspace_activity::group::GroupWorkflowViewModel);
// Deletion and lifecycle change are boxed alike: the confirmation, the failure and the workflow
// each get a box. The reasons, contacts and impacts have a codec alone, as has the delete command.
// wire_action_removal.cpp makes the same choice for deleting and ending an action.
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                              ContactDeleteConfirmationViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                              ContactDeleteFailureViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                              ContactDeleteWorkflowViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                              ContactLifecycleConfirmationViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                              ContactLifecycleFailureViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                              ContactLifecycleWorkflowViewModel);
