// Codec entry points of the view-model values that are encoded on their own in their layout
// tests; the core itself encodes only the whole view model.
#pragma once

#include "app/core/view/authenticated/active/ready/workspace_conductor_sync_status.hpp"
#include "app/core/view/authenticating/verify/verify_code_event_route.hpp"
#include "app/core/view/badge.hpp"
#include "app/core/view/client_invalidation.hpp"
#include "app/core/view/color.hpp"
#include "app/core/view/icon.hpp"
#include "app/core/view/lock_recovery.hpp"
#include "app/core/view/stage.hpp"
#include "app/core/view/system_diagnostics.hpp"
#include "lib/wire/wire.hpp"

ORVELLA_WIRE_DECLARE(orvella::view::icon::AppIcon);
ORVELLA_WIRE_DECLARE(orvella::view::color::AppColor);
ORVELLA_WIRE_DECLARE(orvella::view::badge::ApplicationBadgeViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::client_invalidation::ClientInvalidationViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::lock_recovery::LockRecoveryViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::SystemDiagnosticsViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::Stage);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_conductor_sync_status::
                         WorkspaceConductorSyncStatusViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticating::verify::VerifyCodeEventRoute);
