/*
 * Checks an address from the core, hands it to the opener and answers the request with the
 * outcome. Each path through execute answers exactly once, before it returns. The raw address is
 * not logged: the rejections name none, and the debug line shows the reduced location.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/navigation/navigation_executor.hpp"

#include <fmt/format.h>

#include <QDesktopServices>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/diagnostic_location.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "lib/log/log.hpp"

namespace orvella::capabilities::navigation {

using effects::navigation::NavigationOperation;
using effects::navigation::NavigationOutcome;
using log_category::navigation;

// Calling an empty std::function throws, so an empty opener is replaced here and execute can call
// it unchecked.
NavigationExecutor::NavigationExecutor(Resolver& resolver, Opener opener)
    : resolver_(resolver), opener_(opener ? std::move(opener) : [](const QUrl& url) {
          return QDesktopServices::openUrl(url);
      }) {}

void NavigationExecutor::execute(std::uint32_t request_id, const NavigationOperation& operation) {
    const auto& text = orvella::get<NavigationOperation::OpenUrl>(operation.value).url;
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    const auto scheme = url.scheme();
    if (text.empty() || !url.isValid() ||
        (scheme != "http" && scheme != "https" && scheme != "mailto")) {
        ORVELLA_LOG_ERROR(navigation, "navigation rejected an invalid URL");
        resolver_.answer(request_id, NavigationOutcome::Rejected);
        return;
    }
    // A mailto address has no host, so it appears here as "invalid_url" although it is opened.
    ORVELLA_LOG_DEBUG(navigation, fmt::format("opening external URL location={}",
                                              diagnostic_network_location(text)));
    if (!opener_(url)) {
        ORVELLA_LOG_ERROR(navigation, "external URL navigation rejected");
        resolver_.answer(request_id, NavigationOutcome::Rejected);
        return;
    }
    ORVELLA_LOG_INFO(navigation, "external URL navigation opened");
    resolver_.answer(request_id, NavigationOutcome::Opened);
}

}  // namespace orvella::capabilities::navigation
