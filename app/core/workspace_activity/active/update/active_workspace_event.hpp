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
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::active {

// Holds exactly one case at a time. The cases that concern a screen, a form or a picture only
// carry the nested event on to the part that handles it, while navigation and contact moves carry
// their data directly.
struct ActiveWorkspaceEvent {
    // Brings the time a completion was waiting for, so the completion can go on in a later event
    // than the one that asked.
    struct CompletionTimeFetched {
        // Tells which waiting completion the instant belongs to, as several answers could not be
        // told apart by their time.
        std::uint64_t key = 0;
        temporal::time::Instant instant;
        friend bool operator==(const CompletionTimeFetched&,
                               const CompletionTimeFetched&) = default;
    };
    struct SelectRoot {
        screens::WorkspaceDestination destination;
        friend bool operator==(const SelectRoot&, const SelectRoot&) = default;
    };
    struct Navigate {
        screens::WorkspaceDestination destination;
        friend bool operator==(const Navigate&, const Navigate&) = default;
    };
    // Carries no data, yet still needs its own equality, because the comparison of the whole event
    // compares the cases.
    struct NavigateBack {
        friend bool operator==(const NavigateBack&, const NavigateBack&) = default;
    };
    struct NavigateBackTo {
        // Unsigned, so a negative depth cannot be expressed; zero unless set.
        std::uint32_t depth = 0;
        friend bool operator==(const NavigateBackTo&, const NavigateBackTo&) = default;
    };
    struct Tasks {
        screens::tasks::TasksScreenEvent event;
        friend bool operator==(const Tasks&, const Tasks&) = default;
    };
    struct Avatar {
        avatar::AvatarEvent event;
        friend bool operator==(const Avatar&, const Avatar&) = default;
    };
    // Asks for a form to be opened; what happens in a form once it is open arrives as Workflow.
    struct OpenWorkflow {
        ActiveWorkspaceWorkflowOpen request;
        friend bool operator==(const OpenWorkflow&, const OpenWorkflow&) = default;
    };
    struct Workflow {
        workflows::ActiveWorkspaceWorkflowEvent event;
        friend bool operator==(const Workflow&, const Workflow&) = default;
    };
    struct MoveContact {
        domain_identifiers::ContactIdValue contact_id;
        // The initializer gives a default-constructed event a defined group; without it the enum
        // would be indeterminate.
        documents::people::group::ContactGroup destination =
            documents::people::group::ContactGroup::Align;
        friend bool operator==(const MoveContact&, const MoveContact&) = default;
    };
    // Same data as MoveContact but a separate case, so a move under consideration cannot be
    // mistaken for one to carry out.
    struct ConsiderMove {
        domain_identifiers::ContactIdValue contact_id;
        documents::people::group::ContactGroup destination =
            documents::people::group::ContactGroup::Align;
        friend bool operator==(const ConsiderMove&, const ConsiderMove&) = default;
    };
    struct ClearMoveCandidate {
        friend bool operator==(const ClearMoveCandidate&, const ClearMoveCandidate&) = default;
    };
    // The wire names below stand in this same order and their count is given there as 12, so a
    // case added, removed or moved here needs the same change there, and a matching lambda in
    // to_string.
    Variant<CompletionTimeFetched, SelectRoot, Navigate, NavigateBack, NavigateBackTo, Tasks,
            Avatar, OpenWorkflow, Workflow, MoveContact, ConsiderMove, ClearMoveCandidate>
        value;
    // Defaulted, so it exists only as long as every case can be compared; a new case needs its own
    // equality.
    friend bool operator==(const ActiveWorkspaceEvent&, const ActiveWorkspaceEvent&) = default;
};

// "completion time fetched for 3", "navigate task", "tasks …", "workflow contact save", …
std::string to_string(const ActiveWorkspaceEvent& event);

}  // namespace orvella::workspace_activity::active

// The time answer is encoded like every other case, although only the core raises it.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::active::ActiveWorkspaceEvent,
                     "ActiveWorkspaceEvent", 12, completionTimeFetched, selectRoot, navigate,
                     navigateBack, navigateBackTo, tasks, avatar, openWorkflow, workflow,
                     moveContact, considerMove, clearMoveCandidate);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::active::ActiveWorkspaceEvent);
