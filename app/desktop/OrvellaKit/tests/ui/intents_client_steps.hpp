// What a person or a script does with orvella-cli beside the running application: a run of the
// client as a subprocess, with the event loop turning while it waits for the application; its
// answer read as JSON; and a run on a terminal of its own, where it asks and the person answers.
#pragma once

#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>

namespace orvella::kit::ui_testing {

struct ClientRun {
    int exit_code = -1;
    QString output;
    QString errors;
    std::chrono::milliseconds took{0};
};

// The day `days` after today, as the client takes it ("yyyy-MM-dd").
QString days_ahead(int days);

// Starts the client without a terminal: its input is empty.
std::unique_ptr<QProcess> start_client(const QStringList& arguments);
// Waits for the started client to end, turning the event loop.
ClientRun finish(QProcess& process, std::chrono::steady_clock::time_point started);
ClientRun client(const QStringList& arguments);
// Whether the run ended on the service's 15-second limit in a sanitized build: counted from the
// start the call asked for, whose key derivation a sanitizer makes outlast it.
bool outlasted_by_sanitized_start(const ClientRun& run);
// Runs the client with --json and reads its output; fails the test when it does not end with 0.
QJsonValue client_json(QStringList arguments);
// Runs the client with a terminal as its input: once it asks ("… [N]: "), types `answer` and
// Return.
ClientRun client_on_terminal(const QStringList& arguments, const QString& answer);

}  // namespace orvella::kit::ui_testing
