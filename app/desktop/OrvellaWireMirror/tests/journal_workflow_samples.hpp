// The journal workflows' view models (recording an interaction, correcting a completed entry)
// have their samples generated once. Where the open workflow holds one in a box, it takes the
// first sample only: the workflow's own round trip covers every case of its tree.
#pragma once

#include "app/core/view/authenticated/active/ready/workspace_activity/active/journal_workflow_view_model.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/testing/samples.hpp"

ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                                 active::RecordInteractionWorkflowViewModel);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                                 active::EditCompletedEntryWorkflowFailureViewModel);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                                 active::EditCompletedEntryWorkflowViewModel);

template <>
void orvella::wire::testing::for_each_sample<
    orvella::wire::Boxed<orvella::view::authenticated::active::ready::workspace_activity::active::
                             RecordInteractionWorkflowViewModel>>(
    const SampleSink<
        orvella::wire::Boxed<orvella::view::authenticated::active::ready::workspace_activity::
                                 active::RecordInteractionWorkflowViewModel>>& sink);

template <>
void orvella::wire::testing::for_each_sample<
    orvella::wire::Boxed<orvella::view::authenticated::active::ready::workspace_activity::active::
                             EditCompletedEntryWorkflowViewModel>>(
    const SampleSink<
        orvella::wire::Boxed<orvella::view::authenticated::active::ready::workspace_activity::
                                 active::EditCompletedEntryWorkflowViewModel>>& sink);
