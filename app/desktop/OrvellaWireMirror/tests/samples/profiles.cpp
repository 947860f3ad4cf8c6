/*
 * Supplies samples for the individual and group screens and for the task summaries and profile
 * sections. The macro defines all four plain types, and only the two screens get boxed forms here,
 * each limited to its first plain sample.
 */
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/profile_view_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::view::authenticated::active::ready::task_summaries::tasks::TaskSummaryViewModel);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::
                                active::profile::ProfileSectionViewModel);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::
                                active::IndividualDetailsScreenViewModel);
ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::view::authenticated::active::ready::workspace_activity::active::GroupScreenViewModel);

namespace {

namespace active = orvella::view::authenticated::active::ready::workspace_activity::active;

// Full qualification is needed here because this helper sits outside the testing namespace. The
// specializations below can write SampleSink unqualified, since names after their qualified
// function name are looked up in that namespace.
template <class T>
void first_boxed(const orvella::wire::testing::SampleSink<orvella::wire::Boxed<T>>& sink) {
    if (const auto& first = orvella::wire::testing::first_sample<T>()) {
        sink(orvella::wire::Boxed<T>(*first));
    }
}

}  // namespace

template <>
void orvella::wire::testing::for_each_sample<
    orvella::wire::Boxed<active::IndividualDetailsScreenViewModel>>(
    const SampleSink<orvella::wire::Boxed<active::IndividualDetailsScreenViewModel>>& sink) {
    first_boxed(sink);
}

// The plain screen keeps its full set of samples; only types that reach it through this box see
// the single one.
template <>
void orvella::wire::testing::for_each_sample<orvella::wire::Boxed<active::GroupScreenViewModel>>(
    const SampleSink<orvella::wire::Boxed<active::GroupScreenViewModel>>& sink) {
    first_boxed(sink);
}
