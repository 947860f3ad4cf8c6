// Requests go through the proxy the user configured, as they expect of a desktop application:
// http_proxy, https_proxy and no_proxy from the environment (or the desktop's settings where Qt
// reads those).
#pragma once

namespace orvella::capabilities::network {

// Once, before the first request; applies to every request of the process.
void use_system_proxy_configuration();

}  // namespace orvella::capabilities::network
