/*
 * Serves the HTTP library's reads and writes on one socket, with reads going through a single
 * buffer. For a request that is read whole, the server calls await_request, start_request,
 * end_head and end_request in that order; the last three set the state that read and ready
 * consult. Failures surface as false or -1, and the timed_out and head_too_large flags tell those
 * two causes from the rest.
 */
#include "server/http/connection_stream.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace orvella::devserver::http {

namespace {

void address_of(const sockaddr_in& address, std::string& ip, int& port) {
    std::array<char, INET_ADDRSTRLEN> text{};
    ::inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
    ip = text.data();
    port = ntohs(address.sin_port);
}

}  // namespace

ConnectionStream::ConnectionStream(int socket, std::chrono::milliseconds silence)
    : socket_(socket), silence_(silence) {}

bool ConnectionStream::await_request(const std::function<bool()>& stopping) {
    const auto until = Clock::now() + silence_;
    // The last receive may have left bytes of the next request in the buffer, which poll would not
    // report.
    while (begin_ == end_) {
        if (stopping() || Clock::now() >= until) {
            return false;
        }
        pollfd watched{socket_, POLLIN, 0};
        // Waits in slices of 100 ms so that stopping is looked at again soon.
        const auto polled = ::poll(&watched, 1, 100);
        if (polled < 0 && errno != EINTR) {
            return false;
        }
        if (polled > 0) {
            return true;
        }
    }
    return true;
}

void ConnectionStream::start_request(Clock::time_point deadline, std::size_t most_head_bytes) {
    reading_request_ = true;
    deadline_ = deadline;
    in_head_ = true;
    head_left_ = most_head_bytes;
    // The flags describe one request and start clear. begin_ and end_ are left alone, as the
    // buffer may already hold this request's first bytes.
    timed_out_ = false;
    head_too_large_ = false;
    answered_ = false;
}

void ConnectionStream::end_head() {
    in_head_ = false;
}

void ConnectionStream::end_request() {
    reading_request_ = false;
    in_head_ = false;
}

bool ConnectionStream::ready(short events, bool reading) const {
    auto until = Clock::now() + silence_;
    // The silence starts afresh at each wait, the deadline does not. With 5 s of silence and 3 s
    // to the deadline, the deadline ends the wait and sets timed_out_; with 20 s to go, silence
    // ends it and the flag stays as it was.
    const bool deadline_first = reading && reading_request_ && deadline_ <= until;
    if (deadline_first) {
        until = deadline_;
    }
    for (;;) {
        // Rounded up, so 0.4 ms left becomes a 1 ms wait instead of giving up early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) {
            timed_out_ = timed_out_ || deadline_first;
            return false;
        }
        pollfd watched{socket_, events, 0};
        const auto polled = ::poll(&watched, 1, static_cast<int>(left.count()));
        if (polled > 0) {
            return true;
        }
        if (polled < 0 && errno != EINTR) {
            return false;
        }
    }
}

bool ConnectionStream::fill() {
    if (!ready(POLLIN, true)) {
        return false;
    }
    const auto count = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
    if (count <= 0) {
        return false;
    }
    begin_ = 0;
    end_ = static_cast<std::size_t>(count);
    return true;
}

bool ConnectionStream::is_readable() const {
    return begin_ != end_ || ready(POLLIN, true);
}

bool ConnectionStream::is_writable() const {
    return ready(POLLOUT, false);
}

ssize_t ConnectionStream::read(char* into, std::size_t size) {
    // Looked at only when more is asked for, so a head of exactly the limit passes if end_head()
    // comes before the next read.
    if (in_head_ && head_left_ == 0) {
        head_too_large_ = true;
        return -1;
    }
    if (begin_ == end_ && !fill()) {
        return -1;
    }
    auto count = std::min(size, end_ - begin_);
    if (in_head_) {
        count = std::min(count, head_left_);
        head_left_ -= count;
    }
    std::memcpy(into, buffer_.data() + begin_, count);
    begin_ += count;
    return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::write(const char* bytes, std::size_t size) {
    if (!is_writable()) {
        return -1;
    }
    // MSG_NOSIGNAL turns a closed peer into an error return rather than a SIGPIPE, which by
    // default ends the process.
    const auto count = ::send(socket_, bytes, size, MSG_NOSIGNAL);
    answered_ = answered_ || count > 0;
    return count;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    address_of(address, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    address_of(address, ip, port);
}

}  // namespace orvella::devserver::http
