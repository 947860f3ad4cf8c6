// Where a client stands with its account, as the server reports it; also the value of its
// keychain item.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/core/api/error.hpp"
#include "app/core/api/json/codec.hpp"
#include "lib/result/result.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::api::client {

enum class ClientAccessState : std::uint32_t { Pending, Joined, Active };

// "pending", "joined" or "active".
std::string_view to_string(ClientAccessState state);
// Exactly one of the three words; anything else is "<text> is not a valid client access state".
Result<ClientAccessState, error::Error> client_access_state_from_str(std::string_view text);

}  // namespace orvella::api::client

ORVELLA_WIRE_ENUM(orvella::api::client::ClientAccessState, "ClientAccessState", Pending, Joined,
                  Active);
ORVELLA_API_JSON(orvella::api::client::ClientAccessState);
