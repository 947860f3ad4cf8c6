// The tasks screen's view model has its samples generated once, so a test of the whole opened
// workspace does not parse the tasks screen's tree again. Where the workspace holds the screen
// (its screens and navigation path), it takes the screen's first sample only: a list there would
// otherwise hold every sample of the tree at once, gigabytes, and the tree's own round trip
// covers every case of it.
#pragma once

#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "app/desktop/OrvellaWireMirror/tests/task_details_samples.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/testing/samples.hpp"

ORVELLA_WIRE_SAMPLES_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::screen::TasksViewModel);

template <>
void orvella::wire::testing::for_each_sample<orvella::wire::Boxed<
    orvella::view::authenticated::active::ready::task_summaries::screen::TasksViewModel>>(
    const SampleSink<orvella::wire::Boxed<
        orvella::view::authenticated::active::ready::task_summaries::screen::TasksViewModel>>&
        sink);
