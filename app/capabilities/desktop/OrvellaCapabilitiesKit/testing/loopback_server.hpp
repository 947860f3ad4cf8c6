// An HTTP server on a loopback port inside the test process, on the test's own event loop: it
// reads each request (head and Content-Length body), records it, and lets the test write any
// bytes back, keep the connection open, or cut it.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvella::capabilities::testing {

struct ReceivedRequest {
    std::string method;
    std::string target;
    // Names in lower case.
    std::multimap<std::string, std::string> headers;
    QByteArray body;

    bool has_header(const std::string& name) const { return headers.count(name) > 0; }
    std::string header(const std::string& name) const {
        const auto found = headers.find(name);
        return found == headers.end() ? std::string() : found->second;
    }
};

class LoopbackServer {
  public:
    using Handler = std::function<void(const ReceivedRequest&, QTcpSocket&)>;

    explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (auto* socket = server_.nextPendingConnection()) {
                sockets_.emplace_back(socket);
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    read_requests(*socket, *buffer);
                });
            }
        });
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
    }
    quint16 port() const { return server_.serverPort(); }
    // Connections accepted so far.
    std::size_t connections() const { return sockets_.size(); }

    std::vector<ReceivedRequest> requests;

  private:
    void read_requests(QTcpSocket& socket, QByteArray& buffer) {
        while (true) {
            const auto end = buffer.indexOf("\r\n\r\n");
            if (end < 0) {
                return;
            }
            ReceivedRequest request;
            const auto lines = buffer.left(end).split('\n');
            const auto first = lines.at(0).trimmed().split(' ');
            request.method = first.value(0).toStdString();
            request.target = first.value(1).toStdString();
            qsizetype length = 0;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const auto colon = lines[i].indexOf(':');
                if (colon < 0) {
                    continue;
                }
                auto name = lines[i].left(colon).trimmed().toLower().toStdString();
                auto value = lines[i].mid(colon + 1).trimmed().toStdString();
                if (name == "content-length") {
                    length = std::stoll(value);
                }
                request.headers.emplace(std::move(name), std::move(value));
            }
            if (buffer.size() < end + 4 + length) {
                return;
            }
            request.body = buffer.mid(end + 4, length);
            buffer.remove(0, end + 4 + length);
            requests.push_back(request);
            handler_(requests.back(), socket);
        }
    }

    Handler handler_;
    QTcpServer server_;
    std::vector<QPointer<QTcpSocket>> sockets_;
};

// Feeds a socket `head`, then `filler` bytes a megabyte at a time as the peer takes them, up to
// `total` bytes in all, as a server that sends far more than it should: what the peer read
// before it gave up shows in `taken`. Chunked, each megabyte is a chunk and the last one never
// comes.
class Flood {
  public:
    enum class Framing { raw, chunked };

    Flood(QTcpSocket& socket, const QByteArray& head, char filler, qint64 total,
          Framing framing = Framing::raw)
        : socket_(&socket), slice_(1 << 20, filler), left_(total), framing_(framing) {
        QObject::connect(&socket, &QTcpSocket::bytesWritten, [this](qint64 written) {
            taken += written;
            top_up();
        });
        QObject::connect(&socket, &QTcpSocket::disconnected, [this] { closed = true; });
        socket.write(head);
        top_up();
    }
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

    qint64 taken = 0;
    bool closed = false;

  private:
    void top_up() {
        while (socket_ && socket_->state() == QAbstractSocket::ConnectedState && left_ > 0 &&
               socket_->bytesToWrite() < slice_.size()) {
            const auto slice = slice_.left(std::min<qint64>(left_, slice_.size()));
            left_ -= slice.size();
            if (framing_ == Framing::chunked) {
                socket_->write(QByteArray::number(slice.size(), 16) + "\r\n" + slice + "\r\n");
            } else {
                socket_->write(slice);
            }
        }
    }

    QPointer<QTcpSocket> socket_;
    QByteArray slice_;
    qint64 left_;
    Framing framing_;
};

// A complete response with a Content-Length body.
inline QByteArray http_response(int status, const QByteArray& body,
                                const QByteArray& extra_headers = {}) {
    return "HTTP/1.1 " + QByteArray::number(status) +
           " Status\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" +
           extra_headers + "\r\n" + body;
}

}  // namespace orvella::capabilities::testing
