// The whole root event a command of the signed-in session carries, from the event of the part
// that handles it: the shell sends it back unchanged.
#pragma once

namespace orvella::model {
struct Event;
}  // namespace orvella::model

namespace orvella::model::initialized::authenticated::active::ready {
struct ReadyActiveModelEvent;
}  // namespace orvella::model::initialized::authenticated::active::ready

namespace orvella::model::initialized::authenticated::active::ready::workflow {
struct ReadyWorkflowEvent;
}  // namespace orvella::model::initialized::authenticated::active::ready::workflow

namespace orvella::workspace_activity::active {
struct ActiveWorkspaceEvent;
}  // namespace orvella::workspace_activity::active

namespace orvella::workspace_activity::onboard {
struct OnboardingEvent;
}  // namespace orvella::workspace_activity::onboard
namespace orvella::workspace_activity::activity {
struct SidebarContactsEvent;
}  // namespace orvella::workspace_activity::activity

namespace orvella::workspace_activity::screens {
struct WorkspaceDestination;
}  // namespace orvella::workspace_activity::screens

namespace orvella::workspace_activity::screens::tasks {
struct TasksScreenEvent;
struct TasksSectionEvent;
}  // namespace orvella::workspace_activity::screens::tasks

namespace orvella::view::authenticated::active::ready {

// initialized, authenticated, active, ready, then `event`.
model::Event ready_root_event(
    model::initialized::authenticated::active::ready::ReadyActiveModelEvent event);
// ... ready, workflow, then `event`.
model::Event workflow_root_event(
    model::initialized::authenticated::active::ready::workflow::ReadyWorkflowEvent event);
// ... ready, activity, active workspace, then `event`.
model::Event active_workspace_root_event(
    ::orvella::workspace_activity::active::ActiveWorkspaceEvent event);
// ... active workspace, tasks screen, then `event`.
model::Event tasks_root_event(
    ::orvella::workspace_activity::screens::tasks::TasksScreenEvent event);
// ... tasks screen, tasks section, then `event`.
model::Event tasks_section_root_event(
    ::orvella::workspace_activity::screens::tasks::TasksSectionEvent event);
// ... ready, activity, onboarding, then `event`.
model::Event onboarding_root_event(::orvella::workspace_activity::onboard::OnboardingEvent event);
// ... ready, activity, sidebar contacts, then `event`.
model::Event sidebar_contacts_root_event(
    ::orvella::workspace_activity::activity::SidebarContactsEvent event);
// ... active workspace, select root, then `destination`.
model::Event select_root_event(
    ::orvella::workspace_activity::screens::WorkspaceDestination destination);
// The tasks list everyone's open tasks of every owner, without dates or selection.
::orvella::workspace_activity::screens::WorkspaceDestination default_tasks_root();

}  // namespace orvella::view::authenticated::active::ready
