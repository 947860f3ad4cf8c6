// What the activity does with each step of the registration and with its end.
#include <utility>

#include "app/core/model/initialized/authenticating/authenticating_activity.hpp"
#include "app/core/model/initialized/authenticating/log_target.hpp"
#include "app/core/model/initialized/authenticating/recovery/recovery_workflow.hpp"
#include "app/core/model/initialized/authenticating/registration/register_screen.hpp"
#include "app/core/model/initialized/authenticating/store/storing_request.hpp"
#include "app/core/model/initialized/authenticating/store/storing_security_context.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticating {

using Kind = AuthenticatingActivityKind;
using registration::RegistrationTransition;
using runtime::Command;

namespace {

// Applied to the commands of both the start and later steps, so that their answers come back as
// Register events and reach register_step.
AuthenticatingEvent lift_registration(registration::RegistrationEvent event) {
    return {AuthenticatingEvent::Register{std::move(event)}};
}

}  // namespace

// Replaces whatever the activity was doing with a new registration and carries only the API health
// over. The system is not needed until the first update, so the parameter stays unnamed.
AuthenticatingActivity::Outcome AuthenticatingActivity::begin_registration(
    AuthenticatingActivity activity, api::auth::verify::RegistrationRequirement requirement,
    Command<AuthenticatingEvent> last, const system::SystemContext&) {
    auto started = registration::RegisterScreen::start(std::move(requirement));
    return Outcome::Continuing{
        AuthenticatingActivity({Kind::Register{std::make_unique<registration::RegisterScreen>(
                                   std::move(started.state))}},
                               std::move(activity.api_health_)),
        Command<AuthenticatingEvent>::all(std::move(last),
                                          std::move(started.command).map(lift_registration))};
}

// Expects the activity to be in its Register kind. The screen either goes on, fails, or succeeds
// and hands its result to storing.
AuthenticatingActivity::Outcome AuthenticatingActivity::register_step(
    AuthenticatingActivity activity, registration::RegistrationEvent event,
    const system::SystemContext& system) {
    auto& registering = orvella::get<Kind::Register>(activity.kind_.value);
    // The screen is moved into update, so its old place must not be read until continue_with has
    // dealt with the outcome.
    auto outcome = registration::RegisterScreen::update(std::move(*registering.screen),
                                                        std::move(event), system)
                       .map_event(lift_registration);
    // A value here means the registration goes on; otherwise the outcome holds its second arm, the
    // end of it, which is read below.
    if (auto continued = continue_with(activity, *registering.screen, outcome)) {
        return std::move(*continued);
    }
    auto& finished = orvella::get<1>(outcome.arm);
    if (auto* failed =
            orvella::get_if<RegistrationTransition::Failed>(&finished.transition.value)) {
        // Logged first, because the message is moved into the failure right after.
        ORVELLA_LOG_ERROR(log_target, "registration failed: " + failed->message);
        return fail(std::move(activity.api_health_), std::move(failed->message),
                    std::move(finished.command), system);
    }
    auto& registered = orvella::get<RegistrationTransition::Registered>(finished.transition.value);
    ORVELLA_LOG_INFO(log_target, "registration complete, storing security context");
    // Null for any other kind of authentication, in which case the security context gets no token.
    const auto* bearer = orvella::get_if<api::auth::authentication::ClientAuthentication::Bearer>(
        &registered.authentication.value);
    // The access state is read and the token copied before the snapshot is moved away below.
    security::SecurityContext security{registered.snapshot.access_state(),
                                       bearer ? std::optional(bearer->token) : std::nullopt};
    // Environment and shell come from the running system, the ids from the registration, so the
    // scope names the client that was just registered.
    effects::storage::files::layout::LocalClientScope scope{
        system.launch.environment, system.launch.shell_type, registered.user_id,
        registered.client_id};
    // The registration's last command is put in front of those that storing begins with, so it is
    // not lost when the screen goes away.
    return begin_storing_for_scope(std::move(registered.context), std::move(security),
                                   std::move(scope), std::move(registered.snapshot),
                                   std::move(activity.api_health_))
        .prepend_command(std::move(finished.command));
}

}  // namespace orvella::model::initialized::authenticating
