// The connections kept open between exchanges, a few per endpoint, so that many small requests
// to one server pay for one TCP and TLS handshake. A kept connection is closed after a while
// unused, and dropped as soon as it is found closed. Main thread only.
#pragma once

#include <QTimer>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/connection.hpp"

namespace orvella::capabilities::network {

struct PoolSettings {
    std::chrono::milliseconds idle_lifetime = std::chrono::seconds(30);
    std::size_t per_endpoint = 6;
};

class ConnectionPool {
  public:
    explicit ConnectionPool(PoolSettings settings = {});
    ~ConnectionPool();
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    // A kept connection to `endpoint`, the most recently used first; none if there is none.
    std::shared_ptr<Connection> take(const Endpoint& endpoint);
    // Keeps a connection whose exchange ended, if it is fit for another; closes it otherwise.
    void keep(std::shared_ptr<Connection> connection);
    std::size_t kept() const { return kept_.size(); }

  private:
    struct Kept {
        std::string key;
        std::shared_ptr<Connection> connection;
        std::chrono::steady_clock::time_point since;
    };
    void sweep();

    PoolSettings settings_;
    std::vector<Kept> kept_;
    QTimer sweep_timer_;
};

}  // namespace orvella::capabilities::network
