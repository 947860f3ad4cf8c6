// The shell's side of the workspace activity's root event: its onboarding and active-workspace
// cases hold the shell's own events, boxed as the core's are. The sidebar's case is the core's.
#pragma once

#include "app/core/workspace_activity/activity/workspace_activity_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::app {

struct OnboardingEvent;
struct ActiveWorkspaceEvent;

struct WorkspaceActivityEvent {
    using SidebarContacts = workspace_activity::activity::WorkspaceActivityEvent::SidebarContacts;
    struct Onboarding {
        wire::Boxed<OnboardingEvent> event;
        friend bool operator==(const Onboarding&, const Onboarding&) = default;
    };
    struct Active {
        wire::Boxed<ActiveWorkspaceEvent> event;
        friend bool operator==(const Active&, const Active&) = default;
    };
    Variant<SidebarContacts, Onboarding, Active> value;
    friend bool operator==(const WorkspaceActivityEvent&, const WorkspaceActivityEvent&) = default;
};

}  // namespace orvella::app

ORVELLA_WIRE_VARIANT(orvella::app::WorkspaceActivityEvent, "WorkspaceActivityEvent", 3,
                     sidebarContacts, onboarding, active);
ORVELLA_WIRE_DECLARE(orvella::app::WorkspaceActivityEvent);
// Each box is instantiated with the shell's activity codec.
ORVELLA_WIRE_BOXED_DECLARE(orvella::app::OnboardingEvent);
ORVELLA_WIRE_BOXED_DECLARE(orvella::app::ActiveWorkspaceEvent);
