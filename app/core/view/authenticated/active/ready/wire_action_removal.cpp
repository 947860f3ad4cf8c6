// The codecs of the confirmations that delete or end an action, instantiated once for the view
// module, with the boxes their cases and the workflow case hold.
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_removal.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

// The event's box is declared and not defined here, because its single definition belongs to the
// view module beside the event's codec. A define in this place would make a second one.
ORVELLA_WIRE_BOXED_DECLARE(orvella::model::Event);

// The removed action is the one type in this file with a codec and no box; the other six have
// both.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        RemovedActionViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ActionDeleteConfirmationViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ActionDeleteFailureViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ActionDeleteWorkflowViewModel);
// Ending an action has the same three parts as deleting one: a confirmation, a failure and a
// workflow. They are separate types with their own codecs, so a change made to the delete types
// does not carry over to these.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ActionEndConfirmationViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ActionEndFailureViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ActionEndWorkflowViewModel);

// The confirmations and failures of both removals come first, and the two workflows around them
// follow.
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                              ActionDeleteConfirmationViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                              ActionDeleteFailureViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                              ActionEndConfirmationViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                              ActionEndFailureViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                              ActionDeleteWorkflowViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                              ActionEndWorkflowViewModel);
