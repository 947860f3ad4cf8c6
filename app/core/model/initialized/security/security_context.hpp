// model::initialized::security::SecurityContext: the server credentials of this client as the
// keychain holds them: where the client stands with its account and, for every shell but the web
// shell, its bearer token.
#pragma once

#include <optional>

#include "app/core/api/client/access_state.hpp"
#include "app/core/api/token.hpp"

namespace orvella::model::initialized::security {

struct SecurityContext {
    api::client::ClientAccessState access_state = api::client::ClientAccessState::Pending;
    std::optional<api::token::ClientToken> client_token;
    friend bool operator==(const SecurityContext&, const SecurityContext&) = default;
};

}  // namespace orvella::model::initialized::security
