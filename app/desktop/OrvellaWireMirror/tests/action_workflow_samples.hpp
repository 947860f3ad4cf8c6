// The add-action and edit-action workflow's view model has its samples generated once, with its
// recipient choices and failure. Where the open workflow holds it in a box, it takes the first
// sample only: the workflow's own round trip covers every case of its tree.
#pragma once

#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_workflow_view_model.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/testing/samples.hpp"

ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                                 active::ActionWorkflowViewModel);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                                 active::ActionTargetChoiceViewModel);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                                 active::ActionTargetSelectionViewModel);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                                 active::ActionWorkflowFailureViewModel);

template <>
void orvella::wire::testing::for_each_sample<
    orvella::wire::Boxed<orvella::view::authenticated::active::ready::workspace_activity::active::
                             ActionWorkflowViewModel>>(
    const SampleSink<orvella::wire::Boxed<orvella::view::authenticated::active::ready::
                                              workspace_activity::active::ActionWorkflowViewModel>>&
        sink);
