/*
 * Generates the samples of the tasks screen's view model and derives those of its boxed form from
 * them through a hand-written specialization.
 */
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/tasks_view_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::view::authenticated::active::ready::task_summaries::screen::TasksViewModel);

namespace {

using TasksViewModel =
    orvella::view::authenticated::active::ready::task_summaries::screen::TasksViewModel;

}  // namespace

template <>
void orvella::wire::testing::for_each_sample<orvella::wire::Boxed<TasksViewModel>>(
    const SampleSink<orvella::wire::Boxed<TasksViewModel>>& sink) {
    // Boxes just the first sample; with no sample, the sink is not called.
    if (const auto& first = first_sample<TasksViewModel>()) {
        sink(orvella::wire::Boxed<TasksViewModel>(*first));
    }
}
