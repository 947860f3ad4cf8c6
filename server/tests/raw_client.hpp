// What a client the core would never be does to the server: raw bytes on a loopback connection,
// and a watch on the health probe while it goes on.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "server/tests/harness.hpp"

namespace orvella::devserver::testing {

// An unoptimised or sanitized server answers several times slower: there only a stall, not the
// build's own cost, stands out against a bound.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
constexpr int slowdown = 1;
#else
constexpr int slowdown = 10;
#endif

// A raw loopback connection, for what the core's transport would never send.
class RawConnection {
  public:
    // `patience`: how long a receive waits for the next bytes.
    explicit RawConnection(int port, std::chrono::seconds patience = std::chrono::seconds(5));
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    ~RawConnection();

    bool connected() const { return connected_; }
    void send(const std::string& bytes);
    // Sends without failing the test when the server has closed the connection; whether all went.
    bool try_send(const std::string& bytes);
    // What arrives until `marker` is among it, the peer closes, or the patience runs out.
    std::string receive_until(const std::string& marker);
    // True once the chunked reply has ended.
    bool reply_ended();
    // True while the peer has neither answered nor closed.
    bool held() const;
    // True once the peer has closed the connection (after what it sent is read).
    bool closed();

  private:
    int socket_;
    bool connected_ = false;
    std::string received_;
};

std::string events_request(const std::string& token);
// The request as the core would send it, in raw bytes, closing the connection after it.
std::string raw_of(const HttpRequest& request);
// The status line's code of a raw reply ("413"), or "" for none.
std::string status_of(const std::string& reply);
std::string post(const std::string& path, const std::string& type, const std::string& body);

// Asks for the health probe over and over on a thread of its own and keeps how long each took.
class HealthWatch {
  public:
    explicit HealthWatch(const Harness& harness);
    HealthWatch(const HealthWatch&) = delete;
    HealthWatch& operator=(const HealthWatch&) = delete;
    ~HealthWatch();

    void stop();
    // One answer may wait on the scheduler of a loaded machine or a sanitizer's bookkeeping; a
    // stall (the server's lock held by a parse or a listing) holds up the answer that meets it for
    // as long as it lasts. So nearly every answer comes within 100 ms and none takes a second.
    // Over a short watch the 95th percentile would be the slowest answer itself, so the watch
    // goes on until there are enough answers for one in twenty to be late.
    void expect_prompt();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace orvella::devserver::testing
