// The confirmations that delete or end an action have their samples generated once. Where the
// open workflow holds one in a box, it takes the first sample only: the confirmations' own round
// trip covers every case of their trees.
#pragma once

#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_removal.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/testing/samples.hpp"

ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                                 active::ActionDeleteWorkflowViewModel);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                                 active::ActionEndWorkflowViewModel);

template <>
void orvella::wire::testing::for_each_sample<
    orvella::wire::Boxed<orvella::view::authenticated::active::ready::workspace_activity::active::
                             ActionDeleteWorkflowViewModel>>(
    const SampleSink<
        orvella::wire::Boxed<orvella::view::authenticated::active::ready::workspace_activity::
                                 active::ActionDeleteWorkflowViewModel>>& sink);
template <>
void orvella::wire::testing::for_each_sample<
    orvella::wire::Boxed<orvella::view::authenticated::active::ready::workspace_activity::active::
                             ActionEndWorkflowViewModel>>(
    const SampleSink<
        orvella::wire::Boxed<orvella::view::authenticated::active::ready::workspace_activity::
                                 active::ActionEndWorkflowViewModel>>& sink);
