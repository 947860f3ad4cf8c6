// The local development server in the test process: a free loopback port, an in-memory store,
// e-mail codes in a temporary file, and a clock the test moves forward instead of waiting.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lib/temporal/time.hpp"
#include "server/dev_server.hpp"
#include "tests/support/temporary_folder.hpp"

namespace orvella::testing::support {

class LocalServer {
  public:
    explicit LocalServer(devserver::Policy policy = {});
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // "http://127.0.0.1:<port>", what a device is launched with.
    std::string base_url() const;
    temporal::time::Instant now() const;
    void advance(std::chrono::seconds by) { *offset_ += by.count(); }

    // The last code sent for the purpose ("sign-in", "recover", "rotate", "delete") and address;
    // throws when there is none.
    std::string code(std::string_view purpose, const std::string& email) const;

    // Stops listening and ends every event stream, as a server that went down; until resume(),
    // every request of a device fails to connect.
    void stop();
    // Listens again on the same port with everything the server stored before it stopped.
    void resume();

    // Keeps a copy of everything the server stores now, and puts it back in place of what it
    // stores then: a server restored from a backup, with every later push lost.
    void back_up();
    void restore_backup();

    devserver::DevServer& server() { return *server_; }

  private:
    TemporaryFolder folder_;
    std::shared_ptr<std::atomic<std::int64_t>> offset_;
    std::unique_ptr<devserver::DevServer> server_;
    int port_ = 0;
};

}  // namespace orvella::testing::support
