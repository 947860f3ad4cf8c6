// What the signed-in session lends every update of the open workspace.
#pragma once

#include <string>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/initialized/security/security_context.hpp"
#include "app/core/model/initialized/system/system_context.hpp"

namespace orvella::model::initialized::authenticated::active::ready {

struct ReadyContext {
    const api::client::ClientSnapshot& snapshot;
    const encrypted::EncryptedContext& encrypted;
    const effects::storage::files::layout::LocalClientScope& scope;
    const std::string& api_base_url;
    const security::SecurityContext& security;
    // The current date, the selected zone and the launch values.
    const system::SystemContext& system;
};

}  // namespace orvella::model::initialized::authenticated::active::ready
