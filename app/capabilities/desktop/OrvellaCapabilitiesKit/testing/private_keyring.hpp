// Restarts (or locks) the private keyring that tests/support/private_desktop_session.sh started,
// as a desktop restarts its Secret Service: the daemon ends, and a new one offers the service on
// the same bus over the same keyring files, unlocked with the same password. The new daemon is this
// process's child, ended and reaped when the process exits; ORVELLA_TEST_KEYRING_PID names it from
// then on.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace orvella::capabilities::testing {

namespace private_keyring_detail {

// Whether a process owns the Secret Service's name on the session bus.
inline bool secret_service_offered() {
    return std::system(
               "dbus-send --session --print-reply --dest=org.freedesktop.DBus / "
               "org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets "
               "2>/dev/null | grep -q 'boolean true'") == 0;
}

// Whether the keyring's default collection is unlocked, as the daemon leaves it once it has read
// the password.
inline bool default_collection_unlocked() {
    return std::system(
               "dbus-send --session --print-reply --dest=org.freedesktop.secrets "
               "/org/freedesktop/secrets/aliases/default "
               "org.freedesktop.DBus.Properties.Get "
               "string:org.freedesktop.Secret.Collection string:Locked 2>/dev/null | "
               "grep -q 'boolean false'") == 0;
}

// Up to twenty seconds for `condition` to hold: on a loaded machine a daemon took over five to
// end or to read its keyring, and a wait that holds returns at once.
template <class Condition>
bool await_condition(Condition condition) {
    for (int tries = 0; tries < 200; ++tries) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

inline bool await_offered(bool offered) {
    return await_condition([offered] { return secret_service_offered() == offered; });
}

// The daemon this process started, if any.
inline pid_t& started_daemon() {
    static pid_t pid = 0;
    return pid;
}

inline void end_started_daemon() {
    if (const pid_t pid = started_daemon(); pid > 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        started_daemon() = 0;
    }
}

}  // namespace private_keyring_detail

// Ends the running keyring daemon; false when there is none to end or it stays.
inline bool stop_private_keyring() {
    namespace detail = private_keyring_detail;
    const char* running = std::getenv("ORVELLA_TEST_KEYRING_PID");
    if (running == nullptr) {
        return false;
    }
    const auto pid = static_cast<pid_t>(std::atoi(running));
    if (pid == detail::started_daemon()) {
        detail::end_started_daemon();
    } else {
        ::kill(pid, SIGTERM);
    }
    return detail::await_offered(false);
}

// Starts a new keyring daemon, once the earlier one has ended; true once its default collection
// is unlocked.
inline bool start_private_keyring() {
    namespace detail = private_keyring_detail;
    int password[2];
    if (::pipe(password) != 0) {
        return false;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(password[0], STDIN_FILENO);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::close(password[0]);
        ::close(password[1]);
        ::execlp("gnome-keyring-daemon", "gnome-keyring-daemon", "--foreground", "--unlock",
                 "--components=secrets", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(password[0]);
    if (pid < 0) {
        ::close(password[1]);
        return false;
    }
    constexpr char text[] = "orvella-test";
    const bool written = ::write(password[1], text, sizeof text - 1) == sizeof text - 1;
    ::close(password[1]);
    static const bool ends_at_exit = std::atexit(detail::end_started_daemon) == 0;
    detail::started_daemon() = pid;
    ::setenv("ORVELLA_TEST_KEYRING_PID", std::to_string(pid).c_str(), 1);
    return written && ends_at_exit && detail::await_offered(true) &&
           detail::await_condition(detail::default_collection_unlocked);
}

// Locks the keyring's default collection, as a daemon started again without the password has it.
inline bool lock_private_keyring() {
    namespace detail = private_keyring_detail;
    return std::system(
               "dbus-send --session --print-reply --dest=org.freedesktop.secrets "
               "/org/freedesktop/secrets org.freedesktop.Secret.Service.Lock "
               "array:objpath:/org/freedesktop/secrets/aliases/default "
               ">/dev/null 2>&1") == 0 &&
           !detail::default_collection_unlocked();
}

inline bool restart_private_keyring() {
    return stop_private_keyring() && start_private_keyring();
}

}  // namespace orvella::capabilities::testing
