// A screen's or workflow's event wrapped into the root event by the fixed path of cases from the
// root down to that screen; the update front sends any of them like a root event.
#pragma once

#include "app/core/model/initialized/authenticated/active/ready/workflow/ready_workflow_event.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/workflow_events.hpp"
#include "app/core/model/initialized/authenticated/session_events.hpp"
#include "app/core/model/initialized/authenticating/recovery/recovery_event.hpp"
#include "app/core/model/initialized/authenticating/registration/registration_event.hpp"
#include "app/core/model/initialized/authenticating/verify/verify_code.hpp"
#include "app/core/model/initialized/authenticating/verify/verify_event.hpp"
#include "app/core/view/authenticating/verify/verify_code_event_route.hpp"
#include "app/desktop/OrvellaWireMirror/event.hpp"
#include "app/desktop/OrvellaWireMirror/workspace_activity_event.hpp"

namespace orvella::app {
struct OnboardingEvent;
struct ActiveWorkspaceEvent;
struct TasksScreenEvent;
}  // namespace orvella::app

namespace orvella::workspace_activity::active {
struct ActiveWorkspaceWorkflowOpen;
}  // namespace orvella::workspace_activity::active

namespace orvella::workspace_activity::workflows {
struct ActiveWorkspaceWorkflowEvent;
}  // namespace orvella::workspace_activity::workflows

namespace orvella::kit {

namespace authenticating = model::initialized::authenticating;
namespace workflow = model::initialized::authenticated::active::ready::workflow;

// A verification-code event with the flow it belongs to: the code screen serves three flows.
struct RoutedVerifyCodeEvent {
    view::authenticating::verify::VerifyCodeEventRoute route;
    authenticating::verify::verify_code::VerifyCodeEvent event;
};

app::Event into(const app::Event& event);
app::Event into(const authenticating::verify::enter_email::EnterEmailEvent& event);
app::Event into(const authenticating::verify::verify_code::VerifyCodeEvent& event);
app::Event into(const authenticating::registration::enter_name::EnterNameEvent& event);
app::Event into(const authenticating::recovery::RecoveryEvent& event);
app::Event into(const model::initialized::authenticated::locked::LockedEvent& event);
app::Event into(const app::ReadyActiveModelEvent& event);
app::Event into(const workflow::ReadyWorkflowEvent& event);
app::Event into(const workflow::admit::AdmitClientsWorkflowEvent& event);
app::Event into(const workflow::rotate::RotateRecoveryKeyWorkflowEvent& event);
// The workspace activity's events, each put into its case of the one above it.
app::Event into(const app::WorkspaceActivityEvent& event);
app::Event into(const workspace_activity::activity::SidebarContactsEvent& event);
app::Event into(const app::OnboardingEvent& event);
app::Event into(const app::ActiveWorkspaceEvent& event);
app::Event into(const app::TasksScreenEvent& event);
app::Event into(const workspace_activity::active::ActiveWorkspaceWorkflowOpen& event);
app::Event into(const workspace_activity::workflows::ActiveWorkspaceWorkflowEvent& event);
app::Event into(const RoutedVerifyCodeEvent& event);

}  // namespace orvella::kit
