/*
 * Runs the command-line program at ORVELLA_CLI as a process of its own and hands back its exit
 * code, output, errors and running time. A run is started with no input or with a pseudoterminal
 * to answer on, and both ways end in the same wait, which fails the test after 60 seconds. The
 * JSON variant is a plain run with one more argument and its output parsed.
 */
#include "app/desktop/OrvellaKit/tests/ui/intents_client_steps.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "tests/support/sanitized_build.hpp"

namespace orvella::kit::ui_testing {

using capabilities::testing::run_until;
using namespace std::chrono_literals;

QString days_ahead(int days) {
    return QDate::currentDate().addDays(days).toString(Qt::ISODate);
}

// Returns without waiting for the program to end. With the null device as input, a command that
// asks something reads the end of input instead of waiting.
std::unique_ptr<QProcess> start_client(const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProgram(QStringLiteral(ORVELLA_CLI));
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start();
    return process;
}

// The caller takes `started` before the launch, so the time includes starting the process. Output
// is read after the end, when all of it has arrived.
ClientRun finish(QProcess& process, std::chrono::steady_clock::time_point started) {
    EXPECT_TRUE(run_until([&] { return process.state() == QProcess::NotRunning; }, 60s))
        << "orvella-cli " << process.arguments().join(' ').toStdString() << " ends";
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()),
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                  started)};
}

ClientRun client(const QStringList& arguments) {
    const auto started = std::chrono::steady_clock::now();
    auto process = start_client(arguments);
    return finish(*process, started);
}

// The error text must match whole, line end included; any further output there makes this false.
bool outlasted_by_sanitized_start(const ClientRun& run) {
    return orvella::testing::support::sanitized_build &&
           run.errors ==
               QStringLiteral("orvella-cli: Orvella took too long to respond. Try again.\n");
}

QJsonValue client_json(QStringList arguments) {
    arguments << QStringLiteral("--json");
    const auto run = client(arguments);
    EXPECT_EQ(run.exit_code, 0) << "orvella-cli " << arguments.join(' ').toStdString() << ": "
                                << run.errors.toStdString();
    const auto document = QJsonDocument::fromJson(run.output.toUtf8());
    // Output that does not parse comes back as an empty object.
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

ClientRun client_on_terminal(const QStringList& arguments, const QString& answer) {
    const auto started = std::chrono::steady_clock::now();
    // O_NOCTTY keeps this from becoming the test's own controlling terminal. The other side can be
    // opened by name only once it is granted and unlocked.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) {
        ADD_FAILURE() << "no terminal could be opened";
        return {};
    }
    QProcess process;
    process.setProgram(QStringLiteral(ORVELLA_CLI));
    process.setArguments(arguments);
    process.setStandardInputFile(QString::fromLocal8Bit(::ptsname(terminal)));
    process.start();
    QString output;
    // Each read drains the pipe, so the pieces are gathered here. A program that ends without
    // asking stops the wait early.
    const auto asked = run_until(
        [&] {
            output += QString::fromUtf8(process.readAllStandardOutput());
            return output.endsWith(QStringLiteral("[N]: ")) ||
                   process.state() == QProcess::NotRunning;
        },
        30s);
    EXPECT_TRUE(asked && output.endsWith(QStringLiteral("[N]: ")))
        << "orvella-cli asks on its terminal: " << output.toStdString();
    const auto typed = (answer + QLatin1Char('\n')).toUtf8();
    EXPECT_EQ(::write(terminal, typed.constData(), static_cast<std::size_t>(typed.size())),
              typed.size());
    // The terminal stays open until the program has ended, as closing it would hang up the
    // program's input.
    auto run = finish(process, started);
    ::close(terminal);
    // The part read while waiting for the question is no longer in the pipe, so it is put back in
    // front.
    run.output.prepend(output);
    return run;
}

}  // namespace orvella::kit::ui_testing
