/*
 * Turns the inputs of a registration into the request to register, or refuses them with a message.
 * try_from chooses a builder by the kind of pending registration. A new user must bring both
 * recovery material and an initial workspace, while a new device or client must bring neither.
 * Each accepted path ends in prepared, which joins the request to the token and ids of the same
 * pending registration.
 */
#include "app/core/model/initialized/authenticating/registration/prepared_registration.hpp"

#include <span>
#include <utility>

#include "app/core/api/client/update.hpp"
#include "app/core/api/user/profile.hpp"

namespace orvella::model::initialized::authenticating::registration {

namespace {

using api::auth::register_::ClientRegistration;
using api::auth::register_::DeviceRegistration;
using api::auth::register_::PostAuthRegisterRequest;
using Refusal = Unexpected<std::string>;

// Turns the typed name error into the message text used by both callers, new_user and new_device.
Result<api::client::update::DeviceName, std::string> device_name(
    const effects::device::DeviceContext& device) {
    auto name = api::client::update::DeviceName::try_from(device.device_name);
    if (!name) {
        return Refusal("invalid device name: " + api::client::update::to_string(name.error()));
    }
    return std::move(name).value();
}

// Nested inside a DeviceRegistration for a new user or a new device, and sent by itself for a new
// client. It only reads the input, so the builders can call it while other parts of the input are
// being moved out.
ClientRegistration client_registration(const PreparedRegistrationInput& input) {
    return {input.registration.client_id(), input.device.client_details, input.identity_recipient};
}

PreparedRegistration prepared(const PendingRegistration& registration,
                              std::optional<encryption::SecretBytes> recovery_key,
                              PostAuthRegisterRequest request) {
    return {registration.token(), std::move(recovery_key), std::move(request),
            registration.user_id(), registration.client_id()};
}

Result<PreparedRegistration, std::string> new_user(PreparedRegistrationInput& input,
                                                   const PendingRegistration::NewUser& user) {
    // This check and the next one guard the dereferences further down: both optionals are used
    // there without another test.
    if (!input.recovery) {
        return Refusal("missing recovery key for new user registration");
    }
    if (!input.initial_workspace) {
        return Refusal("missing initial workspace for new user registration");
    }
    auto name = device_name(input.device);
    if (!name) {
        return Refusal(std::move(name).error());
    }
    auto recovery_recipient = input.recovery->recovery_recipient.into_recipient();
    if (!recovery_recipient) {
        return Refusal("invalid recovery public key: " + recovery_recipient.error().to_string());
    }
    const auto& key_text = input.recovery->recovery_key.text();
    // The recovery key itself stays out of the request, which carries only the public recipient
    // parsed above. The key's bytes travel beside it in PreparedRegistration so that they can be
    // shown later.
    auto recovery_key = encryption::SecretBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(key_text.data()), key_text.size()));
    return prepared(input.registration, std::move(recovery_key),
                    {PostAuthRegisterRequest::Account{
                        user.user_id,
                        {user.first_name, user.last_name},
                        std::move(recovery_recipient).value(),
                        std::move(*input.initial_workspace),
                        DeviceRegistration{std::move(name).value(), client_registration(input)}}});
}

Result<PreparedRegistration, std::string> new_device(PreparedRegistrationInput& input) {
    // Material that does not belong to this kind is refused rather than dropped, so a mix-up
    // earlier in the flow surfaces as an error.
    if (input.recovery) {
        return Refusal("unexpected recovery key for new device registration");
    }
    if (input.initial_workspace) {
        return Refusal("unexpected initial workspace for new device registration");
    }
    auto name = device_name(input.device);
    if (!name) {
        return Refusal(std::move(name).error());
    }
    return prepared(input.registration, std::nullopt,
                    {DeviceRegistration{std::move(name).value(), client_registration(input)}});
}

// A new client joins a device the server knows already: its name is neither sent nor checked.
Result<PreparedRegistration, std::string> new_client(PreparedRegistrationInput& input) {
    if (input.recovery) {
        return Refusal("unexpected recovery key for new client registration");
    }
    if (input.initial_workspace) {
        return Refusal("unexpected initial workspace for new client registration");
    }
    return prepared(input.registration, std::nullopt, {client_registration(input)});
}

}  // namespace

Result<PreparedRegistration, std::string> PreparedRegistration::try_from(
    PreparedRegistrationInput input) {
    // The pointer refers into input.registration, so new_user must not move the registration while
    // it still reads the ids and names through it.
    if (const auto* user =
            orvella::get_if<PendingRegistration::NewUser>(&input.registration.value)) {
        return new_user(input, *user);
    }
    if (orvella::holds_alternative<PendingRegistration::NewDevice>(input.registration.value)) {
        return new_device(input);
    }
    // Whatever is neither NewUser nor NewDevice is treated as a new client, so a further kind of
    // registration would need its own branch above.
    return new_client(input);
}

}  // namespace orvella::model::initialized::authenticating::registration
