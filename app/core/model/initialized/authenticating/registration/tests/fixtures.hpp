// For the registration's tests: the device, the keys the workers would return, and the server's
// replies, each small enough to show what a test changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/api/auth/verify.hpp"
#include "app/core/api/id.hpp"
#include "app/core/api/token.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/identity/response.hpp"
#include "app/core/effects/identity/testing/key_payload.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/model/testing/contexts.hpp"
#include "app/core/model/testing/snapshots.hpp"

namespace orvella::model::initialized::authenticating::registration::testing {

// Replaces only the device context of the sample system. The name is taken as given, blank or
// overlong included, so a test can show how such a name is treated.
inline system::SystemContext device_system(std::string device_name = "Work laptop") {
    auto system = model::testing::sample_system();
    system.device_context = {
        std::move(device_name),
        {api::client::details::ShellType::Linux, "Debian", "12", std::nullopt, std::nullopt}};
    return system;
}

// The text is fixed, so a test can compare a token that went through the code with a fresh call.
inline api::token::RegistrationToken registration_token() {
    return api::token::RegistrationToken::try_from("rt_register").value();
}

inline const api::id::UserPublicId known_user =
    api::id::UserPublicId::from_str("33333333-3333-4333-8333-333333333333").value();

// Each call makes a new identity and keeps only its public half, so two calls give different texts
// and nothing encrypted to one can be decrypted afterwards.
inline std::string recipient_text() {
    return encryption::passphrase::Identity::generate().to_recipient().to_string();
}

// Both parts come from the same key, so the recipient belongs to the recovery key; generating them
// separately would break that pairing.
inline effects::identity::RecoveryMaterial recovery_material() {
    const auto key = encryption::recovery_key::RecoveryKey::generate();
    return {encryption::recovery_key::RecoveryKeyPayload(key),
            encryption::recipient::RecipientPayload(key.to_recipient())};
}

// The default recipient is made anew on each call. A test can pass its own text instead, even one
// that does not parse, since the payload only carries text.
inline effects::identity::GenerateIdentityResponse generated(
    std::optional<effects::identity::RecoveryMaterial> recovery,
    std::string recipient = recipient_text()) {
    return {effects::identity::GenerateIdentityResponse::Generated{
        effects::identity::testing::encrypted_to_a_key(),
        encryption::recipient::RecipientPayload(std::move(recipient)), std::move(recovery)}};
}

using model::testing::snapshot_json;

// The reply is HttpResult::Ok whatever the status, so a status of 500 here is a server that
// answered, not a request that failed to get through.
inline effects::http::HttpResult http_reply(std::uint16_t status, const std::string& body) {
    return {effects::http::HttpResult::Ok{
        {status, {}, std::vector<std::uint8_t>(body.begin(), body.end())}}};
}

// The snapshot is pasted in as it stands, so it must already be a complete JSON value: "{}" gives
// a body ending in "client":{}}.
inline effects::http::HttpResult register_reply(const std::string& snapshot) {
    return http_reply(200,
                      R"({"authentication":{"bearer":"ct_client"},"client":)" + snapshot + "}");
}

}  // namespace orvella::model::initialized::authenticating::registration::testing
