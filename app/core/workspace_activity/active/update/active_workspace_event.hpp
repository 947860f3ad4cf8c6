// Every event the windows send into an opened workspace past onboarding, and the time answer the
// pending completions feed back.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/workspace_activity/active/update/workflow_open.hpp"
#include "app/core/workspace_activity/avatar.hpp"
#include "app/core/workspace_activity/screens/navigation/destination.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen_event.hpp"
#include "app/core/workspace_activity/workflows/router/workflow_event.hpp"
#include "lib/temporal/time.hpp"

namespace orvella::workspace_activity::active {

struct ActiveWorkspaceEvent {
    struct CompletionTimeFetched {
        std::uint64_t key = 0;
        temporal::time::Instant instant;
    };
    struct SelectRoot {
        screens::WorkspaceDestination destination;
    };
    struct Navigate {
        screens::WorkspaceDestination destination;
    };
    struct NavigateBack {};
    struct NavigateBackTo {
        std::uint32_t depth = 0;
    };
    struct Tasks {
        screens::tasks::TasksScreenEvent event;
    };
    struct Avatar {
        avatar::AvatarEvent event;
    };
    struct OpenWorkflow {
        ActiveWorkspaceWorkflowOpen request;
    };
    struct Workflow {
        workflows::ActiveWorkspaceWorkflowEvent event;
    };
    struct MoveContact {
        domain_identifiers::ContactIdValue contact;
        documents::people::group::ContactGroup group =
            documents::people::group::ContactGroup::Align;
    };
    struct ConsiderMove {
        domain_identifiers::ContactIdValue contact;
        documents::people::group::ContactGroup group =
            documents::people::group::ContactGroup::Align;
    };
    struct ClearMoveCandidate {};
    Variant<CompletionTimeFetched, SelectRoot, Navigate, NavigateBack, NavigateBackTo, Tasks,
            Avatar, OpenWorkflow, Workflow, MoveContact, ConsiderMove, ClearMoveCandidate>
        value;
};

// "completion time fetched for 3", "navigate task", "tasks …", "workflow contact save", …
std::string to_string(const ActiveWorkspaceEvent& event);

}  // namespace orvella::workspace_activity::active
