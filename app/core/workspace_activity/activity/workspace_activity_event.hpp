// Every event the windows send into an opened workspace: a change of the sidebar's contact list,
// an onboarding step's event or an event of the active workspace. The two large subtrees are
// boxed, so a file holding this event compiles neither of them.
#pragma once

#include "app/core/workspace_activity/activity/sidebar_contacts_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::onboard {
struct OnboardingEvent;
}

namespace orvella::workspace_activity::active {
struct ActiveWorkspaceEvent;
}

namespace orvella::workspace_activity::activity {

struct WorkspaceActivityEvent {
    struct SidebarContacts {
        SidebarContactsEvent event;
        friend bool operator==(const SidebarContacts&, const SidebarContacts&) = default;
    };
    struct Onboarding {
        wire::Boxed<onboard::OnboardingEvent> event;
        friend bool operator==(const Onboarding&, const Onboarding&) = default;
    };
    struct Active {
        wire::Boxed<active::ActiveWorkspaceEvent> event;
        friend bool operator==(const Active&, const Active&) = default;
    };
    Variant<SidebarContacts, Onboarding, Active> value;
    friend bool operator==(const WorkspaceActivityEvent&, const WorkspaceActivityEvent&) = default;
};

}  // namespace orvella::workspace_activity::activity

ORVELLA_WIRE_VARIANT(orvella::workspace_activity::activity::WorkspaceActivityEvent,
                     "WorkspaceActivityEvent", 3, sidebarContacts, onboarding, active);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::activity::WorkspaceActivityEvent);
// Each box is instantiated with the root's codec.
ORVELLA_WIRE_BOXED_DECLARE(orvella::workspace_activity::onboard::OnboardingEvent);
ORVELLA_WIRE_BOXED_DECLARE(orvella::workspace_activity::active::ActiveWorkspaceEvent);
