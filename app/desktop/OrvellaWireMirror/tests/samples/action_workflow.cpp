/*
 * Supplies samples of the action workflow's view model, its target choice and selection, and its
 * failure. Only the workflow itself also gets a boxed form here, cut down by hand to its first
 * plain sample.
 */
#include "app/desktop/OrvellaWireMirror/tests/action_workflow_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::
                                active::ActionWorkflowViewModel);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::
                                active::ActionTargetChoiceViewModel);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::
                                active::ActionTargetSelectionViewModel);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::
                                active::ActionWorkflowFailureViewModel);

namespace {

using ActionWorkflowViewModel = orvella::view::authenticated::active::ready::workspace_activity::
    active::ActionWorkflowViewModel;

}  // namespace

// Another source that samples this box must see a declaration of this specialization before its
// first use, as C++ requires for explicit specializations. The alias above stays usable here
// because names in an unnamed namespace are visible in the rest of the file.
template <>
void orvella::wire::testing::for_each_sample<orvella::wire::Boxed<ActionWorkflowViewModel>>(
    const SampleSink<orvella::wire::Boxed<ActionWorkflowViewModel>>& sink) {
    if (const auto& first = first_sample<ActionWorkflowViewModel>()) {
        sink(orvella::wire::Boxed<ActionWorkflowViewModel>(*first));
    }
}
