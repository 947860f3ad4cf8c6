// Everything a hostile client did at once: hundreds of connections that send a byte now and then,
// one account holding as many event streams as it can, and a body of hundreds of megabytes in
// chunks. The health probe answers promptly throughout.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "server/event_hub.hpp"
#include "server/tests/harness.hpp"
#include "server/tests/other_process.hpp"
#include "server/tests/raw_client.hpp"

namespace orvella::devserver::testing {
namespace hostile_load {
namespace {

using namespace std::chrono_literals;

int connect_to(int port) {
    const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(connection);
        return -1;
    }
    return connection;
}

bool send_all(int connection, const std::string& bytes) {
    return ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
}

// Connections that each send a request's head a byte a second, for ever.
void send_slowly(int port, std::size_t count, const OtherProcess::Say& say) {
    std::vector<int> connections;
    for (std::size_t i = 0; i < count; ++i) {
        const int connection = connect_to(port);
        if (connection >= 0) {
            send_all(connection, "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
            connections.push_back(connection);
        }
    }
    say(std::to_string(connections.size()));
    for (;;) {
        for (const int connection : connections) {
            ::send(connection, "a", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        std::this_thread::sleep_for(1s);
    }
}

// A body of 200 MiB in chunks of a mebibyte, about ten a second; reports the status of the
// answer once one comes.
void send_huge_chunked_body(int port, const OtherProcess::Say& say) {
    const int connection = connect_to(port);
    send_all(connection,
             "POST /v2/workspace/versions HTTP/1.1\r\nHost: 127.0.0.1\r\n"
             "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
    const std::string chunk = "100000\r\n" + std::string(1 << 20, ' ') + "\r\n";
    for (int sent = 0; sent < 200 && send_all(connection, chunk); ++sent) {
        std::this_thread::sleep_for(100ms);
        char answer[16] = {};
        if (::recv(connection, answer, sizeof answer - 1, MSG_DONTWAIT) > 0) {
            say(std::string(answer).substr(9, 3));
            return;
        }
    }
    timeval patience{30, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    char answer[16] = {};
    say(::recv(connection, answer, sizeof answer - 1, 0) > 0 ? std::string(answer).substr(9, 3)
                                                             : "none");
}

TEST(HostileLoad, HealthAnswersPromptlyThroughSlowConnectionsStreamsAndAHugeChunkedBody) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a forked child of a threaded process cannot run under the thread sanitizer";
#endif
    Policy policy;
    Harness harness(policy);
    const auto account = harness.sign_up("ada@example.com");
    std::vector<Device> clients{account.device};
    while (clients.size() < 8) {
        clients.push_back(harness.add_device("ada@example.com", account.identity.to_recipient()));
    }

    OtherProcess slow([&](const OtherProcess::Say& say) { send_slowly(harness.port(), 300, say); });
    ASSERT_EQ(slow.next_line(30s * slowdown), "300");
    // Sixteen streams for each of the account's eight clients, one after another.
    std::vector<std::unique_ptr<RawConnection>> streams;
    std::size_t refused = 0;
    for (const auto& client : clients) {
        for (int i = 0; i < 16; ++i) {
            streams.push_back(std::make_unique<RawConnection>(harness.port()));
            streams.back()->send(events_request(client.token.token));
            const auto status = status_of(streams.back()->receive_until("\r\n\r\n"));
            ASSERT_TRUE(status == "200" || status == "429") << status;
            refused += status == "429" ? 1 : 0;
        }
    }
    // Each client keeps its newest four; the account holds sixteen, so the last four clients
    // are refused every one.
    EXPECT_EQ(refused, 64u);
    EXPECT_TRUE(eventually([&] { return harness.server().open_streams() <= 16; }));

    // The body takes seconds to reach the cap: it is under way while the probe is watched.
    OtherProcess huge(
        [&](const OtherProcess::Say& say) { send_huge_chunked_body(harness.port(), say); });
    HealthWatch health(harness);
    health.expect_prompt();
    EXPECT_EQ(huge.next_line(60s * slowdown), "413");
}

}  // namespace
}  // namespace hostile_load
}  // namespace orvella::devserver::testing
