// What a log line shows in place of a URL: scheme, host, port and path, never the user,
// password, query or fragment.
#pragma once

#include <string>
#include <string_view>

namespace orvella::capabilities {

// "invalid_url" for text that does not parse or has no scheme or host.
std::string diagnostic_network_location(std::string_view url);

}  // namespace orvella::capabilities
