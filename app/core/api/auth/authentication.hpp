// How an authenticated client proves itself, and why the server may reject its stored
// credential (the "reason" of a 401 or 403 body).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/core/api/json/codec.hpp"
#include "app/core/api/token.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::api::auth::authentication {

enum class ClientAuthenticationError : std::uint32_t {
    Invalid,
    Expired,
    Inactive,
    Revoked,
    ManualRevoke,
    RecoveryRevokeAll,
    AccountDeleted,
    LocalClientMissing,
    Pending,
    Other,
};

// The fixed sentence of the reason, for example "client was revoked".
std::string_view to_string(ClientAuthenticationError error);
// The reason's name in a body ("manualRevoke"), or nothing for any other text.
std::optional<ClientAuthenticationError> client_authentication_error_from_name(
    std::string_view name);

// Written "cookie", or {"bearer": token}; {"cookie": null} is read as a cookie too.
struct ClientAuthentication {
    struct Cookie {
        friend bool operator==(const Cookie&, const Cookie&) = default;
    };
    struct Bearer {
        token::ClientToken token;
        friend bool operator==(const Bearer&, const Bearer&) = default;
    };
    Variant<Cookie, Bearer> value;
    friend bool operator==(const ClientAuthentication&, const ClientAuthentication&) = default;
};

// "cookie" or "bearer"; the token is never shown.
std::string_view to_string(const ClientAuthentication& authentication);

}  // namespace orvella::api::auth::authentication

ORVELLA_WIRE_ENUM(orvella::api::auth::authentication::ClientAuthenticationError,
                  "ClientAuthenticationError", Invalid, Expired, Inactive, Revoked, ManualRevoke,
                  RecoveryRevokeAll, AccountDeleted, LocalClientMissing, Pending, Other);
ORVELLA_API_JSON(orvella::api::auth::authentication::ClientAuthenticationError);
ORVELLA_API_JSON(orvella::api::auth::authentication::ClientAuthentication);
