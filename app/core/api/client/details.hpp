// What the client tells the server about itself: the kind of shell and its platform.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/api/client/shell_type.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::api::client::details {

// The browser fields are for a web shell; the desktop shell leaves them absent.
struct ClientDetails {
    ShellType shell_type = ShellType::Linux;
    std::string os_name;
    std::string os_version;
    std::optional<std::string> browser_name;
    std::optional<std::string> browser_version;
    friend bool operator==(const ClientDetails&, const ClientDetails&) = default;
};

// "linux on Debian GNU/Linux 12", followed by " (name version)" when both browser fields are
// present.
inline std::string to_string(const ClientDetails& details) {
    std::string text = std::string(to_string(details.shell_type)) + " on " + details.os_name + " " +
                       details.os_version;
    if (details.browser_name && details.browser_version) {
        text += " (" + *details.browser_name + " " + *details.browser_version + ")";
    }
    return text;
}

}  // namespace orvella::api::client::details

ORVELLA_WIRE_DEBUG_SAFE(orvella::api::client::details::ClientDetails);
