// The ready model's event, and the avatar storage's own event that its last case carries.
#pragma once

#include "app/core/integration/integration_event.hpp"
#include "app/core/model/initialized/authenticated/active/ready/avatar/avatar_event.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/ready_workflow_event.hpp"
#include "app/core/workspace_activity/activity/workspace_activity_event.hpp"
#include "app/core/workspace_sync/conductor_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticated::active::ready {

// The event of the ready model, one case per owner it routes to.
struct ReadyActiveModelEvent {
    // An integration request arrives in this case. The picture a command may set is followed up
    // through Avatar events, and the command's answer waits for them.
    struct Integration {
        integration::integration::IntegrationEvent event;
        friend bool operator==(const Integration&, const Integration&) = default;
    };
    // Carries no data, so two resets always compare equal.
    struct Reset {
        friend bool operator==(const Reset&, const Reset&) = default;
    };
    struct Conductor {
        workspace_sync::conductor::WorkspaceConductorEvent event;
        friend bool operator==(const Conductor&, const Conductor&) = default;
    };
    struct Activity {
        workspace_activity::activity::WorkspaceActivityEvent event;
        friend bool operator==(const Activity&, const Activity&) = default;
    };
    struct Workflow {
        // The one payload held through wire::Boxed; a sender still passes a plain
        // ReadyWorkflowEvent when building the case.
        wire::Boxed<workflow::ReadyWorkflowEvent> event;
        friend bool operator==(const Workflow&, const Workflow&) = default;
    };
    // Takes the answers to the avatar work, such as prepared material or a stored file. A person's
    // choice to set or remove a picture arrives as an Activity event instead.
    struct Avatar {
        avatar::AvatarEvent event;
        friend bool operator==(const Avatar&, const Avatar&) = default;
    };
    // Two events are equal when they hold the same case with equal payloads, which is why each
    // case defines its own comparison.
    Variant<Integration, Reset, Conductor, Activity, Workflow, Avatar> value;
    friend bool operator==(const ReadyActiveModelEvent&, const ReadyActiveModelEvent&) = default;
};

}  // namespace orvella::model::initialized::authenticated::active::ready

// The names follow the order of the Variant's alternatives and 6 is their count, so a case added,
// removed or moved there needs the same change here.
ORVELLA_WIRE_VARIANT(
    orvella::model::initialized::authenticated::active::ready::ReadyActiveModelEvent,
    "ReadyActiveModelEvent", 6, integration, reset, conductor, activity, workflow, avatar);
ORVELLA_WIRE_DECLARE(
    orvella::model::initialized::authenticated::active::ready::ReadyActiveModelEvent);
