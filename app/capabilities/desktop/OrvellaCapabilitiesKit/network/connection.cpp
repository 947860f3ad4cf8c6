/*
 * Drives one socket through successive exchanges. connect_socket wires Qt's signals to members,
 * exchange sets up a parser and a listener and sends or holds the request, and pump feeds arriving
 * bytes through the parser to the listener. An exchange finishes with the listener's end or
 * failed, or silently through detach. The exchange's state is cleared before end or failed is
 * called, because that callback may start another exchange or drop the connection. A null socket_
 * means closed, and it is checked again after callbacks.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/connection.hpp"

#include <QNetworkReply>
#include <QSslSocket>
#include <QTcpSocket>
#include <algorithm>
#include <utility>

namespace orvella::capabilities::network {
namespace {

// The socket is read this much at a time, so one parse never holds more.
constexpr qint64 read_slice_bytes = 64 * 1024;

// The code Qt's own HTTP layer reports for the same failure, so logs read as before.
int reply_error(QAbstractSocket::SocketError error) {
    switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            return QNetworkReply::ConnectionRefusedError;
        case QAbstractSocket::RemoteHostClosedError:
            return QNetworkReply::RemoteHostClosedError;
        case QAbstractSocket::HostNotFoundError:
            return QNetworkReply::HostNotFoundError;
        case QAbstractSocket::SocketTimeoutError:
            return QNetworkReply::TimeoutError;
        case QAbstractSocket::SslHandshakeFailedError:
            return QNetworkReply::SslHandshakeFailedError;
        case QAbstractSocket::ProxyConnectionRefusedError:
            return QNetworkReply::ProxyConnectionRefusedError;
        case QAbstractSocket::ProxyConnectionClosedError:
            return QNetworkReply::ProxyConnectionClosedError;
        case QAbstractSocket::ProxyNotFoundError:
            return QNetworkReply::ProxyNotFoundError;
        case QAbstractSocket::ProxyConnectionTimeoutError:
            return QNetworkReply::ProxyTimeoutError;
        case QAbstractSocket::ProxyAuthenticationRequiredError:
            return QNetworkReply::ProxyAuthenticationRequiredError;
        default:
            return QNetworkReply::UnknownNetworkError;
    }
}

}  // namespace

std::shared_ptr<Connection> Connection::open(const Endpoint& endpoint, qint64 read_ahead_bytes) {
    // Two steps are needed: connect_socket takes weak_from_this, which is still empty while the
    // constructor runs.
    std::shared_ptr<Connection> connection(new Connection(endpoint, read_ahead_bytes));
    connection->connect_socket();
    return connection;
}

// At least 1, because Qt takes a read buffer size of 0 as unlimited, and pump would loop without
// progress on reads of 0 bytes.
Connection::Connection(const Endpoint& endpoint, qint64 read_ahead_bytes)
    : endpoint_(endpoint), read_ahead_bytes_(std::max<qint64>(read_ahead_bytes, 1)) {}

Connection::~Connection() {
    close();
}

void Connection::connect_socket() {
    // The socket outlives a closed connection by a turn; its signals reach only a live one.
    const auto on = [weak = weak_from_this()](void (Connection::*member)()) {
        // The locked pointer also keeps the connection alive until the member returns, even if a
        // callback drops its last owner.
        return [weak, member] {
            if (const auto self = weak.lock()) {
                ((*self).*member)();
            }
        };
    };
    auto* socket = endpoint_.tls ? new QSslSocket : new QTcpSocket;
    socket_ = socket;
    // Qt reads no further ahead of us than this, whatever the server sends.
    socket->setReadBufferSize(read_ahead_bytes_);
    // An http request forwarded by an HTTP proxy goes to the proxy itself; every other proxy
    // carries the socket (a CONNECT tunnel, or SOCKS).
    socket->setProxy(endpoint_.forwarded_by_proxy() ? QNetworkProxy(QNetworkProxy::NoProxy)
                                                    : endpoint_.proxy);
    // The socket is both sender and context of these connections, which lets close cut them all
    // with one disconnect.
    QObject::connect(socket, &QAbstractSocket::readyRead, socket, on(&Connection::pump));
    QObject::connect(socket, &QAbstractSocket::bytesWritten, socket,
                     on(&Connection::on_bytes_written));
    QObject::connect(socket, &QAbstractSocket::disconnected, socket, on(&Connection::on_closed));
    QObject::connect(socket, &QAbstractSocket::errorOccurred, socket,
                     [weak = weak_from_this()](QAbstractSocket::SocketError error) {
                         if (const auto self = weak.lock()) {
                             self->on_error(error);
                         }
                     });
    // With TLS the connection counts as connected only once encrypted, so no request bytes are
    // written before the handshake is done.
    if (auto* tls = qobject_cast<QSslSocket*>(socket)) {
        // Qt's default verification of the peer and its host name stands.
        QObject::connect(tls, &QSslSocket::encrypted, socket, on(&Connection::on_connected));
        tls->connectToHostEncrypted(endpoint_.host, endpoint_.port);
    } else {
        QObject::connect(socket, &QAbstractSocket::connected, socket,
                         on(&Connection::on_connected));
        if (endpoint_.forwarded_by_proxy()) {
            socket->connectToHost(endpoint_.proxy.hostName(), endpoint_.proxy.port());
        } else {
            socket->connectToHost(endpoint_.host, endpoint_.port);
        }
    }
}

// The previous exchange must be over, since its parser and listener are replaced outright. On a
// connection that already stands the message is written at once; otherwise it waits in pending_
// for on_connected.
void Connection::exchange(QByteArray message, bool body_expected, ConnectionListener listener) {
    ++exchanges_;
    wrote_ = false;
    reusable_ = false;
    parser_.emplace(body_expected);
    listener_ = std::make_shared<const ConnectionListener>(std::move(listener));
    if (connected_) {
        socket_->write(message);
    } else {
        pending_ = std::move(message);
    }
}

// The listener goes first, so closing reports nothing to it. After a complete response the parser
// is already gone, and the socket stays open for reuse.
void Connection::detach() {
    listener_.reset();
    if (parser_) {
        // Its response is unread: the connection is out of step.
        parser_.reset();
        close();
    }
}

// Unread bytes rule the connection out too, as they would be taken for the start of the next
// response.
bool Connection::reusable() const {
    // A request still going out (a reply came before its whole body) would run into the next.
    return socket_ && connected_ && reusable_ && !listener_ &&
           socket_->state() == QAbstractSocket::ConnectedState && socket_->bytesAvailable() == 0 &&
           socket_->bytesToWrite() == 0;
}

void Connection::on_connected() {
    connected_ = true;
    if (!pending_.isEmpty()) {
        socket_->write(std::exchange(pending_, {}));
    }
}

void Connection::on_bytes_written() {
    wrote_ = true;
    // The local copy keeps the listener alive while it runs, even if activity leads to detach.
    if (const auto listener = listener_) {
        listener->activity();
    }
}

void Connection::pump() {
    const auto self = shared_from_this();
    while (socket_ && socket_->bytesAvailable() > 0) {
        if (!listener_) {
            // Bytes nobody asked for: the connection is out of step.
            close();
            return;
        }
        // With 200000 bytes waiting, no more arriving and a larger read-ahead, the slices are
        // three of 65536 bytes and one of 3392.
        const auto slice = socket_->read(std::min(read_ahead_bytes_, read_slice_bytes));
        const auto listener = listener_;
        listener->activity();
        std::string_view input(slice.constData(), static_cast<std::size_t>(slice.size()));
        // Any callback, activity included, may detach or begin another exchange. Comparing
        // listeners stops the loop then, so the rest of this slice never reaches another
        // exchange's parser.
        while (listener_ == listener && parser_ && deliver(parser_->next(input), input)) {
        }
    }
}

bool Connection::deliver(ResponseParser::Event event, std::string_view left) {
    const auto listener = listener_;
    if (auto* head = std::get_if<ResponseParser::Head>(&event)) {
        listener->head(std::move(head->head));
        return true;
    }
    if (const auto* body = std::get_if<ResponseParser::Body>(&event)) {
        listener->body(body->bytes);
        return true;
    }
    if (const auto* end = std::get_if<ResponseParser::End>(&event)) {
        reusable_ = end->reusable && left.empty();
        // Parser and listener are cleared before end is called, because reusable() requires that
        // no listener is left and the callback may want to hand the connection on at once.
        parser_.reset();
        listener_.reset();
        listener->end();
        return false;
    }
    if (const auto* failed = std::get_if<ResponseParser::Failed>(&event)) {
        deliver_failure(failed->message, QNetworkReply::ProtocolFailure);
    }
    return false;
}

// Reached from both the disconnected signal and the remote-close error. Whichever comes first
// leaves socket_ null and the signals cut, so the exchange is not finished twice.
void Connection::on_closed() {
    const auto self = shared_from_this();
    // The bytes that came before the close are the response's.
    pump();
    if (!socket_) {
        return;
    }
    if (!listener_ || !parser_) {
        close();
        return;
    }
    const auto listener = listener_;
    // The parser decides whether the close completes the response, as it does for an HTTP body
    // delimited by the end of the connection, or cuts it short.
    auto event = parser_->close();
    if (std::holds_alternative<ResponseParser::End>(event)) {
        parser_.reset();
        listener_.reset();
        // Closed before end is called, so the listener finds a connection that is not reusable.
        close();
        listener->end();
        return;
    }
    deliver_failure(
        std::get<ResponseParser::Failed>(event).message,
        connected_ ? QNetworkReply::RemoteHostClosedError : QNetworkReply::UnknownNetworkError);
}

// A remote close may be the proper end of a response, so it takes the same path as a disconnect;
// other errors fail the exchange at once.
void Connection::on_error(QAbstractSocket::SocketError error) {
    if (error == QAbstractSocket::RemoteHostClosedError) {
        on_closed();
        return;
    }
    if (socket_) {
        deliver_failure(socket_->errorString().toStdString(), reply_error(error));
    }
}

void Connection::deliver_failure(std::string message, int code) {
    const auto self = shared_from_this();
    const auto listener = std::exchange(listener_, nullptr);
    // Read before the parser is reset, since afterwards nothing tells whether a response had
    // begun.
    const bool before_response = !parser_ || !parser_->begun();
    parser_.reset();
    close();
    if (listener) {
        listener->failed({std::move(message), code, before_response});
    }
}

// Tells the listener nothing and may be called repeatedly. Signals are cut before abort, which
// could otherwise re-enter on_closed, and deletion is deferred because this may run inside one of
// the socket's own signals.
void Connection::close() {
    connected_ = false;
    reusable_ = false;
    if (auto* socket = std::exchange(socket_, nullptr)) {
        QObject::disconnect(socket, nullptr, socket, nullptr);
        socket->abort();
        socket->deleteLater();
    }
}

}  // namespace orvella::capabilities::network
