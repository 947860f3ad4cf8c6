// One HTTP/1.1 connection, plain or TLS, direct or through a proxy, carrying one exchange at a
// time. It reads the socket through a bounded buffer and hands the response on as the parser
// reads it, so it holds no more than the read-ahead whatever the server sends. Main thread only.
#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/endpoint.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/response_parser.hpp"

namespace orvella::capabilities::network {

struct ConnectionFailure {
    std::string message;
    // Qt's QNetworkReply::NetworkError for it, for the log; 0 where the failure is our own.
    int code = 0;
    // No byte of a response had arrived.
    bool before_response = false;
};

// The exchange using a connection. Not called after detach().
struct ConnectionListener {
    std::function<void(ResponseHead head)> head;
    std::function<void(std::string_view bytes)> body;
    // The response ended; the connection is free again.
    std::function<void()> end;
    std::function<void(ConnectionFailure failure)> failed;
    // Bytes went out or came in.
    std::function<void()> activity;
};

class Connection : public std::enable_shared_from_this<Connection> {
  public:
    // Connects at once; the exchange's bytes go out once the connection stands.
    static std::shared_ptr<Connection> open(const Endpoint& endpoint, qint64 read_ahead_bytes);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const Endpoint& endpoint() const { return endpoint_; }
    // Sends `message` and reads its response for `listener`.
    void exchange(QByteArray message, bool body_expected, ConnectionListener listener);
    // The exchange gives the connection up; one given up before its response ended is closed.
    void detach();
    // Free, open and fit for another request.
    bool reusable() const;
    // It carried an exchange before the current one.
    bool reused() const { return exchanges_ > 1; }
    // Bytes of the current exchange's request went out.
    bool wrote() const { return wrote_; }

  private:
    Connection(const Endpoint& endpoint, qint64 read_ahead_bytes);
    void connect_socket();
    void on_connected();
    void on_bytes_written();
    void pump();
    void on_closed();
    void on_error(QAbstractSocket::SocketError error);
    void deliver_failure(std::string message, int code);
    void close();
    // Delivers one parser event; false once the exchange is over or gone.
    bool deliver(ResponseParser::Event event, std::string_view left);

    Endpoint endpoint_;
    qint64 read_ahead_bytes_;
    QAbstractSocket* socket_ = nullptr;
    std::optional<ResponseParser> parser_;
    std::shared_ptr<const ConnectionListener> listener_;
    QByteArray pending_;
    bool connected_ = false;
    bool reusable_ = false;
    bool wrote_ = false;
    int exchanges_ = 0;
};

}  // namespace orvella::capabilities::network
