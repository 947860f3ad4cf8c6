// The codecs of the workflows that add or edit an action: the recipient choices, the refusal of a
// save and the workflow around the action's form, instantiated once for the view module, with the
// box the workflow case holds.
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_workflow_view_model.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"
#include "lib/wire/shared_impl.hpp"

ORVELLA_WIRE_BOXED_DECLARE(orvella::model::Event);

ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ActionTargetChoiceViewModel);
ORVELLA_WIRE_SHARED_DEFINE(
    std::vector<orvella::view::authenticated::active::ready::workspace_activity::active::
                    ActionTargetChoiceViewModel>);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ActionTargetSelectionViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ActionWorkflowFailureViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        ActionWorkflowViewModel);

ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                              ActionWorkflowViewModel);
