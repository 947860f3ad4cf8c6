// The local development server: the server API on a loopback port, kept in SQLite, with the
// clients' event streams. Requests are handled one at a time under one lock, each in one
// transaction; event streams wait outside it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "server/clock.hpp"
#include "server/policy.hpp"

namespace orvella::devserver {

struct ServerOptions {
    // A file, created when missing, or ":memory:".
    std::string database = ":memory:";
    std::optional<std::filesystem::path> codes_file;
    Policy policy;
    Clock clock = system_clock();
};

class DevServer {
  public:
    explicit DevServer(ServerOptions options);
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;
    ~DevServer();

    // Listens on 127.0.0.1 at `port` (0: any free port) on a thread of its own; returns the port,
    // or nothing when it cannot be bound. After stop() it may listen again, its store kept, as a
    // server restarted on the same data.
    std::optional<int> start(int port);
    // Blocks until stop().
    void wait();
    // Ends every event stream, then stops listening. Safe to call twice.
    void stop();

    std::size_t open_streams() const;

    // Writes a copy of everything stored to `file`, and puts such a copy back in place of what
    // is stored: a server restored from a backup.
    void back_up(const std::filesystem::path& file);
    void restore(const std::filesystem::path& file);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace orvella::devserver
