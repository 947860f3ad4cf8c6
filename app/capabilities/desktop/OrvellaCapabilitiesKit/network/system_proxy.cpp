/*
 * Makes Qt consult the platform's proxy settings whenever it looks up a proxy for a connection.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/system_proxy.hpp"

#include <QNetworkProxyFactory>

namespace orvella::capabilities::network {

void use_system_proxy_configuration() {
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

}  // namespace orvella::capabilities::network
