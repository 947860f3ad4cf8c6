// Another device as another application process: this test program started again on one
// scenario of its own, on the same display, session bus and Secret Service, against this
// process's server. The two take turns through a mailbox: a folder where each drops small notes
// (a file per note, written whole before it shows) and waits for the other's.
#pragma once

#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

class QProcess;

namespace orvella::kit::ui_testing {

// Drops the note in the mailbox folder.
void post_note(const QString& mailbox, const QString& name, const QString& text = {});

// What the scenario of a started peer reads from its environment; none in a process that was not
// started as a peer.
struct PeerSetting {
    QString mailbox;
    std::string server_url;
};
std::optional<PeerSetting> peer_setting();

// A note the other side drops, waited for while this side's windows keep running; none after
// the limit.
std::optional<QString> wait_for_note(const QString& mailbox, const QString& name,
                                     std::chrono::milliseconds limit);

class PeerProcess {
  public:
    // Starts this program on the scenario (a gtest filter), with the mailbox and the server.
    PeerProcess(const QString& scenario, QString mailbox, const std::string& server_url);
    // Stops it when it still runs.
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // The peer's note; none after the limit or once the peer has ended without dropping it.
    std::optional<QString> wait_for_note(const QString& name, std::chrono::milliseconds limit);
    // Its exit code once it has ended; none when it still runs after the limit.
    std::optional<int> wait_finished(std::chrono::milliseconds limit);
    // Ends it at once, as a crash or a kill does: nothing of its own shutdown runs.
    void kill();

  private:
    QString mailbox_;
    std::unique_ptr<QProcess> process_;
};

}  // namespace orvella::kit::ui_testing
