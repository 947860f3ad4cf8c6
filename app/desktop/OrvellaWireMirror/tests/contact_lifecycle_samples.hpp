// The confirmation that makes a contact inactive or active again has its samples generated once.
// Where the open workflow holds one in a box, it takes the first sample only: the confirmation's
// own round trip covers every case of its tree.
#pragma once

#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle_workflow.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/testing/samples.hpp"

ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                                 active::ContactLifecycleWorkflowViewModel);

template <>
void orvella::wire::testing::for_each_sample<
    orvella::wire::Boxed<orvella::view::authenticated::active::ready::workspace_activity::active::
                             ContactLifecycleWorkflowViewModel>>(
    const SampleSink<
        orvella::wire::Boxed<orvella::view::authenticated::active::ready::workspace_activity::
                                 active::ContactLifecycleWorkflowViewModel>>& sink);
