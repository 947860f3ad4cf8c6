/*
 * Holds idle connections in one vector, oldest first, each with its endpoint key and the time it
 * was kept. take sweeps out stale entries and then moves the newest match to the caller, while
 * keep appends a reusable one. The timer starts when a connection is kept and stops at a sweep
 * that leaves nothing.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/connection_pool.hpp"

#include <algorithm>
#include <utility>

namespace orvella::capabilities::network {

ConnectionPool::ConnectionPool(PoolSettings settings) : settings_(settings) {
    // With the default 30 s lifetime the sweep runs every 7.5 s, so an idle connection goes after
    // roughly 30 to 37.5 s. The 1 ms floor avoids a zero interval, which would fire on every event
    // loop pass.
    sweep_timer_.setInterval(std::max(settings_.idle_lifetime / 4, std::chrono::milliseconds(1)));
    QObject::connect(&sweep_timer_, &QTimer::timeout, [this] { sweep(); });
}

ConnectionPool::~ConnectionPool() = default;

std::shared_ptr<Connection> ConnectionPool::take(const Endpoint& endpoint) {
    sweep();
    const auto key = endpoint.key();
    for (auto kept = kept_.rbegin(); kept != kept_.rend(); ++kept) {
        if (kept->key == key) {
            auto connection = std::move(kept->connection);
            // A reverse iterator's base is one past its element, so the next one's base is the
            // element itself.
            kept_.erase(std::next(kept).base());
            return connection;
        }
    }
    return nullptr;
}

void ConnectionPool::keep(std::shared_ptr<Connection> connection) {
    if (!connection || !connection->reusable()) {
        return;
    }
    auto key = connection->endpoint().key();
    const auto same = std::count_if(kept_.begin(), kept_.end(),
                                    [&](const Kept& kept) { return kept.key == key; });
    if (static_cast<std::size_t>(same) >= settings_.per_endpoint) {
        // The oldest of its endpoint makes room.
        kept_.erase(std::find_if(kept_.begin(), kept_.end(),
                                 [&](const Kept& kept) { return kept.key == key; }));
    }
    kept_.push_back({std::move(key), std::move(connection), std::chrono::steady_clock::now()});
    if (!sweep_timer_.isActive()) {
        sweep_timer_.start();
    }
}

void ConnectionPool::sweep() {
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(kept_, [&](const Kept& kept) {
        return !kept.connection->reusable() || now - kept.since >= settings_.idle_lifetime;
    });
    if (kept_.empty()) {
        sweep_timer_.stop();
    }
}

}  // namespace orvella::capabilities::network
