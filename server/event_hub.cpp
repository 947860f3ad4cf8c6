/*
 * Tracks open event streams in one list and wakes the threads that wait on them. open adds a
 * stream, its connection's thread then loops in wait, and close removes it; in between, the poke
 * and end calls only set fields on it and notify. One mutex guards the list and the streams'
 * changing fields, and one condition variable serves them all.
 */
#include "server/event_hub.hpp"

#include <algorithm>

namespace orvella::devserver {

std::shared_ptr<EventHub::Stream> EventHub::open(const std::string& user_id,
                                                 const std::string& client_id,
                                                 const std::string& token) {
    auto stream = std::make_shared<Stream>(Stream{user_id, client_id, token, 0, false});
    {
        const std::lock_guard lock(mutex_);
        std::size_t live = 0;
        std::size_t of_account = 0;
        std::shared_ptr<Stream> oldest;
        for (const auto& open : streams_) {
            if (open->client_id == client_id && !open->ended) {
                // New streams are appended, so the first live match is the client's oldest. Ended
                // streams are skipped: with four live, a fifth ends the first, and a sixth ends
                // the second even if the first is not yet closed.
                oldest = oldest ? oldest : open;
                ++live;
            }
            of_account += open->user_id == user_id && !open->ended ? 1 : 0;
        }
        // Tested before the other limits, so a client at its own cap can reconnect even when the
        // account or server is full.
        if (live >= streams_per_client) {
            oldest->ended = true;
        } else if (of_account >= streams_per_account_ || streams_.size() >= most_streams) {
            return nullptr;
        }
        // A stream opened after stop starts out ended, so its first wait returns End.
        stream->ended = stopped_;
        streams_.push_back(stream);
    }
    changed_.notify_all();
    return stream;
}

void EventHub::close(const std::shared_ptr<Stream>& stream) {
    const std::lock_guard lock(mutex_);
    streams_.remove(stream);
}

EventHub::Wake EventHub::wait(Stream& stream, std::chrono::milliseconds interval) {
    std::unique_lock lock(mutex_);
    // The predicate is checked before sleeping, so a poke that came between two waits is not lost.
    // An ended stream reports End even if pokes are pending.
    const bool woken =
        changed_.wait_for(lock, interval, [&] { return stream.ended || stream.pokes > 0; });
    if (stream.ended) {
        return Wake::End;
    }
    if (!woken) {
        return Wake::Keepalive;
    }
    // Pokes that arrived together are one: the device fetches everything anyway.
    stream.pokes = 0;
    return Wake::Poke;
}

void EventHub::poke_account(const std::string& user_id,
                            const std::optional<std::string>& except_client) {
    {
        const std::lock_guard lock(mutex_);
        for (const auto& stream : streams_) {
            // An empty except_client equals no client id, so every stream of the account is poked.
            if (stream->user_id == user_id && stream->client_id != except_client) {
                ++stream->pokes;
            }
        }
    }
    // Waiters share the condition variable, so waking just one could pick a stream that has
    // nothing to report.
    changed_.notify_all();
}

void EventHub::end_client(const std::string& client_id) {
    {
        const std::lock_guard lock(mutex_);
        for (const auto& stream : streams_) {
            if (stream->client_id == client_id) {
                // Only marked here; the stream stays in the list until its connection calls close.
                stream->ended = true;
            }
        }
    }
    changed_.notify_all();
}

void EventHub::end_token(const std::string& token) {
    {
        const std::lock_guard lock(mutex_);
        for (const auto& stream : streams_) {
            if (stream->token == token) {
                stream->ended = true;
            }
        }
    }
    changed_.notify_all();
}

void EventHub::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        for (const auto& stream : streams_) {
            stream->ended = true;
        }
    }
    changed_.notify_all();
}

void EventHub::resume() {
    const std::lock_guard lock(mutex_);
    stopped_ = false;
}

std::size_t EventHub::open_streams() const {
    const std::lock_guard lock(mutex_);
    return streams_.size();
}

}  // namespace orvella::devserver
