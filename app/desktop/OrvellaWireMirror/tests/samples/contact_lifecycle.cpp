/*
 * Supplies samples of the contact lifecycle workflow's view model through the macro, and of its
 * box through a handwritten specialization that forwards only the first plain sample.
 */
#include "app/desktop/OrvellaWireMirror/tests/contact_lifecycle_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::
                                active::ContactLifecycleWorkflowViewModel);

namespace {

namespace lifecycle = orvella::view::authenticated::active::ready::workspace_activity::active;

}  // namespace

template <>
void orvella::wire::testing::for_each_sample<
    orvella::wire::Boxed<lifecycle::ContactLifecycleWorkflowViewModel>>(
    const SampleSink<orvella::wire::Boxed<lifecycle::ContactLifecycleWorkflowViewModel>>& sink) {
    // An empty result skips the sink, leaving the box without samples; otherwise exactly one box
    // is sent.
    if (const auto& first = first_sample<lifecycle::ContactLifecycleWorkflowViewModel>()) {
        sink(orvella::wire::Boxed<lifecycle::ContactLifecycleWorkflowViewModel>(*first));
    }
}
