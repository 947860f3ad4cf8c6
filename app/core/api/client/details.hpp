// What a client reports about the software it runs in.
#pragma once

#include <optional>
#include <string>

#include "app/core/api/client/shell_type.hpp"
#include "app/core/api/json/codec.hpp"

namespace orvella::api::client::details {

// "terminal", "web", "apple", "android", "windows" or "linux".
std::string_view to_string(ShellType shell_type);

struct ClientDetails {
    ShellType shell_type = ShellType::Linux;
    std::string os_name;
    std::string os_version;
    std::optional<std::string> browser_name;
    std::optional<std::string> browser_version;
    friend bool operator==(const ClientDetails&, const ClientDetails&) = default;
};

// "<shell> on <os> <version>", then " (<browser> <version>)" when both browser values are known.
std::string to_string(const ClientDetails& details);

}  // namespace orvella::api::client::details

ORVELLA_WIRE_DEBUG_SAFE(orvella::api::client::details::ClientDetails);
ORVELLA_API_JSON(orvella::api::client::details::ShellType);
ORVELLA_API_JSON(orvella::api::client::details::ClientDetails);
