// The activity event's and the sidebar's codecs, instantiated once, and the onboarding box the
// activity event holds. The active workspace's event and its parts have files of their own, so
// that no file walks the whole tree.
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/activity/workspace_activity_event.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_event.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::workspace_activity::activity::WorkspaceActivityEvent);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::activity::SidebarContactsEvent);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::activity::SidebarContactsFilter);
ORVELLA_WIRE_BOXED_DEFINE(orvella::workspace_activity::onboard::OnboardingEvent);
