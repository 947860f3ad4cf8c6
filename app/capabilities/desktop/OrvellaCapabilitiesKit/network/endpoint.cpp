/*
 * Turns a URL into what a connection needs: TLS or not, host, port and the first usable proxy Qt
 * offers. Its key serves to match connections, so it includes the proxy's type, address and user
 * when there is one.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/endpoint.hpp"

#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>

namespace orvella::capabilities::network {
namespace {

QNetworkProxy proxy_for(const QUrl& url, bool tls) {
    for (const auto& proxy : QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url))) {
        switch (proxy.type()) {
            case QNetworkProxy::NoProxy:
            // A direct entry ends the search, even when proxies follow it in the list.
            case QNetworkProxy::DefaultProxy:
                return QNetworkProxy(QNetworkProxy::NoProxy);
            case QNetworkProxy::HttpProxy:
            case QNetworkProxy::Socks5Proxy:
                return proxy;
            case QNetworkProxy::HttpCachingProxy:
                // A caching proxy is used for plain http only, retyped as an HTTP proxy; for TLS
                // the search moves on to the next entry.
                if (!tls) {
                    QNetworkProxy forwarding = proxy;
                    forwarding.setType(QNetworkProxy::HttpProxy);
                    return forwarding;
                }
                break;
            default:
                break;
        }
    }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

}  // namespace

std::string Endpoint::key() const {
    auto key = QStringLiteral("%1://%2:%3").arg(tls ? "https" : "http", host).arg(port);
    if (proxy.type() != QNetworkProxy::NoProxy) {
        key += QStringLiteral(" via %1 %2:%3 %4")
                   .arg(static_cast<int>(proxy.type()))
                   .arg(proxy.hostName())
                   .arg(proxy.port())
                   .arg(proxy.user());
    }
    return key.toStdString();
}

Endpoint endpoint_for(const QUrl& url) {
    const bool tls = url.scheme() == "https";
    return Endpoint{.tls = tls,
                    .host = url.host(),
                    .port = static_cast<quint16>(url.port(tls ? 443 : 80)),
                    .proxy = proxy_for(url, tls)};
}

}  // namespace orvella::capabilities::network
