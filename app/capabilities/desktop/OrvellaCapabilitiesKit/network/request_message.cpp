/*
 * Builds the request in one buffer: the method and the caller's headers are checked and merged
 * first, then written out with the body behind them. A refusal therefore never leaves a partial
 * message. The endpoint matters only where an HTTP proxy forwards the request: the request line
 * then names the whole URL, and the proxy's credentials may be added.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/request_message.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace orvella::capabilities::network {
namespace {

// Said by this client itself: a caller's copy would frame the message differently.
constexpr std::string_view own_headers[] = {"host", "content-length", "transfer-encoding",
                                            "connection", "proxy-authorization"};

// QUrl gives an IPv6 host without brackets, so a colon in it means they must be put back: ::1 on
// port 8080 becomes [::1]:8080. A port that is absent or the scheme's default is left out.
QByteArray host_header(const QUrl& url) {
    const bool tls = url.scheme() == "https";
    auto host = url.host(QUrl::FullyEncoded).toUtf8();
    if (host.contains(':')) {
        host = "[" + host + "]";
    }
    if (url.port() >= 0 && url.port() != (tls ? 443 : 80)) {
        host += ":" + QByteArray::number(url.port());
    }
    return host;
}

QByteArray target(const QUrl& url, const Endpoint& endpoint) {
    if (endpoint.forwarded_by_proxy()) {
        return url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
    }
    auto path = url.path(QUrl::FullyEncoded).toUtf8();
    if (path.isEmpty()) {
        path = "/";
    }
    if (url.hasQuery()) {
        path += "?" + url.query(QUrl::FullyEncoded).toUtf8();
    }
    return path;
}

// A method or header name is a token; a value holds no line end or NUL. Anything else would let
// the caller's text frame a header or a request of its own.
bool is_token(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        // std::isalnum is undefined for a negative char, hence the cast.
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) != 0 ||
               std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    });
}

bool is_field_value(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

}  // namespace

bool same_header_name(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so a mere prefix does not match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<QByteArray> request_message(const TransferRequest& request,
                                          const Endpoint& endpoint) {
    if (!is_token(request.method)) {
        return std::nullopt;
    }
    std::vector<effects::http::HttpHeader> merged;
    for (const auto& header : request.headers) {
        if (!is_token(header.name) || !is_field_value(header.value)) {
            return std::nullopt;
        }
        // Skipped without an error, but only after the check above: a Host header with a line end
        // in its value still refuses the whole request.
        if (std::any_of(std::begin(own_headers), std::end(own_headers),
                        [&](std::string_view own) { return same_header_name(own, header.name); })) {
            continue;
        }
        const auto same = std::find_if(merged.begin(), merged.end(), [&](const auto& m) {
            return same_header_name(m.name, header.name);
        });
        // The first spelling and position are kept: "Accept: a" followed by "accept: b" goes out
        // as "Accept: a,b".
        if (same == merged.end()) {
            merged.push_back(header);
        } else {
            same->value += "," + header.value;
        }
    }
    QByteArray message = QByteArray::fromStdString(request.method) + " " +
                         target(request.url, endpoint) +
                         " HTTP/1.1\r\nHost: " + host_header(request.url) + "\r\n";
    for (const auto& header : merged) {
        message += QByteArray::fromStdString(header.name) + ": " +
                   QByteArray::fromStdString(header.value) + "\r\n";
    }
    // For https this message is meant for the origin, so the proxy's credentials stay out of it.
    if (endpoint.forwarded_by_proxy() && !endpoint.proxy.user().isEmpty()) {
        message += "Proxy-Authorization: Basic " +
                   (endpoint.proxy.user() + ":" + endpoint.proxy.password()).toUtf8().toBase64() +
                   "\r\n";
    }
    // A method whose request carries a body says how long it is, an empty one too: a server
    // reads a POST without a length until the connection closes.
    const auto& method = request.method;
    if (!request.body.empty() || method == "POST" || method == "PUT" || method == "PATCH") {
        message += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n";
    }
    message += "\r\n";
    message.append(reinterpret_cast<const char*>(request.body.data()),
                   static_cast<qsizetype>(request.body.size()));
    return message;
}

}  // namespace orvella::capabilities::network
