// The selected task's and action's details' samples.
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/task_details_samples.hpp"

// Both types declared in task_details_samples.hpp are defined here, one definition each, so a type
// added to that header needs its own definition as well.
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticated::active::ready::task_summaries::
                                task_details::TaskDetailsViewModel);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticated::active::ready::task_summaries::
                                action_details::ActionDetailsViewModel);
