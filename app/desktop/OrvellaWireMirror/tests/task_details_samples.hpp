// The selected task's and action's details have their samples generated once, so neither the tasks
// screen nor the task menu that hands them over whole generates them again.
#pragma once

#include "app/core/view/authenticated/active/ready/task_summaries/action_details/action_details_view_model.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/task_details/task_details_view_model.hpp"
#include "lib/wire/testing/samples.hpp"

ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::active::ready::task_summaries::
                                 task_details::TaskDetailsViewModel);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::active::ready::task_summaries::
                                 action_details::ActionDetailsViewModel);
