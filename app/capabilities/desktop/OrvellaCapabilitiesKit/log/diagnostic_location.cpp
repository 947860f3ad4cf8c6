/*
 * Parses text strictly as a URL, then strips and re-encodes it for a log line.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/diagnostic_location.hpp"

#include <QString>
#include <QUrl>

namespace orvella::capabilities {

std::string diagnostic_network_location(std::string_view url) {
    const QUrl parsed(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())),
                      QUrl::StrictMode);
    // Text such as "example.com/a" parses as a valid relative path, so scheme and host need checks
    // of their own.
    if (!parsed.isValid() || parsed.scheme().isEmpty() || parsed.host().isEmpty()) {
        return "invalid_url";
    }
    const auto shown =
        parsed.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    return shown.toString(QUrl::FullyEncoded).toStdString();
}

}  // namespace orvella::capabilities
