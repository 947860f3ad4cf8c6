/*
 * Wraps an event of one part of the signed-in session in the layers above it, up to a root event.
 * The functions build on each other: each adds its own layers and hands the result to the next one
 * out, ending in ready_root_event. A layer added or changed near the root is therefore edited in
 * one place.
 */
#include "app/core/view/authenticated/active/ready/root_event.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/view/events.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/activity/workspace_activity_event.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_event.hpp"

namespace orvella::view::authenticated::active::ready {

namespace root_event_session = model::initialized::authenticated;

// Every other wrapper here ends in this one, which adds the ready, active and authenticated layers
// and leaves the outermost to events::authenticated.
model::Event ready_root_event(root_event_session::active::ready::ReadyActiveModelEvent event) {
    return events::authenticated(root_event_session::AuthenticatedEvent{
        root_event_session::AuthenticatedEvent::Active{root_event_session::active::ActiveModelEvent{
            root_event_session::active::ActiveModelEvent::Ready{std::move(event)}}}});
}

// The workflow sits directly under the ready model, beside the activity, so this path has no
// WorkspaceActivityEvent layer.
model::Event workflow_root_event(
    root_event_session::active::ready::workflow::ReadyWorkflowEvent event) {
    return ready_root_event(root_event_session::active::ready::ReadyActiveModelEvent{
        root_event_session::active::ready::ReadyActiveModelEvent::Workflow{std::move(event)}});
}

// Adds two layers, the activity's Active case and the ready model's Activity case. Tasks events
// and root selections both pass through here.
model::Event active_workspace_root_event(
    ::orvella::workspace_activity::active::ActiveWorkspaceEvent event) {
    using ::orvella::workspace_activity::activity::WorkspaceActivityEvent;
    return ready_root_event(root_event_session::active::ready::ReadyActiveModelEvent{
        root_event_session::active::ready::ReadyActiveModelEvent::Activity{
            WorkspaceActivityEvent{WorkspaceActivityEvent::Active{std::move(event)}}}});
}

// Adds only the Tasks case and leaves the rest to the active workspace wrapper.
model::Event tasks_root_event(
    ::orvella::workspace_activity::screens::tasks::TasksScreenEvent event) {
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    return active_workspace_root_event(
        ActiveWorkspaceEvent{ActiveWorkspaceEvent::Tasks{std::move(event)}});
}

// The deepest path: a section event becomes TasksSection, then Tasks, then Active, then Activity,
// before ready_root_event adds the outer layers.
model::Event tasks_section_root_event(
    ::orvella::workspace_activity::screens::tasks::TasksSectionEvent event) {
    using ::orvella::workspace_activity::screens::tasks::TasksScreenEvent;
    return tasks_root_event(TasksScreenEvent{TasksScreenEvent::TasksSection{std::move(event)}});
}

// Onboarding is a sibling of the active workspace under the activity, so it must not go through
// active_workspace_root_event, which would choose the Active case.
model::Event onboarding_root_event(::orvella::workspace_activity::onboard::OnboardingEvent event) {
    using ::orvella::workspace_activity::activity::WorkspaceActivityEvent;
    return ready_root_event(root_event_session::active::ready::ReadyActiveModelEvent{
        root_event_session::active::ready::ReadyActiveModelEvent::Activity{
            WorkspaceActivityEvent{WorkspaceActivityEvent::Onboarding{std::move(event)}}}});
}

// Sidebar contact events are addressed to the activity itself, not to its active workspace, so
// they too skip that wrapper.
model::Event sidebar_contacts_root_event(
    ::orvella::workspace_activity::activity::SidebarContactsEvent event) {
    using ::orvella::workspace_activity::activity::WorkspaceActivityEvent;
    return ready_root_event(root_event_session::active::ready::ReadyActiveModelEvent{
        root_event_session::active::ready::ReadyActiveModelEvent::Activity{
            WorkspaceActivityEvent{WorkspaceActivityEvent::SidebarContacts{std::move(event)}}}});
}

// The destination is data, not an event; the SelectRoot case turns it into one that the active
// workspace handles.
model::Event select_root_event(
    ::orvella::workspace_activity::screens::WorkspaceDestination destination) {
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    return active_workspace_root_event(
        ActiveWorkspaceEvent{ActiveWorkspaceEvent::SelectRoot{std::move(destination)}});
}

::orvella::workspace_activity::screens::WorkspaceDestination default_tasks_root() {
    using ::orvella::workspace_activity::screens::WorkspaceDestination;
    // A default tasks destination is that list.
    return WorkspaceDestination{WorkspaceDestination::Tasks{{}}};
}

}  // namespace orvella::view::authenticated::active::ready
