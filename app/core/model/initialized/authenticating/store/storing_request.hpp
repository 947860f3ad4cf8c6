// What storing a session the server accepted needs, kept while the storing runs: a storing that
// fails (a keychain that refuses, a full disk) can run again from it once the person asks.
#pragma once

#include "app/core/api/client/snapshot.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/initialized/security/security_context.hpp"

namespace orvella::model::initialized::authenticating::store {

struct StoringRequest {
    encrypted::EncryptedContext encrypted;
    security::SecurityContext security;
    effects::storage::files::layout::LocalClientScope scope;
    api::client::ClientSnapshot snapshot;
};

}  // namespace orvella::model::initialized::authenticating::store
