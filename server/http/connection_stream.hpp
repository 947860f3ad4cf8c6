// One connection's bytes as the HTTP library reads and writes them, with the limits the library
// lacks: its read timeout applies to each read, so a peer sending a byte now and then could hold a
// connection for ever. Here a request must arrive whole (head and body) before its deadline, and
// its head within a size; silence between requests, or in one, ends the connection as before.
#pragma once

#include <httplib.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace orvella::devserver::http {

class ConnectionStream final : public httplib::Stream {
  public:
    using Clock = std::chrono::steady_clock;

    ConnectionStream(int socket, std::chrono::milliseconds silence);

    // Waits for the first byte of the next request for up to the silence, looking at `stopping`
    // now and then; false when none comes, the peer closed, or the server stops.
    bool await_request(const std::function<bool()>& stopping);
    // A request starts: it must arrive by `deadline`, and at most `most_head_bytes` may be read
    // until end_head().
    void start_request(Clock::time_point deadline, std::size_t most_head_bytes);
    // The head has been read; the body's reader counts its own bytes.
    void end_head();
    // The request has been read whole: its deadline no longer applies.
    void end_request();

    bool timed_out() const { return timed_out_; }
    bool head_too_large() const { return head_too_large_; }
    // Whether anything was written since the request started.
    bool answered() const { return answered_; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* into, std::size_t size) override;
    ssize_t write(const char* bytes, std::size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    int socket() const override { return socket_; }

  private:
    // Waits for `events` until the silence or the request's deadline, whichever is first.
    bool ready(short events, bool reading) const;
    bool fill();

    const int socket_;
    const std::chrono::milliseconds silence_;
    std::array<char, 16384> buffer_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool reading_request_ = false;
    Clock::time_point deadline_{};
    std::size_t head_left_ = 0;
    bool in_head_ = false;
    mutable bool timed_out_ = false;
    bool head_too_large_ = false;
    bool answered_ = false;
};

}  // namespace orvella::devserver::http
