// The open event streams of the clients. A change pokes every stream of the account except the
// one of the client that made it; a stream with nothing to say sends a keepalive comment so the
// device's idle time-out never fires. Each stream holds a connection, so a client keeps a few at
// most (a new one ends its oldest: a device that reconnects has given up on it), an account a few
// more, and the server a bounded number in all.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace orvella::devserver {

class EventHub {
  public:
    struct Stream {
        std::string user_id;
        std::string client_id;
        // The token it was opened with, so that logging out with it ends the stream.
        std::string token;
        std::uint64_t pokes = 0;
        bool ended = false;
    };

    enum class Wake { Poke, Keepalive, End };

    static constexpr std::size_t streams_per_client = 4;
    static constexpr std::size_t most_streams = 128;

    explicit EventHub(std::size_t streams_per_account)
        : streams_per_account_(streams_per_account) {}

    // Nothing when the account already holds its streams, or the server `most_streams`; a client
    // at its own cap gives up its oldest instead.
    std::shared_ptr<Stream> open(const std::string& user_id, const std::string& client_id,
                                 const std::string& token);
    void close(const std::shared_ptr<Stream>& stream);

    // Blocks until the stream is poked, the interval passes, or the hub stops.
    Wake wait(Stream& stream, std::chrono::milliseconds interval);

    // `except_client`: the client whose own request made the change.
    void poke_account(const std::string& user_id, const std::optional<std::string>& except_client);
    // Ends the client's streams (it was revoked or logged out).
    void end_client(const std::string& client_id);
    // Ends the streams opened with the token (it was withdrawn by logging out).
    void end_token(const std::string& token);
    // Ends every stream, for shutdown.
    void stop();
    // Takes streams again after a stop, when the server listens again.
    void resume();

    std::size_t open_streams() const;

  private:
    const std::size_t streams_per_account_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::list<std::shared_ptr<Stream>> streams_;
    bool stopped_ = false;
};

// The bytes of one event of the stream, each ended by a blank line written as two line feeds
// (the device cuts its chunks there).
inline constexpr std::string_view poke_event = "event: poke\ndata: {}\n\n";
inline constexpr std::string_view keepalive_comment = ": keepalive\n\n";

}  // namespace orvella::devserver
