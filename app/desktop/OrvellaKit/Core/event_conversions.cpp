/*
 * Wraps an event case by case until it is a root event. Most overloads add just the case directly
 * above their own type and hand the result to that level's overload, so a change in the upper path
 * is made in one place. A TasksScreenEvent, for example, passes through
 * ActiveWorkspaceEvent::Tasks, WorkspaceActivityEvent::Active and ReadyActiveModelEvent::Activity
 * before the helpers add the outer cases. The header only forward-declares some workspace events;
 * the includes here supply the full types that wrapping needs.
 */
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"

#include "app/desktop/OrvellaWireMirror/active_workspace_event.hpp"
#include "app/desktop/OrvellaWireMirror/onboarding/onboarding_event.hpp"
#include "app/desktop/OrvellaWireMirror/tasks/tasks_screen_event.hpp"

namespace orvella::kit {
namespace {

app::Event from_authenticating(authenticating::AuthenticatingEvent event) {
    return {app::Event::Initialized{{app::InitializedEvent::Authenticating{std::move(event)}}}};
}

app::Event from_authenticated(app::AuthenticatedEvent event) {
    return {app::Event::Initialized{{app::InitializedEvent::Authenticated{std::move(event)}}}};
}

// Shared by the email and code steps, which are both cases of VerifyEvent under VerifyEmail.
app::Event from_verify(authenticating::verify::VerifyEvent event) {
    return from_authenticating(
        {authenticating::AuthenticatingEvent::VerifyEmail{std::move(event)}});
}

}  // namespace

// Lets code that calls into on whatever event it holds treat a root event like any other.
app::Event into(const app::Event& event) {
    return event;
}

app::Event into(const authenticating::verify::enter_email::EnterEmailEvent& event) {
    return from_verify({authenticating::verify::VerifyEvent::EnterEmail{event}});
}

// A bare code event takes the authentication path. The same type also serves recovery and key
// rotation, so a sender in those flows must use RoutedVerifyCodeEvent.
app::Event into(const authenticating::verify::verify_code::VerifyCodeEvent& event) {
    return from_verify({authenticating::verify::VerifyEvent::VerifyCode{event}});
}

app::Event into(const authenticating::registration::enter_name::EnterNameEvent& event) {
    return from_authenticating({authenticating::AuthenticatingEvent::Register{
        {authenticating::registration::RegistrationEvent::EnterName{event}}}});
}

app::Event into(const authenticating::recovery::RecoveryEvent& event) {
    return from_authenticating({authenticating::AuthenticatingEvent::Recovery{event}});
}

app::Event into(const model::initialized::authenticated::locked::LockedEvent& event) {
    return from_authenticated({app::AuthenticatedEvent::Locked{event}});
}

// Adds two cases at once, Ready and then Active. The workflow and workspace overloads below all
// end here; LockedEvent does not, as it sits beside Active.
app::Event into(const app::ReadyActiveModelEvent& event) {
    return from_authenticated(
        {app::AuthenticatedEvent::Active{{app::ActiveModelEvent::Ready{event}}}});
}

app::Event into(const workflow::ReadyWorkflowEvent& event) {
    // Naming the wrapper's type is what selects the overload one level up.
    return into(app::ReadyActiveModelEvent{app::ReadyActiveModelEvent::Workflow{event}});
}

app::Event into(const workflow::admit::AdmitClientsWorkflowEvent& event) {
    return into(workflow::ReadyWorkflowEvent{workflow::ReadyWorkflowEvent::Admit{event}});
}

app::Event into(const workflow::rotate::RotateRecoveryKeyWorkflowEvent& event) {
    return into(
        workflow::ReadyWorkflowEvent{workflow::ReadyWorkflowEvent::RotateRecoveryKey{event}});
}

app::Event into(const app::WorkspaceActivityEvent& event) {
    return into(app::ReadyActiveModelEvent{app::ReadyActiveModelEvent::Activity{event}});
}

app::Event into(const workspace_activity::activity::SidebarContactsEvent& event) {
    return into(app::WorkspaceActivityEvent{app::WorkspaceActivityEvent::SidebarContacts{event}});
}

app::Event into(const app::OnboardingEvent& event) {
    return into(app::WorkspaceActivityEvent{app::WorkspaceActivityEvent::Onboarding{event}});
}

app::Event into(const app::ActiveWorkspaceEvent& event) {
    return into(app::WorkspaceActivityEvent{app::WorkspaceActivityEvent::Active{event}});
}

app::Event into(const app::TasksScreenEvent& event) {
    return into(app::ActiveWorkspaceEvent{app::ActiveWorkspaceEvent::Tasks{event}});
}

app::Event into(const workspace_activity::active::ActiveWorkspaceWorkflowOpen& event) {
    return into(app::ActiveWorkspaceEvent{app::ActiveWorkspaceEvent::OpenWorkflow{event}});
}

app::Event into(const workspace_activity::workflows::ActiveWorkspaceWorkflowEvent& event) {
    return into(app::ActiveWorkspaceEvent{app::ActiveWorkspaceEvent::Workflow{event}});
}

// Picks the parent by route, as the event alone does not tell its flow: Authentication goes
// through VerifyEvent, Recovery through RecoveryEvent, and RotateRecoveryKey through the rotation
// workflow's own VerificationCode case.
app::Event into(const RoutedVerifyCodeEvent& routed) {
    using Route = view::authenticating::verify::VerifyCodeEventRoute;
    switch (routed.route) {
        case Route::Authentication:
            return into(routed.event);
        case Route::Recovery:
            return into(authenticating::recovery::RecoveryEvent{
                authenticating::recovery::RecoveryEvent::VerificationCode{routed.event}});
        // Leaves the switch for the return below it, which gives the function a result on every
        // path. A route added without a case of its own would also be sent to the rotation
        // workflow.
        case Route::RotateRecoveryKey:
            break;
    }
    return into(workflow::rotate::RotateRecoveryKeyWorkflowEvent{
        workflow::rotate::RotateRecoveryKeyWorkflowEvent::VerificationCode{routed.event}});
}

}  // namespace orvella::kit
