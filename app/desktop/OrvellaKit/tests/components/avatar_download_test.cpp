// Downloading an avatar from a link, against a server on a loopback port: which answers give the
// body and which refuse it, the announced length refused before the body comes, the limit on a
// body without one, and the time-out of a silent server.
#include "app/desktop/OrvellaKit/Components/avatar_download.hpp"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <algorithm>
#include <chrono>
#include <optional>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/loopback_server.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::kit {
namespace {

using capabilities::testing::http_response;
using capabilities::testing::LoopbackServer;
using capabilities::testing::ReceivedRequest;
using capabilities::testing::run_until;
using namespace std::chrono_literals;

// Carries "https://avatar.test/…" to the loopback server in plain HTTP: the download still sees
// the address it asked for, and the test's server answers.
class LoopbackNetwork final : public QNetworkAccessManager {
  public:
    explicit LoopbackNetwork(quint16 port) : port_(port) {}

  protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* data) override {
        auto url = request.url();
        if (url.host() != QLatin1String("avatar.test")) {
            return QNetworkAccessManager::createRequest(operation, request, data);
        }
        url.setScheme(QStringLiteral("http"));
        url.setHost(QStringLiteral("127.0.0.1"));
        url.setPort(port_);
        auto local = request;
        local.setUrl(url);
        return QNetworkAccessManager::createRequest(operation, local, data);
    }

  private:
    quint16 port_;
};

class AvatarDownloadTest : public ::testing::Test {
  protected:
    AvatarLoad download(const QString& url, std::uint64_t maximum) {
        std::optional<AvatarLoad> result;
        download_avatar_image(
            network, QUrl(url), maximum, [&result](AvatarLoad load) { result = std::move(load); },
            1s);
        EXPECT_TRUE(run_until([&result] { return result.has_value(); }));
        return result.value_or(AvatarSelectionError::Invalid);
    }

    bool application = (capabilities::testing::ensure_qt_application(), true);
    LoopbackServer server{[this](const ReceivedRequest& request, QTcpSocket& socket) {
        const auto& path = request.target;
        if (path == "/silent") {
            return;
        }
        if (path == "/announced") {
            // The head promises far more than allowed; the body never comes.
            socket.write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n");
            return;
        }
        if (path == "/unannounced/3" || path == "/unannounced/4") {
            socket.write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
                         QByteArray("abcd").left(path.back() - '0'));
            socket.disconnectFromHost();
            return;
        }
        if (path == "/moved") {
            socket.write(http_response(
                302, {}, "Location: " + QByteArray::fromStdString(server.url("/ok")) + "\r\n"));
            return;
        }
        const int status = path == "/ok" ? 200 : std::stoi(path.substr(1));
        socket.write(http_response(status, "abc"));
    }};
    LoopbackNetwork network{server.port()};
};

TEST_F(AvatarDownloadTest, GivesTheBodyOfA2xxAnswerWithinTheLimitAndRefusesEveryOther) {
    using Error = AvatarSelectionError;
    struct Case {
        const char* path;
        std::uint64_t maximum;
        AvatarLoad expected;
    };
    const Case cases[] = {
        {"/ok", 3, QByteArray("abc")},  // exactly the limit
        {"/299", 3, QByteArray("abc")},
        {"/199", 3, Error::DownloadFailed},
        {"/300", 3, Error::DownloadFailed},
        {"/404", 3, Error::DownloadFailed},
        // Followed to a plain "http" address.
        {"/moved", 3, Error::DownloadFailed},
        // Refused from the head: waiting for the body would end in the time-out instead.
        {"/announced", 3, Error::TooLarge},
        {"/unannounced/3", 3, QByteArray("abc")},
        {"/unannounced/4", 3, Error::TooLarge},
        {"/ok", 2, Error::TooLarge},
        {"/ok", 0, Error::TooLarge},
        // A server that never answers.
        {"/silent", 3, Error::DownloadFailed},
    };
    for (const auto& [path, maximum, expected] : cases) {
        SCOPED_TRACE(std::string(path) + " within " + std::to_string(maximum));
        const auto result = download(QStringLiteral("https://avatar.test") + path, maximum);
        EXPECT_EQ(result.index(), expected.index());
        EXPECT_TRUE(result == expected);
    }
    // The redirection was followed: its target was asked for once more than its own cases ask.
    // (Qt's HTTP layer may send a request again on a kept connection the server closed, so the
    // count of every other request is not exact.)
    const auto asked_for_ok =
        std::count_if(server.requests.begin(), server.requests.end(),
                      [](const ReceivedRequest& request) { return request.target == "/ok"; });
    EXPECT_GE(asked_for_ok, 4);
    EXPECT_GE(server.requests.size(), std::size(cases) + 1);
    for (const auto& request : server.requests) {
        EXPECT_EQ(request.header("accept"), "image/*") << request.target;
    }
}

TEST_F(AvatarDownloadTest, AsksNothingForALinkThatIsNoHttpsAddress) {
    EXPECT_TRUE(download(QString::fromStdString(server.url("/ok")), 3) ==
                AvatarLoad(AvatarSelectionError::Invalid));
    EXPECT_TRUE(download(QStringLiteral("file:///tmp/a.png"), 3) ==
                AvatarLoad(AvatarSelectionError::DownloadFailed));
    EXPECT_TRUE(server.requests.empty());
}

}  // namespace
}  // namespace orvella::kit
