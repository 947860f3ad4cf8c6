// The shell's side of the root event where it differs from the core's: the shell's types declare
// cases at indices where the core has internal cases, or none. Every other event type is the
// core's own declaration, read and written with the shell's rules.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/effects/storage/response.hpp"
#include "app/core/integration/integration_event.hpp"
#include "app/core/model/event.hpp"
#include "app/core/workspace_activity/avatar.hpp"
#include "app/core/workspace_activity/selection.hpp"
#include "app/desktop/OrvellaWireMirror/workspace_activity_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::app {

// When the system context checks the date next.
enum class NextCheck : std::uint32_t { NextQuarterHour, AlreadyScheduled };

// Declares the scheduler's case without payload; it is never sent.
struct WorkspaceConductorEvent {
    // The payload is the core's own response type for a storage write, so the shell holds the
    // answer in the form the core reads and needs no copy of it here.
    struct RingFileWritten {
        effects::storage::response::StorageWriteResponse response;
        friend bool operator==(const RingFileWritten&, const RingFileWritten&) = default;
    };
    // With no members, two values of this case compare equal. The comparison is still spelled out
    // because the defaulted one on the enclosing event compares the Variant that holds this type.
    struct Scheduler {
        friend bool operator==(const Scheduler&, const Scheduler&) = default;
    };
    Variant<RingFileWritten, Scheduler> value;
    friend bool operator==(const WorkspaceConductorEvent&,
                           const WorkspaceConductorEvent&) = default;
};

// Declares the bootstrap's later steps without payload; they are never sent.
struct ActiveModelBootstrapEvent {
    // This step carries a storage read response, where the conductor's case above carries a write
    // response. The two are distinct core types and cannot be swapped.
    struct AcceptedWorkspaceRead {
        effects::storage::response::StorageReadResponse response;
        friend bool operator==(const AcceptedWorkspaceRead&,
                               const AcceptedWorkspaceRead&) = default;
    };
    // This case and the three after it hold indices 1 to 4. Removing one from the middle would
    // shift those behind it: without DiscoveringAssets, Hydrating would move from 3 to 2.
    struct ReadingWorkspaceFiles {
        friend bool operator==(const ReadingWorkspaceFiles&,
                               const ReadingWorkspaceFiles&) = default;
    };
    struct DiscoveringAssets {
        friend bool operator==(const DiscoveringAssets&, const DiscoveringAssets&) = default;
    };
    struct Hydrating {
        friend bool operator==(const Hydrating&, const Hydrating&) = default;
    };
    struct WorkspaceVersionsDownload {
        friend bool operator==(const WorkspaceVersionsDownload&,
                               const WorkspaceVersionsDownload&) = default;
    };
    // The position in this list is the case's index, counted from 0, so the order is part of the
    // bridge format and must not be rearranged for tidiness.
    Variant<AcceptedWorkspaceRead, ReadingWorkspaceFiles, DiscoveringAssets, Hydrating,
            WorkspaceVersionsDownload>
        value;
    friend bool operator==(const ActiveModelBootstrapEvent&,
                           const ActiveModelBootstrapEvent&) = default;
};

// Case 5 carries the windows' avatar edit; the core refuses every value of it.
struct ReadyActiveModelEvent {
    // Index 0 takes the core's integration event whole. The cases that hold a type declared in
    // this header are Conductor and Activity's neighbours in the tree where the shell's list of
    // cases differs.
    struct Integration {
        integration::integration::IntegrationEvent event;
        friend bool operator==(const Integration&, const Integration&) = default;
    };
    struct Reset {
        friend bool operator==(const Reset&, const Reset&) = default;
    };
    // Held by value, which is why WorkspaceConductorEvent has to be complete above this struct.
    struct Conductor {
        WorkspaceConductorEvent event;
        friend bool operator==(const Conductor&, const Conductor&) = default;
    };
    // Holds the shell's own activity event from the included header, not the core's, because the
    // shell's differences continue further down that branch.
    struct Activity {
        WorkspaceActivityEvent event;
        friend bool operator==(const Activity&, const Activity&) = default;
    };
    // The workflow event is a core type held through a box. Its box is declared at the end of this
    // header, so a file that includes it does not instantiate the box again.
    struct Workflow {
        wire::Boxed<model::initialized::authenticated::active::ready::workflow::ReadyWorkflowEvent>
            event;
        friend bool operator==(const Workflow&, const Workflow&) = default;
    };
    struct Avatar {
        workspace_activity::avatar::AvatarEvent event;
        friend bool operator==(const Avatar&, const Avatar&) = default;
    };
    // Indices run from Integration at 0 to Avatar at 5. Avatar stands last, so the five cases
    // before it keep their indices whether or not it is declared.
    Variant<Integration, Reset, Conductor, Activity, Workflow, Avatar> value;
    friend bool operator==(const ReadyActiveModelEvent&, const ReadyActiveModelEvent&) = default;
};

// Splits an active session into its start-up steps, index 0, and the running model, index 1.
// Bootstrap is held by value and Ready through a box.
struct ActiveModelEvent {
    struct Bootstrap {
        ActiveModelBootstrapEvent event;
        friend bool operator==(const Bootstrap&, const Bootstrap&) = default;
    };
    struct Ready {
        wire::Boxed<ReadyActiveModelEvent> event;
        friend bool operator==(const Ready&, const Ready&) = default;
    };
    // An activity event passes five choices on its way down from the root: Initialized 4,
    // Authenticated 1, Active 6, Ready 1, Activity 3. A changed order at one level misdirects
    // everything below it.
    Variant<Bootstrap, Ready> value;
    friend bool operator==(const ActiveModelEvent&, const ActiveModelEvent&) = default;
};

// The types in this header are declared from the leaves up, since a member held by value needs a
// complete type. Active holds ActiveModelEvent that way, so this struct has to follow it.
struct AuthenticatedEvent {
    struct Session {
        model::initialized::authenticated::cloud_session::CloudSessionEvent event;
        friend bool operator==(const Session&, const Session&) = default;
    };
    struct Locked {
        model::initialized::authenticated::locked::LockedEvent event;
        friend bool operator==(const Locked&, const Locked&) = default;
    };
    struct Logout {
        friend bool operator==(const Logout&, const Logout&) = default;
    };
    // Unlike Logout, which has no payload, this case names its target. A default-constructed value
    // holds an empty client_id, so the sender has to fill it in.
    struct RevokeClient {
        std::string client_id;
        friend bool operator==(const RevokeClient&, const RevokeClient&) = default;
    };
    struct Failed {
        model::initialized::authenticated::failed::FailedEvent event;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    struct Activating {
        model::initialized::authenticated::activating::ActivatingEvent event;
        friend bool operator==(const Activating&, const Activating&) = default;
    };
    // Last at index 6, and the one case here whose payload is a shell type. The others carry a
    // core event, a plain text or nothing.
    struct Active {
        ActiveModelEvent event;
        friend bool operator==(const Active&, const Active&) = default;
    };
    Variant<Session, Locked, Logout, RevokeClient, Failed, Activating, Active> value;
    friend bool operator==(const AuthenticatedEvent&, const AuthenticatedEvent&) = default;
};

// Declared by the shell only: the core has no bridge form of its system context's event.
struct SystemContextEvent {
    // A separate type from Event::TimeChanged, although both are empty and share a name. That one
    // is a root case at index 2, while this one lies inside the system context's event.
    struct TimeChanged {
        friend bool operator==(const TimeChanged&, const TimeChanged&) = default;
    };
    struct TimeFetched {
        // The initializer makes a default-constructed value ask for NextQuarterHour, the enum's
        // first value, 0. AlreadyScheduled, 1, has to be set explicitly.
        NextCheck next_check = NextCheck::NextQuarterHour;
        friend bool operator==(const TimeFetched&, const TimeFetched&) = default;
    };
    Variant<TimeChanged, TimeFetched> value;
    friend bool operator==(const SystemContextEvent&, const SystemContextEvent&) = default;
};

// Index 2 exists only here; the core refuses it and the shell never sends it.
struct InitializedEvent {
    struct Authenticating {
        wire::Boxed<model::initialized::authenticating::AuthenticatingEvent> event;
        friend bool operator==(const Authenticating&, const Authenticating&) = default;
    };
    // The box takes in the whole signed-in branch, so this struct does not hold AuthenticatedEvent
    // directly.
    struct Authenticated {
        wire::Boxed<AuthenticatedEvent> event;
        friend bool operator==(const Authenticated&, const Authenticated&) = default;
    };
    struct SystemContext {
        SystemContextEvent event;
        friend bool operator==(const SystemContext&, const SystemContext&) = default;
    };
    Variant<Authenticating, Authenticated, SystemContext> value;
    friend bool operator==(const InitializedEvent&, const InitializedEvent&) = default;
};

// The root event as the shell sends it, and as it reads it out of view-model commands.
struct Event {
    // The core's start payload sits one level down, in settings. The qualified name is needed:
    // inside this struct a bare Start would mean the struct itself.
    struct Start {
        model::Event::Start settings;
        friend bool operator==(const Start&, const Start&) = default;
    };
    struct DefaultSelectionBehaviorChanged {
        // Automatic is the value of a default-constructed event. A sender reporting another
        // behavior has to assign it.
        workspace_activity::selection::DefaultSelectionBehavior behavior =
            workspace_activity::selection::DefaultSelectionBehavior::Automatic;
        friend bool operator==(const DefaultSelectionBehaviorChanged&,
                               const DefaultSelectionBehaviorChanged&) = default;
    };
    struct TimeChanged {
        friend bool operator==(const TimeChanged&, const TimeChanged&) = default;
    };
    // Boxed, so files that hold a root event do not compile the copies of the start-up tree.
    struct Initializing {
        wire::Boxed<model::initializing::InitializingEvent> event;
        friend bool operator==(const Initializing&, const Initializing&) = default;
    };
    // Held by value, unlike Initializing. The large branches below are boxed inside
    // InitializedEvent instead.
    struct Initialized {
        InitializedEvent event;
        friend bool operator==(const Initialized&, const Initialized&) = default;
    };
    // Revoking a client, for example, is Initialized at 4, then Authenticated at 1, then
    // RevokeClient at 3 with its client_id. New root cases belong where the core has the same
    // index.
    Variant<Start, DefaultSelectionBehaviorChanged, TimeChanged, Initializing, Initialized> value;
    friend bool operator==(const Event&, const Event&) = default;
};

}  // namespace orvella::app

// The names follow the enumerators' order, so NextQuarterHour stands for 0 and AlreadyScheduled
// for 1.
ORVELLA_WIRE_ENUM(orvella::app::NextCheck, "NextCheck", NextQuarterHour, AlreadyScheduled);
// The macros stand outside the namespace and therefore spell types in full. The number is the
// count of cases, and the names follow the Variant's order; a new case changes the list, the count
// and the names together.
ORVELLA_WIRE_VARIANT(orvella::app::WorkspaceConductorEvent, "WorkspaceConductorEvent", 2,
                     ringFileWritten, scheduler);
ORVELLA_WIRE_VARIANT(orvella::app::ActiveModelBootstrapEvent, "ActiveModelBootstrapEvent", 5,
                     acceptedWorkspaceRead, readingWorkspaceFiles, discoveringAssets, hydrating,
                     workspaceVersionsDownload);
// Six names for indices 0 to 5. The name avatar belongs to the index the core refuses, but it
// still has to be listed for the count to match the Variant.
ORVELLA_WIRE_VARIANT(orvella::app::ReadyActiveModelEvent, "ReadyActiveModelEvent", 6, integration,
                     reset, conductor, activity, workflow, avatar);
ORVELLA_WIRE_VARIANT(orvella::app::ActiveModelEvent, "ActiveModelEvent", 2, bootstrap, ready);
ORVELLA_WIRE_VARIANT(orvella::app::AuthenticatedEvent, "AuthenticatedEvent", 7, session, locked,
                     logout, revokeClient, failed, activating, active);
ORVELLA_WIRE_VARIANT(orvella::app::SystemContextEvent, "SystemContextEvent", 2, timeChanged,
                     timeFetched);
ORVELLA_WIRE_VARIANT(orvella::app::InitializedEvent, "InitializedEvent", 3, authenticating,
                     authenticated, systemContext);
ORVELLA_WIRE_VARIANT(orvella::app::Event, "Event", 5, start, defaultSelectionBehaviorChanged,
                     timeChanged, initializing, initialized);
// These lines only declare codecs. Following the pattern of the onboarding codec, the matching
// ORVELLA_WIRE_DEFINE belongs in a single source file.
ORVELLA_WIRE_DECLARE(orvella::app::Event);
ORVELLA_WIRE_DECLARE(orvella::app::AuthenticatedEvent);
ORVELLA_WIRE_DECLARE(orvella::app::ReadyActiveModelEvent);
// Each box is instantiated with its codec, not again by the file that defines another.
ORVELLA_WIRE_BOXED_DECLARE(orvella::app::AuthenticatedEvent);
ORVELLA_WIRE_BOXED_DECLARE(orvella::app::ReadyActiveModelEvent);
// The same core type that ReadyActiveModelEvent::Workflow boxes. There it is found as model:: from
// inside orvella::app; here, at global scope, it needs the leading orvella::.
ORVELLA_WIRE_BOXED_DECLARE(
    orvella::model::initialized::authenticated::active::ready::workflow::ReadyWorkflowEvent);
