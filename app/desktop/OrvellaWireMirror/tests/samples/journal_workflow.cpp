/*
 * Supplies samples for recording an interaction and for correcting a completed entry, including
 * the correction's failure. The macro defines the three plain types; the two workflows also have
 * boxed forms, whose specializations share one helper that sends the first plain sample.
 */
#include "app/desktop/OrvellaWireMirror/tests/action_workflow_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/journal_workflow_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::
                                active::RecordInteractionWorkflowViewModel);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::
                                active::EditCompletedEntryWorkflowFailureViewModel);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::
                                active::EditCompletedEntryWorkflowViewModel);

namespace {

namespace active = orvella::view::authenticated::active::ready::workspace_activity::active;

// T is deduced from the sink, so the callers don't name the type. If first_sample returns a
// temporary, the const reference keeps it alive until the box is built; an empty result sends
// nothing.
template <class T>
void first_boxed(const orvella::wire::testing::SampleSink<orvella::wire::Boxed<T>>& sink) {
    if (const auto& first = orvella::wire::testing::first_sample<T>()) {
        sink(orvella::wire::Boxed<T>(*first));
    }
}

}  // namespace

template <>
void orvella::wire::testing::for_each_sample<
    orvella::wire::Boxed<active::RecordInteractionWorkflowViewModel>>(
    const SampleSink<orvella::wire::Boxed<active::RecordInteractionWorkflowViewModel>>& sink) {
    first_boxed(sink);
}

template <>
void orvella::wire::testing::for_each_sample<
    orvella::wire::Boxed<active::EditCompletedEntryWorkflowViewModel>>(
    const SampleSink<orvella::wire::Boxed<active::EditCompletedEntryWorkflowViewModel>>& sink) {
    first_boxed(sink);
}
