// The opened workspace's view model has its samples generated once, with its sidebar, activity
// and screens, so a test of the whole view model does not parse them.
#pragma once

#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/desktop/App/tests/action_workflow_samples.hpp"
#include "app/desktop/App/tests/integration_view_samples.hpp"
#include "app/desktop/App/tests/profile_view_samples.hpp"
#include "app/desktop/App/tests/tasks_view_samples.hpp"
#include "lib/wire/testing/samples.hpp"

ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::active::ready::ReadyWorkspaceViewModel);
