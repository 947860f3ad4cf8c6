// The shell's active workspace event. The core raises the time answer for itself and it never
// crosses the bridge; the shell declares it with the request number alone. The tasks screen's
// case holds the shell's own tasks event; every other case is the core's own.
#pragma once

#include <cstdint>

#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/desktop/OrvellaWireMirror/tasks/tasks_screen_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::app {

struct ActiveWorkspaceEvent {
    using Core = workspace_activity::active::ActiveWorkspaceEvent;
    struct CompletionTimeFetched {
        std::uint64_t key = 0;
        friend bool operator==(const CompletionTimeFetched&,
                               const CompletionTimeFetched&) = default;
    };
    using SelectRoot = Core::SelectRoot;
    using Navigate = Core::Navigate;
    using NavigateBack = Core::NavigateBack;
    using NavigateBackTo = Core::NavigateBackTo;
    struct Tasks {
        TasksScreenEvent event;
        friend bool operator==(const Tasks&, const Tasks&) = default;
    };
    using Avatar = Core::Avatar;
    using OpenWorkflow = Core::OpenWorkflow;
    using Workflow = Core::Workflow;
    using MoveContact = Core::MoveContact;
    using ConsiderMove = Core::ConsiderMove;
    using ClearMoveCandidate = Core::ClearMoveCandidate;
    Variant<CompletionTimeFetched, SelectRoot, Navigate, NavigateBack, NavigateBackTo, Tasks,
            Avatar, OpenWorkflow, Workflow, MoveContact, ConsiderMove, ClearMoveCandidate>
        value;
    friend bool operator==(const ActiveWorkspaceEvent&, const ActiveWorkspaceEvent&) = default;
};

}  // namespace orvella::app

ORVELLA_WIRE_VARIANT(orvella::app::ActiveWorkspaceEvent, "ActiveWorkspaceEvent", 12,
                     completionTimeFetched, selectRoot, navigate, navigateBack, navigateBackTo,
                     tasks, avatar, openWorkflow, workflow, moveContact, considerMove,
                     clearMoveCandidate);
ORVELLA_WIRE_DECLARE(orvella::app::ActiveWorkspaceEvent);
