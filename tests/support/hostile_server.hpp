// A server on a free loopback port that answers every request with one hostile reply: a body far
// past any endpoint's bound, its length announced or not, or an event stream whose first line
// never ends. The bytes are made as they are sent, so only a reader that keeps them holds them,
// and the server counts how many of one reply it sent before its reader hung up.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace orvella::testing::support {

class HostileServer {
  public:
    enum class Reply : std::uint8_t {
        // A 200 whose Content-Length announces every byte.
        AnnouncedBody,
        // A 200 sent in chunks, its length never told.
        UnannouncedBody,
        // An event stream of one "data:" line that never ends.
        EndlessEventLine,
    };

    HostileServer(Reply reply, std::uint64_t bytes);
    ~HostileServer();
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string origin() const;
    // The most body bytes of one reply written to its reader so far.
    std::uint64_t most_sent_in_one_reply() const { return most_sent_->load(); }
    // The requests answered so far.
    std::uint64_t replies() const { return replies_->load(); }

  private:
    std::shared_ptr<std::atomic<std::uint64_t>> most_sent_;
    std::shared_ptr<std::atomic<std::uint64_t>> replies_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace orvella::testing::support
