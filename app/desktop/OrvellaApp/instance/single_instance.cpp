/*
 * Decides at launch whether this process owns a data folder: a file lock settles the claim, and a
 * local socket lets a losing launch reach the winner. Both sides derive the same socket name from
 * the folder's path, so nothing else has to be shared between them. The winner listens only after
 * taking the lock, because listening first removes any socket already under that name. The
 * exchange is one line each way, and the loser's exit code depends on whether the reply arrives.
 */
#include "app/desktop/OrvellaApp/instance/single_instance.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace orvella::app::instance {

namespace {

constexpr const char* raise_request = "raise\n";
constexpr const char* raised_reply = "raised\n";
// Bounds each wait separately, not the whole exchange: connecting, sending and a single read can
// take up to 9 seconds together.
constexpr int answer_wait_ms = 3000;

// The socket's name: one per data folder and user, short enough for a socket path.
QString socket_name(const std::filesystem::path& folder) {
    const auto digest = QCryptographicHash::hash(QByteArray::fromStdString(folder.string()),
                                                 QCryptographicHash::Sha256);
    // Sixteen hex digits are the first 8 of the digest's 32 bytes, so a long folder path does not
    // lengthen the name.
    return QStringLiteral("app.orvella.Orvella-%1-%2")
        .arg(::getuid())
        .arg(QString::fromLatin1(digest.toHex().left(16)));
}

std::unique_ptr<QLocalServer> listen(const QString& name, std::function<void()> raise) {
    auto server = std::make_unique<QLocalServer>();
    // Limits the socket to this user; it has to be set before listening starts.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock, any socket left under the name is a crashed copy's.
    QLocalServer::removeServer(name);
    if (!server->listen(name)) {
        return nullptr;
    }
    auto* raw = server.get();
    QObject::connect(raw, &QLocalServer::newConnection, raw, [raw, raise = std::move(raise)] {
        // One signal can stand for several waiting connections, so all are taken.
        while (QLocalSocket* socket = raw->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket,
                             &QLocalSocket::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, raise] {
                // A request may arrive in pieces: after "rai" this returns and waits for the next
                // signal, until the newline is there.
                if (!socket->canReadLine()) {
                    return;
                }
                if (socket->readLine() == raise_request) {
                    // Raising comes before the reply, so the asker reads "raised" only once the
                    // call has returned.
                    raise();
                    socket->write(raised_reply);
                    socket->flush();
                }
                // Any other line is closed without a reply, which the asker takes as a failure.
                socket->disconnectFromServer();
            });
        }
    });
    return server;
}

// Asks the running copy to come forward; true once it said it did.
bool ask_to_raise(const QString& name) {
    // The blocking waits let this work before the event loop runs.
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(answer_wait_ms)) {
        return false;
    }
    socket.write(raise_request);
    if (!socket.waitForBytesWritten(answer_wait_ms)) {
        return false;
    }
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(answer_wait_ms)) {
            return false;
        }
    }
    return socket.readLine() == raised_reply;
}

}  // namespace

InstanceLock::InstanceLock(int descriptor, std::unique_ptr<QLocalServer> server)
    : descriptor_(descriptor), server_(std::move(server)) {}

InstanceLock::~InstanceLock() {
    // The socket goes while the lock is still held; otherwise the next copy could already be
    // listening under the name when this one removes it.
    server_.reset();
    // Closing the file releases the lock.
    ::close(descriptor_);
}

Claim claim_data_folder(const std::filesystem::path& folder, std::function<void()> raise) {
    const auto failed = [&](const std::string& what, int error) {
        return Claim{nullptr, 1,
                     "Orvella cannot " + what + " " + folder.string() + ": " +
                         std::generic_category().message(error)};
    };
    std::error_code created;
    std::filesystem::create_directories(folder, created);
    if (created) {
        return failed("create its data folder", created.value());
    }
    ::chmod(folder.c_str(), 0700);
    const auto lock_file = folder / "instance.lock";
    // Close-on-exec matters because a child program inheriting the descriptor would keep the lock
    // held after this process ends. A symbolic link in the lock file's place makes the open fail.
    const int descriptor =
        ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        return failed("open the lock of its data folder", errno);
    }
    const auto name = socket_name(folder);
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since closing may overwrite errno.
        const int error = errno;
        ::close(descriptor);
        // Only this error means another holder; others are reported as failures of the lock
        // itself.
        if (error != EWOULDBLOCK) {
            return failed("lock its data folder", error);
        }
        if (ask_to_raise(name)) {
            return Claim{nullptr, 0, "Orvella is already running; its window was brought forward."};
        }
        return Claim{nullptr, 1,
                     "Orvella is already running with the data folder " + folder.string() +
                         ", but did not answer. Only one copy can use a data folder at a time: "
                         "close the other copy, or end it if it no longer responds."};
    }
    auto server = listen(name, std::move(raise));
    // Without the socket a later launch cannot raise this window, but the lock still keeps it out.
    return Claim{std::make_unique<InstanceLock>(descriptor, std::move(server)), 0, {}};
}

void raise_windows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Hidden windows are skipped, so raising never shows one the application keeps out of
        // sight.
        if (window->isVisible()) {
            // Only a minimised window is restored, to the size and state it had: a maximised or
            // full-screen one stays so, a normal one keeps its place.
            if (window->isMinimized()) {
                // Clears one bit only: minimised with maximised becomes maximised, minimised alone
                // becomes normal.
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            }
            window->raise();
            window->activateWindow();
        }
    }
}

}  // namespace orvella::app::instance
