// orvella-devserver: the server API for local runs and integration tests.
#include <pthread.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "server/data_files.hpp"
#include "server/dev_server.hpp"
#include "server/options.hpp"
#include "server/store/database.hpp"

namespace {

std::optional<std::filesystem::path> data_home() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg);
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share";
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace orvella::devserver;
    const auto line = parse_command_line({argv + 1, argv + argc}, data_home());
    if (!line) {
        std::cerr << "orvella-devserver: " << line.error() << '\n' << usage;
        return 2;
    }
    if (line->help) {
        std::cout << usage;
        return 0;
    }
    if (const auto failure = secure_data_files(line->server)) {
        std::cerr << "orvella-devserver: " << *failure << '\n';
        return 1;
    }

    // A device that hangs up must not end the server; the failed write ends its stream.
    std::signal(SIGPIPE, SIG_IGN);
    // The signals are taken by sigwait below, never by a worker thread.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        DevServer server(line->server);
        const auto port = server.start(line->port);
        if (!port) {
            std::cerr << "orvella-devserver: cannot listen on 127.0.0.1:" << line->port << '\n';
            return 1;
        }
        std::cout << "orvella-devserver listening on 127.0.0.1:" << *port << std::endl;
        int received = 0;
        sigwait(&signals, &received);
        server.stop();
    } catch (const store::StoreFailure& failure) {
        std::cerr << "orvella-devserver: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
