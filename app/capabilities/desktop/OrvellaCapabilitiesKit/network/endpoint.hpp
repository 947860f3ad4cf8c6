// Where a request's connection goes: the origin and the proxy the system configuration names for
// it. Connections to one endpoint are interchangeable, so the endpoint is the pool's key.
#pragma once

#include <QNetworkProxy>
#include <QString>
#include <QUrl>
#include <string>

namespace orvella::capabilities::network {

struct Endpoint {
    bool tls = false;
    QString host;
    quint16 port = 0;
    // NoProxy, an HTTP proxy (the absolute URL sent to it for http, a CONNECT tunnel through it
    // for https) or a SOCKS5 proxy.
    QNetworkProxy proxy{QNetworkProxy::NoProxy};

    // An http request sent to an HTTP proxy names the whole URL.
    bool forwarded_by_proxy() const { return !tls && proxy.type() == QNetworkProxy::HttpProxy; }
    std::string key() const;
};

// The endpoint of an http or https URL.
Endpoint endpoint_for(const QUrl& url);

}  // namespace orvella::capabilities::network
