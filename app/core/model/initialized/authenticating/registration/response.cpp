/*
 * Registers the prepared user, device or client with the server and decides how the registration
 * goes on from the reply. The start step takes over the stored context and the prepared
 * registration, sends the request and keeps in the stage what the reply will be checked against.
 * The reply step consumes that stage: an error or a foreign id ends in failure, a match completes
 * the registration, and a match with a recovery key hands the key on to be shown first.
 */
#include "app/core/model/initialized/authenticating/registration/response.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "app/core/effects/http/auth_requests.hpp"
#include "app/core/effects/request.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticating::registration::response {

namespace {

constexpr auto target = "model::initialized::authenticating::registration::response";

using Event = RegisteringWithCloudStageEvent;

// Wraps the message as a finished registration, so a failure never takes the ShowRecoveryKey path.
RegisterReply failed(std::string message) {
    return {RegistrationTransition{RegistrationTransition::Failed{std::move(message)}}};
}

// The client is compared first; the user only when the snapshot carries the account.
std::optional<std::string> mismatch(const RegisteringWithCloudStage& stage,
                                    const api::client::ClientSnapshot& snapshot) {
    const auto& client = snapshot.client().id;
    if (client != stage.client_id) {
        return fmt::format("registered client id mismatch: expected {}, got {}",
                           api::id::to_string(stage.client_id), api::id::to_string(client));
    }
    // Only an active snapshot carries an account. For any other snapshot the matching client id is
    // enough, and the user id goes unchecked.
    if (const auto* active =
            orvella::get_if<api::client::ClientSnapshot::Active>(&snapshot.value)) {
        const auto& user = active->account->user.id;
        if (user != stage.user_id) {
            return fmt::format("registered user id mismatch: expected {}, got {}",
                               api::id::to_string(stage.user_id), api::id::to_string(user));
        }
    }
    return std::nullopt;
}

}  // namespace

RegisteringWithCloudStage::Started RegisteringWithCloudStage::start(
    storage::StoringEncryptionContextTransition::Stored stored,
    const system::SystemContext& system) {
    ORVELLA_LOG_INFO(target, "sending register request");
    // A reference into the by-value parameter, so the recovery key can be moved out below while
    // the token, the request and the ids are read in place.
    auto& registration = stored.registration;
    // The server's response type is itself this stage's event, so the mapping function hands it on
    // unchanged.
    auto request = effects::http::command::auth::register_<Event>(
        system.launch.environment, effects::environment::ApiBaseUrl::from_text(system.api_base_url),
        registration.token, registration.request, [](Event response) { return response; });
    return Started{
        RegisteringWithCloudStage{std::move(stored.context), std::move(registration.recovery_key),
                                  registration.user_id, registration.client_id},
        runtime::Command<Event>::all(effects::render<Event>(), std::move(request))};
}

RegisterReply handle_register_reply(RegisteringWithCloudStage stage, Event response) {
    if (!response) {
        const auto text = effects::http::types::to_string(response.error());
        ORVELLA_LOG_ERROR(target, "registration failed: " + text);
        return failed(text);
    }
    auto reply = std::move(response).value();
    ORVELLA_LOG_INFO(target,
                     "registration succeeded: " +
                         std::string(api::auth::authentication::to_string(reply.authentication)));
    // Has to run before the reply's client snapshot is moved into the result below. On a mismatch
    // the stage is dropped together with its context and recovery key; the identity file stored
    // before the request is left as it is.
    if (auto message = mismatch(stage, reply.client)) {
        ORVELLA_LOG_ERROR(target, *message);
        return failed(std::move(*message));
    }
    RegistrationTransition::Registered registered{
        std::move(stage.context), std::move(reply.authentication), std::move(reply.client),
        stage.user_id, stage.client_id};
    // The key's presence is what marks a new user here. The completed registration is built in
    // both cases, and with a key it travels alongside until the user has confirmed saving it.
    if (!stage.recovery_key) {
        ORVELLA_LOG_INFO(target, "registration complete without recovery-key confirmation");
        return {RegistrationTransition{std::move(registered)}};
    }
    ORVELLA_LOG_INFO(target, "showing recovery key after new-user registration");
    return {RegisterReply::ShowRecoveryKey{std::move(*stage.recovery_key), std::move(registered)}};
}

}  // namespace orvella::model::initialized::authenticating::registration::response
