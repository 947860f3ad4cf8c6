// The view-model values with codec entry points of their own, for their layout tests; the core
// itself encodes only the whole view model.
#pragma once

#include "app/core/view/authenticated/active/ready/workspace_conductor_sync_status.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/core/view/authenticated/cloud_session.hpp"
#include "app/core/view/authenticated/failed.hpp"
#include "app/core/view/authenticated/locked.hpp"
#include "app/core/view/authenticating/activity.hpp"
#include "app/core/view/authenticating/recovery/workflow.hpp"
#include "app/core/view/authenticating/registration/screens.hpp"
#include "app/core/view/authenticating/verify/screens.hpp"
#include "app/core/view/authenticating/verify/verify_code_event_route.hpp"
#include "app/core/view/badge.hpp"
#include "app/core/view/client_invalidation.hpp"
#include "app/core/view/color.hpp"
#include "app/core/view/icon.hpp"
#include "app/core/view/lock_recovery.hpp"
#include "app/core/view/stage.hpp"
#include "app/core/view/system_diagnostics.hpp"
