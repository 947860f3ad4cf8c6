// The HTTP executor against a server on a loopback port: every reply is `ok` whatever its status,
// redirects are followed without leaking the authorization header to another origin, and silence
// beyond the idle timeout is a timeout.
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/http/http_executor.hpp"

#include <gtest/gtest.h>

#include <QNetworkProxyFactory>
#include <QTcpServer>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/system_proxy.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/loopback_server.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/resident_memory.hpp"
#include "lib/log/record_capture.hpp"
#include "tests/support/sanitized_build.hpp"

namespace orvella::capabilities::http {
namespace {

using effects::http::HttpEffect;
using effects::http::HttpError;
using effects::http::HttpHeader;
using effects::http::HttpRequest;
using effects::http::HttpResult;
using testing::http_response;
using testing::LoopbackServer;
using testing::ReceivedRequest;
using testing::run_until;
using namespace std::chrono_literals;

constexpr qint64 hundred_mb = 100'000'000;

std::size_t small_bound(const HttpRequest&) {
    return 1024;
}

class HttpExecutorTest : public ::testing::Test {
  protected:
    void SetUp() override { testing::ensure_qt_application(); }

    HttpResult send(HttpRequest request, std::chrono::milliseconds limit = 10s) {
        const auto before = resolver.answers.size();
        executor->execute(static_cast<std::uint32_t>(before + 1), HttpEffect{std::move(request)});
        EXPECT_EQ(resolver.answers.size(), before) << "answered inside the dispatch";
        EXPECT_TRUE(run_until([&] { return resolver.answers.size() > before; }, limit));
        return resolver.decoded<HttpResult>(before);
    }

    static const effects::http::HttpResponse& ok(const HttpResult& result) {
        return orvella::get<HttpResult::Ok>(result.value).response;
    }

    static std::string header(const effects::http::HttpResponse& response, std::string name) {
        for (const auto& h : response.headers) {
            if (QByteArray::fromStdString(h.name).toLower().toStdString() == name) {
                return h.value;
            }
        }
        return {};
    }

    void use_idle_timeout(std::chrono::milliseconds idle_timeout) {
        executor = std::make_unique<HttpExecutor>(
            resolver, connections,
            HttpSettings{.transfer = {.idle_timeout = idle_timeout}, .body_bound = small_bound});
    }

    testing::RecordingResolver resolver;
    network::ConnectionPool connections;
    // Generous, so a slow first exchange (under a sanitizer, say) is not taken for silence.
    std::unique_ptr<HttpExecutor> executor = std::make_unique<HttpExecutor>(
        resolver, connections,
        HttpSettings{.transfer = {.idle_timeout = 5s}, .body_bound = small_bound});
};

TEST_F(HttpExecutorTest, EveryStatusIsAnOkReplyWithHeadersAndBody) {
    LoopbackServer server([](const ReceivedRequest& request, QTcpSocket& socket) {
        const int status = std::stoi(request.target.substr(1));
        socket.write(
            http_response(status, status == 204 ? "" : "{\"error\":\"x\"}", "Retry-After: 7\r\n"));
    });
    for (const int status : {200, 204, 404, 409, 429, 500}) {
        const auto result = send({"GET", server.url("/" + std::to_string(status)), {}, {}});
        ASSERT_EQ(result.value.index(), 0u) << status;
        EXPECT_EQ(ok(result).status, status);
        EXPECT_EQ(header(ok(result), "retry-after"), "7");
        EXPECT_EQ(ok(result).body.size(), status == 204 ? 0u : 13u);
    }
}

TEST_F(HttpExecutorTest, SendsMethodHeadersAndBodyAsDescribed) {
    LoopbackServer server([](const ReceivedRequest&, QTcpSocket& socket) {
        socket.write(http_response(200, "null"));
    });
    send({"POST", server.url("/v2/auth"), {{"X-Trace", "a"}, {"x-trace", "b"}}, {'{', '}'}});
    send({"GET", server.url("/empty"), {}, {}});
    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(server.requests[0].method, "POST");
    EXPECT_EQ(server.requests[0].header("x-trace"), "a,b");
    EXPECT_EQ(server.requests[0].body, "{}");
    EXPECT_EQ(server.requests[1].method, "GET");
    EXPECT_FALSE(server.requests[1].has_header("content-length") &&
                 server.requests[1].header("content-length") != "0");
}

TEST_F(HttpExecutorTest, AMethodOrHeaderThatWouldFrameAnotherIsRefusedUnsent) {
    LoopbackServer server([](const ReceivedRequest&, QTcpSocket& socket) {
        socket.write(http_response(200, "null"));
    });
    const std::vector<HttpRequest> refused = {
        {"GET", server.url("/"), {{"X-Trace", "a\r\nX-Injected: 1"}}, {}},
        {"GET", server.url("/"), {{"X-Trace", "a\nb"}}, {}},
        {"GET", server.url("/"), {{"X-Trace", std::string("a\0b", 3)}}, {}},
        {"GET", server.url("/"), {{"X-Trace: a\r\nX-Injected", "1"}}, {}},
        {"GET", server.url("/"), {{"", "1"}}, {}},
        {"GET / HTTP/1.1\r\nX-Injected: 1\r\n\r\nGET", server.url("/"), {}, {}},
    };
    for (const auto& request : refused) {
        const auto result = send(request);
        ASSERT_EQ(result.value.index(), 1u) << request.method;
        EXPECT_EQ(orvella::get<HttpResult::Err>(result.value).error.value.index(), 1u) << "io";
    }
    EXPECT_TRUE(server.requests.empty());
    // A value may still hold what a line may: tabs, commas, and text past ASCII.
    send({"GET", server.url("/"), {{"X-Trace", "a\tb, \xc3\xa9"}}, {}});
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(server.requests[0].header("x-trace"), "a\tb, \xc3\xa9");
}

TEST_F(HttpExecutorTest, AnEmptyBodyOfAMethodThatCarriesOneIsAnnouncedAsEmpty) {
    // Without the length, a server must read a POST's body until the connection closes, and a
    // kept-alive connection never does: the request hung until the idle timeout.
    LoopbackServer server([](const ReceivedRequest&, QTcpSocket& socket) {
        socket.write(http_response(200, "null"));
    });
    const std::pair<const char*, const char*> methods[] = {
        {"POST", "0"}, {"PUT", "0"}, {"PATCH", "0"}, {"GET", ""}, {"DELETE", ""}};
    for (const auto& [method, length] : methods) {
        send({method, server.url("/v2/account/delete/request-verification"), {}, {}});
        ASSERT_FALSE(server.requests.empty());
        EXPECT_EQ(server.requests.back().header("content-length"), length) << method;
    }
}

TEST_F(HttpExecutorTest, RedirectsKeepAuthorizationOnlyWithinTheOrigin) {
    LoopbackServer other([](const ReceivedRequest&, QTcpSocket& socket) {
        socket.write(http_response(200, "other"));
    });
    LoopbackServer server([&](const ReceivedRequest& request, QTcpSocket& socket) {
        if (request.target == "/same") {
            socket.write(http_response(307, "", "Location: /final\r\n"));
        } else if (request.target == "/away") {
            socket.write(http_response(
                302, "", QByteArray::fromStdString("Location: " + other.url("/x") + "\r\n")));
        } else if (request.target == "/loop") {
            socket.write(http_response(301, "", "Location: /loop\r\n"));
        } else {
            socket.write(http_response(200, "final"));
        }
    });
    const std::vector<HttpHeader> token{{"Authorization", "Bearer ct_secret"}};
    EXPECT_EQ(ok(send({"GET", server.url("/same"), token, {}})).status, 200);
    EXPECT_EQ(server.requests.back().target, "/final");
    EXPECT_EQ(server.requests.back().header("authorization"), "Bearer ct_secret");

    EXPECT_EQ(ok(send({"GET", server.url("/away"), token, {}})).body,
              (std::vector<std::uint8_t>{'o', 't', 'h', 'e', 'r'}));
    ASSERT_EQ(other.requests.size(), 1u);
    EXPECT_FALSE(other.requests[0].has_header("authorization"));

    const auto looping = send({"GET", server.url("/loop"), {}, {}});
    EXPECT_EQ(looping, (HttpResult{HttpResult::Err{{HttpError::Io{"too many redirects"}}}}));
}

TEST_F(HttpExecutorTest, TransportFailuresAreAnsweredAsFailures) {
    EXPECT_EQ(send({"GET", "", {}, {}}),
              (HttpResult{HttpResult::Err{{HttpError::Url{"Invalid URL"}}}}));
    EXPECT_EQ(send({"GET", "file:///etc/hostname", {}, {}}),
              (HttpResult{HttpResult::Err{{HttpError::Io{"Not an HTTP response"}}}}));

    quint16 closed_port = 0;
    {
        LoopbackServer gone([](const ReceivedRequest&, QTcpSocket&) {});
        closed_port = gone.port();
    }
    const auto refused =
        send({"GET", "http://127.0.0.1:" + std::to_string(closed_port) + "/", {}, {}});
    EXPECT_EQ(refused.value.index(), 1u);
    EXPECT_EQ(orvella::get<HttpResult::Err>(refused.value).error.value.index(), 1u) << "io";
}

TEST_F(HttpExecutorTest, SilenceBeyondTheIdleTimeoutIsATimeout) {
    LoopbackServer server([](const ReceivedRequest& request, QTcpSocket& socket) {
        if (request.target == "/trickle") {
            socket.write("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
        }
    });
    use_idle_timeout(300ms);
    EXPECT_EQ(send({"GET", server.url("/silent"), {}, {}}),
              (HttpResult{HttpResult::Err{{HttpError::Timeout{}}}}));
    EXPECT_EQ(send({"GET", server.url("/trickle"), {}, {}}),
              (HttpResult{HttpResult::Err{{HttpError::Timeout{}}}}));
}

TEST_F(HttpExecutorTest, OversizedBodiesAndCutRepliesFailWithoutCrashing) {
    LoopbackServer server([](const ReceivedRequest& request, QTcpSocket& socket) {
        if (request.target == "/big") {
            socket.write(http_response(200, QByteArray(4096, 'x')));
        } else {
            socket.write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort");
            socket.disconnectFromHost();
        }
    });
    EXPECT_EQ(send({"GET", server.url("/big"), {}, {}}),
              (HttpResult{HttpResult::Err{{HttpError::Io{"response body too large"}}}}));
    EXPECT_EQ(send({"GET", server.url("/cut"), {}, {}}).value.index(), 1u);
}

// Each kind of reply is held to what its endpoint can send: a client snapshot to a few
// megabytes, an asset to its download limit, a versions listing to the workspace's history.
TEST_F(HttpExecutorTest, EachEndpointsReplyIsBoundedByWhatItCanLegitimatelySend) {
    HttpExecutor bounded(resolver, connections, HttpSettings{.transfer = {.idle_timeout = 5s}});
    LoopbackServer server([](const ReceivedRequest& request, QTcpSocket& socket) {
        const auto size = std::stoll(request.header("x-size"));
        const QByteArray body(size, 'x');
        if (request.has_header("x-chunked")) {
            // No length announced: the bound holds as the bytes arrive.
            socket.write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body);
            socket.disconnectFromHost();
        } else {
            socket.write(http_response(200, body));
        }
    });
    const auto asset = "/v2/workspace/assets/0b000000-0000-4000-8000-0000000000b1";
    const auto listing = "/v2/workspace/versions?ringGeneration=1&afterCursor=4";
    struct Case {
        std::string method;
        std::string path;
        qint64 size;
        bool announced;
        bool accepted;
    };
    const qint64 mib = 1 << 20;
    for (const auto& c : std::vector<Case>{{"GET", "/v2/client", mib, true, true},
                                           {"GET", "/v2/client", 5 * mib, true, false},
                                           {"GET", "/v2/client", 5 * mib, false, false},
                                           {"POST", "/v2/workspace/versions", 5 * mib, true, false},
                                           {"GET", asset, 7 * mib, true, true},
                                           {"GET", asset, 9 * mib, true, false},
                                           {"GET", asset, 9 * mib, false, false},
                                           {"GET", listing, 9 * mib, true, true}}) {
        const auto before = resolver.answers.size();
        std::vector<HttpHeader> headers{{"X-Size", std::to_string(c.size)}};
        if (!c.announced) {
            headers.push_back({"X-Chunked", "1"});
        }
        bounded.execute(static_cast<std::uint32_t>(before + 1),
                        HttpEffect{{c.method, server.url(c.path), headers, {}}});
        ASSERT_TRUE(run_until([&] { return resolver.answers.size() > before; }, 20s));
        const auto result = resolver.decoded<HttpResult>(before);
        const auto name = c.method + " " + c.path + " " + std::to_string(c.size);
        if (c.accepted) {
            ASSERT_EQ(result.value.index(), 0u) << name;
            EXPECT_EQ(ok(result).body.size(), static_cast<std::size_t>(c.size)) << name;
        } else {
            EXPECT_EQ(result,
                      (HttpResult{HttpResult::Err{{HttpError::Io{"response body too large"}}}}))
                << name;
        }
    }
}

// A server that sends a hundred megabytes to a request whose reply holds a few: the executor
// stops reading at the bound (at once when the length is announced), so what it took is the
// bound and the loopback's buffers, not the hundred megabytes.
TEST_F(HttpExecutorTest, AnOversizedReplyIsRefusedBeforeItsBytesAreRead) {
    HttpExecutor bounded(resolver, connections, HttpSettings{.transfer = {.idle_timeout = 5s}});
    std::vector<std::unique_ptr<testing::Flood>> floods;
    LoopbackServer server([&floods](const ReceivedRequest& request, QTcpSocket& socket) {
        const QByteArray head =
            request.target == "/announced"
                ? "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(hundred_mb) +
                      "\r\n\r\n"
                : QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        floods.push_back(std::make_unique<testing::Flood>(socket, head, 'x', hundred_mb));
    });
    for (const std::string path : {"/announced", "/unannounced"}) {
        const auto before = resolver.answers.size();
        bounded.execute(static_cast<std::uint32_t>(before + 1),
                        HttpEffect{{"GET", server.url(path), {}, {}}});
        ASSERT_TRUE(run_until([&] { return resolver.answers.size() > before; }, 30s)) << path;
        EXPECT_EQ(resolver.decoded<HttpResult>(before),
                  (HttpResult{HttpResult::Err{{HttpError::Io{"response body too large"}}}}))
            << path;
        auto& flood = *floods.back();
        // The connection is closed, the server's unread bytes with it.
        ASSERT_TRUE(run_until([&] { return flood.closed; }, 10s)) << path;
        const qint64 limit = path == "/announced" ? 16 << 20 : 24 << 20;
        EXPECT_LT(flood.taken, limit) << path;
    }
}

// A push answered with a chunked body of a hundred megabytes, or with one that never ends: the
// reply is refused at its bound, and the process held little more than the bound meanwhile.
TEST_F(HttpExecutorTest, AChunkedReplyPastItsBoundIsRefusedWithoutItsBytesHeld) {
    HttpExecutor bounded(resolver, connections, HttpSettings{.transfer = {.idle_timeout = 5s}});
    std::vector<std::unique_ptr<testing::Flood>> floods;
    LoopbackServer server([&floods](const ReceivedRequest& request, QTcpSocket& socket) {
        floods.push_back(std::make_unique<testing::Flood>(
            socket, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", 'x',
            std::stoll(request.header("x-size")), testing::Flood::Framing::chunked));
    });
    const auto bound = static_cast<std::int64_t>(effects::http::bounds::largest_api_reply_bytes);
    for (const qint64 size : {hundred_mb, qint64{1'000'000'000}}) {
        network::return_freed_memory();
        const auto before = testing::resident_bytes();
        testing::PeakResident resident;
        const auto id = static_cast<std::uint32_t>(resolver.answers.size() + 1);
        bounded.execute(id, HttpEffect{{"POST",
                                        server.url("/v2/workspace/versions"),
                                        {{"X-Size", std::to_string(size)}},
                                        {'{', '}'}}});
        ASSERT_TRUE(run_until([&] { return resolver.answers.size() == id; }, 60s)) << size;
        EXPECT_EQ(resolver.decoded<HttpResult>(id - 1),
                  (HttpResult{HttpResult::Err{{HttpError::Io{"response body too large"}}}}))
            << size;
        if (!orvella::testing::support::sanitized_build) {
            EXPECT_LT(resident.peak() - before, bound + (16 << 20)) << size;
        }
        ASSERT_TRUE(run_until([&] { return floods.back()->closed; }, 10s)) << size;
        EXPECT_LT(floods.back()->taken, bound + (16 << 20)) << size;
    }
}

// A server whose head, or whose chunk-size line, never ends: the reply fails at the line's
// bound, having read no more than that and the loopback's buffers.
TEST_F(HttpExecutorTest, AnEndlessHeadOrChunkLineFailsTheReplyAtItsBound) {
    std::vector<std::unique_ptr<testing::Flood>> floods;
    LoopbackServer server([&floods](const ReceivedRequest& request, QTcpSocket& socket) {
        const QByteArray head =
            request.target == "/head"
                ? QByteArray("HTTP/1.1 200 OK\r\nX-Endless: ")
                : QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1;");
        floods.push_back(std::make_unique<testing::Flood>(socket, head, 'a', 1'000'000'000));
    });
    const std::pair<std::string, std::string> cases[] = {
        {"/head", "response head too large"}, {"/chunk-line", "chunk size line too long"}};
    for (const auto& [path, failure] : cases) {
        EXPECT_EQ(send({"GET", server.url(path), {}, {}}, 30s),
                  (HttpResult{HttpResult::Err{{HttpError::Io{failure}}}}))
            << path;
        ASSERT_TRUE(run_until([&] { return floods.back()->closed; }, 10s)) << path;
        EXPECT_LT(floods.back()->taken, 16 << 20) << path;
    }
}

// Many small requests to one server share one connection; one the server asked to close, or
// whose body ran to the close, is not used again.
TEST_F(HttpExecutorTest, RequestsToOneServerShareAKeptConnection) {
    LoopbackServer server([](const ReceivedRequest& request, QTcpSocket& socket) {
        if (request.target == "/close") {
            socket.write(http_response(200, "x", "Connection: close\r\n"));
        } else if (request.target == "/until-close") {
            socket.write("HTTP/1.1 200 OK\r\n\r\nbody");
            socket.disconnectFromHost();
        } else if (request.target == "/chunked") {
            socket.write(
                "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n");
        } else {
            socket.write(http_response(200, "ok"));
        }
    });
    const std::pair<const char*, std::size_t> steps[] = {
        {"/a", 1}, {"/b", 1},           {"/chunked", 1}, {"/c", 1}, {"/close", 1},
        {"/d", 2}, {"/until-close", 2}, {"/e", 3},       {"/f", 3}};
    for (const auto& [path, connections_so_far] : steps) {
        const auto result = send({"GET", server.url(path), {}, {}});
        ASSERT_EQ(result.value.index(), 0u) << path;
        EXPECT_EQ(ok(result).status, 200) << path;
        EXPECT_EQ(server.connections(), connections_so_far) << path;
    }
}

// A kept connection the server dropped unannounced as the next request went out: a request that
// may be sent twice goes again on a new connection, a POST whose bytes went out fails.
TEST_F(HttpExecutorTest, ARequestMetByADroppedKeptConnectionIsSentAgainOnlyIfThatIsSafe) {
    for (const std::string method : {"GET", "PUT", "POST"}) {
        int answered = 0;
        LoopbackServer server([&answered](const ReceivedRequest&, QTcpSocket& socket) {
            // Each connection answers once, then drops the next request unanswered.
            if (socket.property("answered").toBool()) {
                socket.abort();
                return;
            }
            socket.setProperty("answered", true);
            ++answered;
            socket.write(http_response(200, "ok"));
        });
        ASSERT_EQ(send({"GET", server.url("/first"), {}, {}}).value.index(), 0u) << method;
        const auto second = send({method, server.url("/second"), {}, {'x'}});
        if (method == "POST") {
            EXPECT_EQ(second.value.index(), 1u) << method;
            EXPECT_EQ(answered, 1) << method;
        } else {
            ASSERT_EQ(second.value.index(), 0u) << method;
            EXPECT_EQ(answered, 2) << method;
            EXPECT_EQ(server.connections(), 2u) << method;
        }
    }
}

// A kept connection is closed once it has idled its lifetime.
TEST_F(HttpExecutorTest, AKeptConnectionIsClosedAfterItsIdleLifetime) {
    network::ConnectionPool short_lived({.idle_lifetime = 100ms});
    HttpExecutor pooled(resolver, short_lived, HttpSettings{.transfer = {.idle_timeout = 5s}});
    QPointer<QTcpSocket> served;
    LoopbackServer server([&served](const ReceivedRequest&, QTcpSocket& socket) {
        served = &socket;
        socket.write(http_response(200, "ok"));
    });
    pooled.execute(1, HttpEffect{{"GET", server.url("/"), {}, {}}});
    ASSERT_TRUE(run_until([&] { return resolver.answers.size() == 1; }));
    EXPECT_EQ(short_lived.kept(), 1u);
    ASSERT_TRUE(run_until([&] {
        return short_lived.kept() == 0 && served &&
               served->state() == QAbstractSocket::UnconnectedState;
    }));
}

// An https request is carried by TLS with Qt's own verification: an answer in plain HTTP fails
// the handshake and is never taken for a reply.
TEST_F(HttpExecutorTest, AnHttpsRequestAnsweredInPlainHttpFails) {
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&plain, &QTcpServer::newConnection, [&plain] {
        while (auto* socket = plain.nextPendingConnection()) {
            socket->write(http_response(200, "plain"));
        }
    });
    const auto result =
        send({"GET", "https://127.0.0.1:" + std::to_string(plain.serverPort()) + "/", {}, {}});
    ASSERT_EQ(result.value.index(), 1u);
    EXPECT_EQ(orvella::get<HttpResult::Err>(result.value).error.value.index(), 1u) << "io";
}

TEST_F(HttpExecutorTest, ConcurrentExchangesAreAnsweredAsTheyEnd) {
    QPointer<QTcpSocket> slow;
    LoopbackServer server([&](const ReceivedRequest& request, QTcpSocket& socket) {
        if (request.target == "/slow") {
            slow = &socket;
        } else {
            socket.write(http_response(200, "fast"));
        }
    });
    executor->execute(1, HttpEffect{{"GET", server.url("/slow"), {}, {}}});
    ASSERT_TRUE(run_until([&] { return !slow.isNull(); }));
    executor->execute(2, HttpEffect{{"GET", server.url("/fast"), {}, {}}});
    ASSERT_TRUE(run_until([&] { return resolver.answers.size() == 1; }));
    EXPECT_EQ(resolver.answers[0].request_id, 2u);
    slow->write(http_response(200, "slow"));
    ASSERT_TRUE(run_until([&] { return resolver.answers.size() == 2; }));
    EXPECT_EQ(resolver.answers[1].request_id, 1u);
}

TEST_F(HttpExecutorTest, LogLinesShowNeitherCredentialsNorQueriesHeadersOrBodies) {
    LoopbackServer server([](const ReceivedRequest&, QTcpSocket& socket) {
        socket.write(http_response(200, "body-secret"));
    });
    log::testing::RecordCapture capture("shell::http=debug");
    auto url = server.url("/v2/client?token=query-secret#fragment-secret");
    url.insert(std::string("http://").size(), "user:password-secret@");
    send({"POST", url, {{"Authorization", "Bearer header-secret"}}, {'x'}});
    ASSERT_FALSE(capture.records().empty());
    for (const auto& record : capture.records()) {
        EXPECT_EQ(record.message.find("secret"), std::string::npos) << record.message;
    }
}

// The environment's proxy settings, set for one test and restored after it.
class ProxyEnvironment {
  public:
    ProxyEnvironment(const std::string& http_proxy, const std::string& no_proxy) {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"}) {
            if (const char* value = std::getenv(name)) {
                saved_.emplace_back(name, value);
            }
            ::unsetenv(name);
        }
        ::setenv("http_proxy", http_proxy.c_str(), 1);
        ::setenv("no_proxy", no_proxy.c_str(), 1);
        network::use_system_proxy_configuration();
    }
    ~ProxyEnvironment() {
        ::unsetenv("http_proxy");
        ::unsetenv("no_proxy");
        for (const auto& [name, value] : saved_) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        QNetworkProxyFactory::setUseSystemConfiguration(false);
    }
    ProxyEnvironment(const ProxyEnvironment&) = delete;
    ProxyEnvironment& operator=(const ProxyEnvironment&) = delete;

  private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(HttpExecutorTest, RequestsGoThroughTheConfiguredProxyExceptWhereNoProxySaysOtherwise) {
    LoopbackServer proxy([](const ReceivedRequest&, QTcpSocket& socket) {
        socket.write(http_response(200, "through the proxy"));
    });
    LoopbackServer direct([](const ReceivedRequest&, QTcpSocket& socket) {
        socket.write(http_response(200, "direct"));
    });
    const ProxyEnvironment environment("http://127.0.0.1:" + std::to_string(proxy.port()),
                                       "127.0.0.1,localhost");
    // A name that resolves nowhere: only the proxy can answer for it.
    const auto proxied = send({"GET", "http://api.orvella.invalid/v2/client", {}, {}});
    ASSERT_EQ(proxied.value.index(), 0u);
    EXPECT_EQ(std::string(ok(proxied).body.begin(), ok(proxied).body.end()), "through the proxy");
    ASSERT_EQ(proxy.requests.size(), 1u);
    EXPECT_EQ(proxy.requests[0].target, "http://api.orvella.invalid/v2/client");

    const auto excepted = send({"GET", direct.url("/healthz"), {}, {}});
    ASSERT_EQ(excepted.value.index(), 0u);
    EXPECT_EQ(std::string(ok(excepted).body.begin(), ok(excepted).body.end()), "direct");
    EXPECT_EQ(proxy.requests.size(), 1u);
}

TEST_F(HttpExecutorTest, AFailureLogLineNamesTheTransportsErrorCode) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const auto port = closed.serverPort();
    closed.close();
    log::testing::RecordCapture capture("shell::http=debug");
    const auto result = send({"GET", "http://127.0.0.1:" + std::to_string(port) + "/", {}, {}});
    ASSERT_EQ(result.value.index(), 1u);
    const auto& records = capture.records();
    // QNetworkReply::ConnectionRefusedError.
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const auto& record) {
        return record.message == "HTTP request failed category=io code=1";
    }));
}

}  // namespace
}  // namespace orvella::capabilities::http
