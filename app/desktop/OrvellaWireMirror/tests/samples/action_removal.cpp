/*
 * Supplies samples of the view models for deleting and ending an action, plain and boxed. The
 * macro handles the plain types, while the boxes are specialized by hand and pass on at most one
 * sample, borrowed from the plain type, so that a type nesting the box doesn't multiply with every
 * sample inside it.
 */
#include "app/desktop/OrvellaWireMirror/tests/action_removal_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::
                                active::ActionDeleteWorkflowViewModel);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::
                                active::ActionEndWorkflowViewModel);

namespace {

namespace active = orvella::view::authenticated::active::ready::workspace_activity::active;

}  // namespace

template <>
void orvella::wire::testing::for_each_sample<
    orvella::wire::Boxed<active::ActionDeleteWorkflowViewModel>>(
    const SampleSink<orvella::wire::Boxed<active::ActionDeleteWorkflowViewModel>>& sink) {
    // When first_sample yields nothing the sink is not called and the box has no samples; if the
    // plain type had five, the sink would still get one box.
    if (const auto& first = first_sample<active::ActionDeleteWorkflowViewModel>()) {
        sink(orvella::wire::Boxed<active::ActionDeleteWorkflowViewModel>(*first));
    }
}

template <>
void orvella::wire::testing::for_each_sample<
    orvella::wire::Boxed<active::ActionEndWorkflowViewModel>>(
    const SampleSink<orvella::wire::Boxed<active::ActionEndWorkflowViewModel>>& sink) {
    if (const auto& first = first_sample<active::ActionEndWorkflowViewModel>()) {
        sink(orvella::wire::Boxed<active::ActionEndWorkflowViewModel>(*first));
    }
}
