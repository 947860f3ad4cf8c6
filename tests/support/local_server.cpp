/*
 * Wraps a `DevServer` whose codes file and backup live in a temporary folder and whose clock runs
 * ahead of the system clock by `offset_`. The port found at construction is kept, so `base_url`
 * stays the same across stop() and resume().
 */
#include "tests/support/local_server.hpp"

#include <stdexcept>

#include "server/codes.hpp"

namespace orvella::testing::support {

namespace {

std::filesystem::path codes_file(const TemporaryFolder& folder) {
    return folder.path() / "codes.txt";
}

}  // namespace

LocalServer::LocalServer(devserver::Policy policy)
    : folder_("orvella-server"), offset_(std::make_shared<std::atomic<std::int64_t>>(0)) {
    devserver::ServerOptions options;
    options.codes_file = codes_file(folder_);
    options.policy = policy;
    // The clock holds its own reference to the offset and reads it at each call, so advance()
    // takes effect without a restart.
    options.clock = [offset = offset_] {
        return std::chrono::system_clock::now() + std::chrono::seconds(offset->load());
    };
    server_ = std::make_unique<devserver::DevServer>(std::move(options));
    const auto port = server_->start(0);
    if (!port) {
        throw std::runtime_error("the local server found no loopback port");
    }
    port_ = *port;
}

LocalServer::~LocalServer() {
    server_->stop();
}

void LocalServer::stop() {
    server_->stop();
}

void LocalServer::resume() {
    // start() gives an optional, and an empty one is unequal to any port, so a failed start and a
    // different port both throw.
    if (server_->start(port_) != port_) {
        throw std::runtime_error("the local server could not listen on its port again");
    }
}

void LocalServer::back_up() {
    // The name is fixed, so restore_backup() finds the copy without being told where it is.
    server_->back_up(folder_.path() / "backup.sqlite3");
}

void LocalServer::restore_backup() {
    server_->restore(folder_.path() / "backup.sqlite3");
}

std::string LocalServer::base_url() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

temporal::time::Instant LocalServer::now() const {
    // Uses the same offset as the server's clock, so the two agree after advance().
    return temporal::time::Instant::from(std::chrono::system_clock::now() +
                                         std::chrono::seconds(offset_->load()));
}

std::string LocalServer::code(std::string_view purpose, const std::string& email) const {
    auto found = devserver::last_recorded_code(codes_file(folder_), purpose, email);
    if (!found) {
        throw std::runtime_error("no " + std::string(purpose) + " code for " + email);
    }
    return std::move(*found);
}

}  // namespace orvella::testing::support
