/*
 * Runs dbus-monitor as a child process for the object's lifetime and reads badge counts out of its
 * text. The constructor waits up to five seconds for first output or an early exit, and each
 * last_count() call adds what has arrived since to the text kept so far and searches all of it.
 */
#include "app/desktop/OrvellaKit/tests/ui/badge_monitor.hpp"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::kit::ui_testing {

BadgeMonitor::BadgeMonitor() : monitor_(std::make_unique<QProcess>()) {
    monitor_->setProcessChannelMode(QProcess::MergedChannels);
    monitor_->start(
        QStringLiteral("dbus-monitor"),
        {QStringLiteral("--session"),
         QStringLiteral("type='signal',interface='com.canonical.Unity.LauncherEntry'")});
    EXPECT_TRUE(monitor_->waitForStarted()) << "dbus-monitor starts";
    // It prints a line of its own once it listens.
    capabilities::testing::run_until(
        [this] { return monitor_->bytesAvailable() > 0 || monitor_->state() != QProcess::Running; },
        std::chrono::seconds(5));
}

BadgeMonitor::~BadgeMonitor() {
    monitor_->kill();
    monitor_->waitForFinished();
}

std::optional<long long> BadgeMonitor::last_count() {
    printed_ += monitor_->readAll().toStdString();
    // Since earlier text is kept, a signal split between two reads still matches once its rest
    // arrives.
    static const QRegularExpression count(
        QStringLiteral(R"re(string "count"\s*variant\s+int64 (-?\d+))re"));
    std::optional<long long> last;
    auto matches = count.globalMatch(QString::fromStdString(printed_));
    while (matches.hasNext()) {
        last = matches.next().captured(1).toLongLong();
    }
    return last;
}

}  // namespace orvella::kit::ui_testing
