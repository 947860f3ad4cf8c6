// The client an earlier session left on this device: its identity, and the account and client it
// was stored under. Signing in again resumes that client, also while it still waits for approval,
// when the server names it.
#pragma once

#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"

namespace orvella::model::initialized::authenticating {

struct EarlierClient {
    encrypted::EncryptedContext encrypted;
    effects::storage::files::layout::LocalClientScope scope;
};

}  // namespace orvella::model::initialized::authenticating
