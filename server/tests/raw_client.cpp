#include "server/tests/raw_client.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

namespace orvella::devserver::testing {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

RawConnection::RawConnection(int port, std::chrono::seconds patience)
    : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    timeval timeout{static_cast<time_t>(patience.count()), 0};
    ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

RawConnection::~RawConnection() {
    ::close(socket_);
}

void RawConnection::send(const std::string& bytes) {
    ASSERT_EQ(::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
}

bool RawConnection::try_send(const std::string& bytes) {
    return ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
}

std::string RawConnection::receive_until(const std::string& marker) {
    while (received_.find(marker) == std::string::npos) {
        char buffer[4096];
        const auto count = ::recv(socket_, buffer, sizeof buffer, 0);
        if (count <= 0) {
            break;
        }
        received_.append(buffer, static_cast<std::size_t>(count));
    }
    return received_;
}

bool RawConnection::reply_ended() {
    return receive_until("\r\n0\r\n\r\n").ends_with("\r\n0\r\n\r\n");
}

bool RawConnection::held() const {
    char byte = 0;
    return ::recv(socket_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 &&
           (errno == EAGAIN || errno == EWOULDBLOCK);
}

bool RawConnection::closed() {
    for (;;) {
        char buffer[4096];
        const auto count = ::recv(socket_, buffer, sizeof buffer, 0);
        if (count == 0 || (count < 0 && errno == ECONNRESET)) {
            return true;
        }
        if (count < 0) {
            return false;
        }
        received_.append(buffer, static_cast<std::size_t>(count));
    }
}

std::string events_request(const std::string& token) {
    return "GET /v2/client/events HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n"
           "Authorization: Bearer " +
           token + "\r\n\r\n";
}

std::string raw_of(const HttpRequest& request) {
    const auto path = request.url.substr(request.url.find('/', std::string_view("http://").size()));
    std::string raw = request.method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const auto& header : request.headers) {
        raw += header.name + ": " + header.value + "\r\n";
    }
    if (!request.body.empty()) {
        raw += "Content-Length: " + std::to_string(request.body.size()) + "\r\n";
    }
    raw += "Connection: close\r\n\r\n";
    raw.append(request.body.begin(), request.body.end());
    return raw;
}

std::string status_of(const std::string& reply) {
    return reply.starts_with("HTTP/1.1 ") && reply.size() >= 12 ? reply.substr(9, 3) : "";
}

std::string post(const std::string& path, const std::string& type, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
           "Content-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

struct HealthWatch::State {
    static constexpr std::size_t enough_answers = 40;

    std::atomic<bool> stopping{false};
    // Written by the watching thread only, read once it has ended.
    std::vector<Clock::duration> took;
    std::atomic<std::size_t> answered{0};
    std::atomic<int> failures{0};
    std::thread thread;
};

HealthWatch::HealthWatch(const Harness& harness) : state_(std::make_unique<State>()) {
    state_->thread = std::thread([state = state_.get(), &harness] {
        while (!state->stopping) {
            const auto start = Clock::now();
            const bool healthy = static_cast<bool>(
                harness.empty(harness.request(effects::http::command::Method::Get,
                                              {effects::http::endpoint::Endpoint::Health{}})));
            state->took.push_back(Clock::now() - start);
            state->failures += healthy ? 0 : 1;
            ++state->answered;
            std::this_thread::sleep_for(5ms);
        }
    });
}

HealthWatch::~HealthWatch() {
    stop();
}

void HealthWatch::stop() {
    state_->stopping = true;
    if (state_->thread.joinable()) {
        state_->thread.join();
    }
}

void HealthWatch::expect_prompt() {
    auto& state = *state_;
    EXPECT_TRUE(eventually([&state] { return state.answered >= State::enough_answers; }))
        << state.answered;
    stop();
    ASSERT_FALSE(state.took.empty());
    EXPECT_EQ(state.failures.load(), 0);
    std::sort(state.took.begin(), state.took.end());
    const auto in_ms = [](Clock::duration took) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
    };
    const auto nearly_all = state.took[state.took.size() * 95 / 100];
    EXPECT_LT(nearly_all, Clock::duration(100ms) * slowdown) << in_ms(nearly_all) << " ms";
    EXPECT_LT(state.took.back(), Clock::duration(1s) * slowdown)
        << in_ms(state.took.back()) << " ms";
}

}  // namespace orvella::devserver::testing
