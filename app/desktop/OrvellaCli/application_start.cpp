/*
 * Asks the bus itself whether the application's name is owned, and only if not has the bus start
 * it, blocking the caller until the answer or the bound. An empty result means the call can go
 * ahead; every failure becomes a sentence for the user, chosen by the D-Bus error name.
 */
#include "app/desktop/OrvellaCli/application_start.hpp"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include "app/desktop/OrvellaCli/terminal_text.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"

namespace orvella::cli {

std::optional<std::string> start_application(QDBusConnection& bus,
                                             std::chrono::milliseconds bound) {
    namespace cat = kit::intents::catalog;
    const auto name = QString::fromUtf8(cat::service_name.data(),
                                        static_cast<qsizetype>(cat::service_name.size()));
    auto* driver = bus.interface();
    if (driver == nullptr) {
        return "no session bus";
    }
    if (driver->isServiceRegistered(name)) {
        return std::nullopt;
    }
    // The bus answers once the started application owns the name, or when starting it failed.
    auto start = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("StartServiceByName"));
    // The bus method takes a string and an unsigned 32-bit flags word, so the zero must be
    // unsigned for the signature to match.
    start.setArguments({name, 0U});
    // Any normal reply counts as success, including the one saying the name is already owned, so
    // an application that came up just after the check above does no harm.
    const auto reply = bus.call(start, QDBus::Block, static_cast<int>(bound.count()));
    if (reply.type() == QDBusMessage::ReplyMessage) {
        return std::nullopt;
    }
    const auto error = reply.errorName();
    if (error == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown")) {
        return "Orvella is not running, and this session cannot start it; start Orvella and try "
               "again";
    }
    // A wait that runs out can surface under any of these names. With the default bound the text
    // says 25 seconds; a bound of 1500 ms would be cut to 1.
    if (error == QStringLiteral("org.freedesktop.DBus.Error.NoReply") ||
        error == QStringLiteral("org.freedesktop.DBus.Error.Timeout") ||
        error == QStringLiteral("org.freedesktop.DBus.Error.TimedOut")) {
        return "Orvella did not start within " +
               std::to_string(std::chrono::duration_cast<std::chrono::seconds>(bound).count()) +
               " seconds; start Orvella and try again";
    }
    // The message comes from outside this program, so it passes through visible() before it is put
    // in the text.
    return "Orvella could not be started (" + visible(reply.errorMessage()).toStdString() +
           "); start Orvella and try again";
}

}  // namespace orvella::cli
