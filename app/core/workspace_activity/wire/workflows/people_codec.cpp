// The codecs of the contact, user and group workflows, the contact confirmations and the next-step
// form they share with the action deletion.
#include "app/core/workspace_activity/workflows/contact/contact_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/contact_lifecycle/contact_lifecycle_event.hpp"
#include "app/core/workspace_activity/workflows/group/group_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/next_action_form_event.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_events.hpp"
#include "app/core/workspace_activity/workflows/user/user_workflow_event.hpp"
#include "lib/wire/codec.hpp"

// The contact and group events keep their editing cases at the top level, without a nested form
// event, so inserting a case renumbers the ones after it, Save and Cancel included.
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::workflows::contact::ContactWorkflowEvent);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::workflows::user::UserWorkflowEvent);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::workflows::group::GroupWorkflowEvent);
ORVELLA_WIRE_DEFINE(
    orvella::workspace_activity::workflows::contact_delete::ContactDeleteWorkflowEvent);
ORVELLA_WIRE_DEFINE(
    orvella::workspace_activity::workflows::contact_lifecycle::ContactLifecycleWorkflowEvent);
// A plain enumeration, written as its bare four-byte index: MakeInactive is 0 and MakeActive is 1.
ORVELLA_WIRE_DEFINE(
    orvella::workspace_activity::workflows::contact_lifecycle::ContactLifecycleChange);
// Contact lifecycle and action deletion both nest this event behind their case 0, so its layout
// must suit the two of them.
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::workflows::next_action_form::NextActionFormEvent);
