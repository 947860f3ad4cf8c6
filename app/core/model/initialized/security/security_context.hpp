// model::initialized::security::SecurityContext: how this client authenticates to the server,
// read from the keychain at start-up and carried by the signed-in states.
#pragma once

#include <optional>

#include "app/core/api/client/access_state.hpp"
#include "app/core/api/token.hpp"

namespace orvella::model::initialized::security {

struct SecurityContext {
    api::client::ClientAccessState access_state = api::client::ClientAccessState::Pending;
    // Held by every shell but the web shell.
    std::optional<api::token::ClientToken> client_token;

    // Takes the access state a fetched client snapshot reports.
    void apply_client_snapshot_access_state(api::client::ClientAccessState state);

    friend bool operator==(const SecurityContext&, const SecurityContext&) = default;
};

}  // namespace orvella::model::initialized::security
