/*
 * Starts the running test executable again as a second process and trades named files with it
 * through a shared folder. The constructor passes the folder and server URL in two environment
 * variables, which the child reads back with peer_setting(). Both sides then call post_note and a
 * form of wait_for_note, each polling for a file by name. Reading leaves the file in place, so a
 * second wait for the same name returns at once with the old text; each step needs its own name.
 */
#include "app/desktop/OrvellaKit/tests/ui/peer_process.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <cstdlib>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::kit::ui_testing {

using capabilities::testing::run_until;

namespace {

constexpr auto mailbox_variable = "ORVELLA_UI_PEER_MAILBOX";
constexpr auto server_variable = "ORVELLA_UI_PEER_SERVER";

std::optional<QString> read_note(const QString& mailbox, const QString& name) {
    QFile note(QDir(mailbox).filePath(name));
    if (!note.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // An empty note gives an empty string, which still counts as arrived; only a file that can't
    // be opened gives none.
    return QString::fromUtf8(note.readAll());
}

std::optional<QString> wait_for_note_while(const QString& mailbox, const QString& name,
                                           std::chrono::milliseconds limit,
                                           const std::function<bool()>& other_side_runs) {
    std::optional<QString> note;
    run_until(
        [&] {
            // Read before asking whether the other side runs, so a note left by a peer that has
            // already ended is still returned.
            note = read_note(mailbox, name);
            return note.has_value() || !other_side_runs();
        },
        limit);
    return note;
}

}  // namespace

void post_note(const QString& mailbox, const QString& name, const QString& text) {
    QDir().mkpath(mailbox);
    // Written aside and renamed into place, so the other side never reads half a note.
    QSaveFile note(QDir(mailbox).filePath(name));
    // A failed ASSERT returns from this function only; the caller carries on unless it checks for
    // fatal failures.
    ASSERT_TRUE(note.open(QIODevice::WriteOnly)) << name.toStdString();
    note.write(text.toUtf8());
    ASSERT_TRUE(note.commit()) << name.toStdString();
}

std::optional<PeerSetting> peer_setting() {
    const char* mailbox = std::getenv(mailbox_variable);
    const char* server = std::getenv(server_variable);
    if (mailbox == nullptr || server == nullptr) {
        return std::nullopt;
    }
    return PeerSetting{QString::fromLocal8Bit(mailbox), server};
}

std::optional<QString> wait_for_note(const QString& mailbox, const QString& name,
                                     std::chrono::milliseconds limit) {
    // Nothing here watches the other process, so only the note or the limit ends the wait.
    return wait_for_note_while(mailbox, name, limit, [] { return true; });
}

PeerProcess::PeerProcess(const QString& scenario, QString mailbox, const std::string& server_url)
    : mailbox_(std::move(mailbox)), process_(std::make_unique<QProcess>()) {
    QDir().mkpath(mailbox_);
    // Starts from a copy of this process's environment because setProcessEnvironment replaces the
    // child's whole environment, display and session bus variables included.
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(mailbox_variable), mailbox_);
    environment.insert(QString::fromLatin1(server_variable), QString::fromStdString(server_url));
    process_->setProcessEnvironment(environment);
    // Its output goes where this test's goes, so a failure over there shows in the same log.
    process_->setProcessChannelMode(QProcess::ForwardedChannels);
    process_->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=") + scenario});
    EXPECT_TRUE(process_->waitForStarted()) << "the peer process starts";
}

PeerProcess::~PeerProcess() {
    if (process_->state() != QProcess::NotRunning) {
        process_->terminate();
        if (!process_->waitForFinished(5000)) {
            process_->kill();
            process_->waitForFinished();
        }
    }
}

std::optional<QString> PeerProcess::wait_for_note(const QString& name,
                                                  std::chrono::milliseconds limit) {
    return wait_for_note_while(mailbox_, name, limit,
                               [this] { return process_->state() != QProcess::NotRunning; });
}

std::optional<int> PeerProcess::wait_finished(std::chrono::milliseconds limit) {
    run_until([this] { return process_->state() == QProcess::NotRunning; }, limit);
    if (process_->state() != QProcess::NotRunning) {
        return std::nullopt;
    }
    // A crash has no meaningful exit code, so it reads as -1: after kill() the result is -1, while
    // a peer whose tests fail normally gives 1.
    return process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
}

void PeerProcess::kill() {
    process_->kill();
    // Waiting here brings the state to NotRunning, so the destructor then has nothing to stop.
    EXPECT_TRUE(process_->waitForFinished()) << "the peer process ends";
}

}  // namespace orvella::kit::ui_testing
