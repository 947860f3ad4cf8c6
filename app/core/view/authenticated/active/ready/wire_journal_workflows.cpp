// The codecs of the workflows that write a journal entry: recording an interaction, correcting a
// completed entry and why a correction was refused, instantiated once for the view module, with
// the boxes the workflow cases hold.
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/journal_workflow_view_model.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_BOXED_DECLARE(orvella::model::Event);

ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        RecordInteractionWorkflowViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        EditCompletedEntryWorkflowFailureViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                        EditCompletedEntryWorkflowViewModel);

ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                              RecordInteractionWorkflowViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::active::
                              EditCompletedEntryWorkflowViewModel);
