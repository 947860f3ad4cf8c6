// What the authenticating activity hands to the initialized model once the device holds a usable
// session: everything the signed-in session starts from.
#pragma once

#include <optional>

#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/initialized/security/security_context.hpp"

namespace orvella::model::initialized::authenticating {

struct AuthenticatingTransition {
    encrypted::EncryptedContext encrypted;
    // The key the user entered, only after an account recovery; the workspace bootstrap opens
    // the recovered workspace with it.
    std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key;
    // The client snapshot as stored in cloud.toml, with the instant it was received.
    effects::storage::files::CloudFile cloud_file;
    security::SecurityContext security;
    effects::storage::files::layout::LocalClientScope scope;
};

}  // namespace orvella::model::initialized::authenticating
