// The individual and group screens' view models have their samples generated once, with the
// profile section and its task rows, so a test of the whole opened workspace does not parse them
// again. Where the workspace holds a screen, it takes the screen's first sample only, as it does
// for the tasks screen.
#pragma once

#include "app/core/view/authenticated/active/ready/workspace_activity/active/group_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/individual_screen.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/testing/samples.hpp"

ORVELLA_WIRE_SAMPLES_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::tasks::TaskSummaryViewModel);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                                 active::profile::ProfileSectionViewModel);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                                 active::IndividualDetailsScreenViewModel);
ORVELLA_WIRE_SAMPLES_DECLARE(
    orvella::view::authenticated::active::ready::workspace_activity::active::GroupScreenViewModel);

template <>
void orvella::wire::testing::for_each_sample<
    orvella::wire::Boxed<orvella::view::authenticated::active::ready::workspace_activity::active::
                             IndividualDetailsScreenViewModel>>(
    const SampleSink<
        orvella::wire::Boxed<orvella::view::authenticated::active::ready::workspace_activity::
                                 active::IndividualDetailsScreenViewModel>>& sink);
template <>
void orvella::wire::testing::for_each_sample<orvella::wire::Boxed<
    orvella::view::authenticated::active::ready::workspace_activity::active::GroupScreenViewModel>>(
    const SampleSink<orvella::wire::Boxed<orvella::view::authenticated::active::ready::
                                              workspace_activity::active::GroupScreenViewModel>>&
        sink);
