/*
 * Reports the badge count by broadcasting a D-Bus signal, and runs each continuation before the
 * call that received it returns, so a caller must be ready to be re-entered from inside its own
 * call. Both permission calls answer granted without asking anyone. A write counts as done once
 * the bus accepts the signal; no reply tells whether a dock drew it.
 */
#include "app/desktop/OrvellaKit/Services/launcher_badge_service.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>
#include <utility>

namespace orvella::kit {

LauncherBadgeService::LauncherBadgeService(std::string desktop_file)
    : application_uri_("application://" + std::move(desktop_file)) {}

void LauncherBadgeService::current_authorization(AuthorizationDone done) {
    done(BadgeAuthorization::granted);
}

void LauncherBadgeService::request_authorization(AuthorizationDone done) {
    done(BadgeAuthorization::granted);
}

void LauncherBadgeService::set_badge_count(std::int64_t count, WriteDone done) {
    auto signal = QDBusMessage::createSignal("/app/orvella/Orvella/badge",
                                             "com.canonical.Unity.LauncherEntry", "Update");
    QVariantMap properties;
    properties.insert("count", QVariant::fromValue(static_cast<qint64>(count)));
    // A count of 3 goes out as 3 and visible; 0 goes out as 0 and not visible, which is how the
    // badge is removed.
    properties.insert("count-visible", count > 0);
    signal << QString::fromStdString(application_uri_) << properties;
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.send(signal)) {
        done(std::string("no session bus"));
        return;
    }
    done(std::nullopt);
}

}  // namespace orvella::kit
