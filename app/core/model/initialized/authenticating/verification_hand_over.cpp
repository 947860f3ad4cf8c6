// What the activity does with each step of the e-mail verification and with its completion.
#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/model/initialized/authenticating/authenticating_activity.hpp"
#include "app/core/model/initialized/authenticating/log_target.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::model::initialized::authenticating {

using api::auth::verify::PostAuthVerifyResponse;
using Kind = AuthenticatingActivityKind;
using runtime::Command;
using verify::VerifyEmailTransition;

AuthenticatingActivity::Outcome AuthenticatingActivity::verify(
    AuthenticatingActivity activity, verify::VerifyEvent event,
    const system::SystemContext& system) {
    auto& verifying = orvella::get<Kind::VerifyEmail>(activity.kind_.value);
    auto outcome =
        verify::VerifyEmailScreen::update(std::move(verifying.screen), std::move(event), system)
            .map_event(lift_verify);
    if (auto continued = continue_with(activity, verifying.screen, outcome)) {
        return std::move(*continued);
    }
    auto& finished = orvella::get<1>(outcome.arm);
    auto last = std::move(finished.command);
    return orvella::visit(
        Overloaded{
            [&](VerifyEmailTransition::Verified& done) -> Outcome {
                ORVELLA_LOG_INFO(log_target, "verify-email complete, dispatching auth response");
                return verified(std::move(activity), std::move(done.response), std::move(last),
                                system);
            },
            [&](VerifyEmailTransition::Recover& recover) -> Outcome {
                ORVELLA_LOG_INFO(log_target, "starting the Recover-specific verification ceremony");
                auto earlier = std::move(verifying.earlier);
                return begin_recovery(std::move(activity), std::move(recover.email),
                                      std::move(earlier), std::move(last), system);
            },
            [&](VerifyEmailTransition::Failed& failed) -> Outcome {
                auto& message = failed.message;
                ORVELLA_LOG_ERROR(log_target, "verify-email failed: " + message);
                return fail(std::move(activity.api_health_), std::move(message), std::move(last),
                            system, std::move(verifying.earlier));
            },
        },
        finished.transition.value);
}

AuthenticatingActivity::Outcome AuthenticatingActivity::verified(
    AuthenticatingActivity activity, PostAuthVerifyResponse response,
    Command<AuthenticatingEvent> last, const system::SystemContext& system) {
    if (auto* required =
            orvella::get_if<PostAuthVerifyResponse::RegistrationRequired>(&response.value)) {
        ORVELLA_LOG_INFO(log_target, "registration required after verify, starting registration");
        return begin_registration(std::move(activity), std::move(required->requirement),
                                  std::move(last), system);
    }
    auto& client = orvella::get<PostAuthVerifyResponse::Authenticated>(response.value).client;
    auto& earlier = orvella::get<Kind::VerifyEmail>(activity.kind_.value).earlier;
    if (!earlier) {
        ORVELLA_LOG_ERROR(log_target,
                          "server returned Authenticated but no encryption context exists locally");
        return fail(std::move(activity.api_health_),
                    "encryption context missing — cannot resume as existing client",
                    std::move(last), system);
    }
    ORVELLA_LOG_INFO(log_target, "verified existing client, storing inline snapshot");
    const auto& snapshot = client.client;
    const auto* active = orvella::get_if<api::client::ClientSnapshot::Active>(&snapshot.value);
    // A client still waiting for approval carries no account: it is the earlier session's own,
    // signed out while it waited, and resumes under the account that session stored it for.
    const bool resumes_earlier = active == nullptr && snapshot.client().id == earlier->scope.client;
    if (active == nullptr && !resumes_earlier) {
        ORVELLA_LOG_ERROR(log_target,
                          "authenticated verification omitted the account identity needed to scope "
                          "local storage");
        return fail(std::move(activity.api_health_),
                    "authenticated client snapshot did not include account scope", std::move(last),
                    system);
    }
    const auto* bearer = orvella::get_if<api::auth::authentication::ClientAuthentication::Bearer>(
        &client.authentication.value);
    security::SecurityContext security{snapshot.access_state(),
                                       bearer ? std::optional(bearer->token) : std::nullopt};
    effects::storage::files::layout::LocalClientScope scope{
        system.launch.environment, system.launch.shell_type,
        resumes_earlier ? earlier->scope.user : active->account->user.id, snapshot.client().id};
    return begin_storing_for_scope(std::move(earlier->encrypted), std::move(security),
                                   std::move(scope), std::move(client.client),
                                   std::move(activity.api_health_))
        .prepend_command(std::move(last));
}

}  // namespace orvella::model::initialized::authenticating
