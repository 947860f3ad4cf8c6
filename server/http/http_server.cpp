#include "server/http/http_server.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/http/body_reader.hpp"
#include "server/http/connection_stream.hpp"

namespace orvella::devserver::http {

struct HttpServer::Connection {
    Peer peer;
    ConnectionStream stream;
    // The request reached the server's own handler, which wrote its reply.
    bool handled = false;
    // The request was refused before it was read whole: what follows cannot be read as a request.
    bool close = false;
};

namespace {

// The connection the calling thread serves: the library's handlers see only the request.
thread_local HttpServer::Connection* current = nullptr;

std::string error_body(const std::string& message) {
    return "{\"error\":\"" + message + "\"}";
}

// The library's request is its own variable, handed to the handlers as constant; the reply it
// writes follows what the request asked for.
httplib::Request& library_request(const httplib::Request& head) {
    return const_cast<httplib::Request&>(head);
}

// Replies go out whole and as written. The library would cut a reply to the byte ranges a request
// names (a 200 holding part of a JSON body, or of a refusal's) and compress it for a client that
// accepts that (brotli at its slowest setting: seconds of work per megabyte of ciphertext, which
// does not compress); so the request is read as if it asked for neither.
void ask_for_whole_replies(const httplib::Request& head) {
    auto& request = library_request(head);
    request.ranges.clear();
    request.headers.erase("Accept-Encoding");
}

std::string seconds_text(std::chrono::milliseconds duration) {
    return std::to_string(std::chrono::ceil<std::chrono::seconds>(duration).count());
}

// Ends the connection so that what was written reaches the peer: closing with unread bytes
// would reset it, and the reply with it, so what still arrives is read and dropped for a moment.
void close_gently(int socket) {
    ::shutdown(socket, SHUT_WR);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    char discarded[16384];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        pollfd watched{socket, POLLIN, 0};
        if (left <= 0 || ::poll(&watched, 1, static_cast<int>(left)) <= 0 ||
            ::recv(socket, discarded, sizeof discarded, 0) <= 0) {
            break;
        }
    }
    ::close(socket);
}

void write_all(int socket, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const auto count = ::send(socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (count <= 0) {
            return;
        }
        done += static_cast<std::size_t>(count);
    }
}

// A reply written before the library has read anything.
std::string raw_reply(const std::string& status_line, const std::string& message,
                      const std::string& extra_headers = "") {
    const auto body = error_body(message);
    return "HTTP/1.1 " + status_line +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n" + extra_headers + "Connection: close\r\n\r\n" + body;
}

}  // namespace

HttpServer::HttpServer(Limits limits, Handler handler)
    : limits_(limits), handler_(std::move(handler)) {
    set_pre_routing_handler([this](const httplib::Request& head, httplib::Response& response) {
        return read_and_handle(head, response);
    });
    set_error_handler(
        HandlerWithResponse([this](const httplib::Request& head, httplib::Response& response) {
            return explain_refusal(head, response);
        }));
}

void HttpServer::refuse(httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    response.set_content(error_body(message), "application/json");
}

bool HttpServer::admit(const Peer& peer) {
    const std::lock_guard lock(mutex_);
    if (connections_ >= limits_.most_connections ||
        (peer.told_apart && per_peer_[peer.key] >= limits_.connections_per_peer)) {
        return false;
    }
    ++connections_;
    if (peer.told_apart) {
        ++per_peer_[peer.key];
    }
    return true;
}

void HttpServer::release(const Peer& peer) {
    const std::lock_guard lock(mutex_);
    --connections_;
    if (peer.told_apart && --per_peer_[peer.key] == 0) {
        per_peer_.erase(peer.key);
    }
}

bool HttpServer::process_and_close_socket(socket_t socket) {
    Connection connection{peer_of(socket), ConnectionStream(socket, limits_.silence)};
    if (!admit(connection.peer)) {
        write_all(socket, raw_reply("503 Service Unavailable", "too many connections",
                                    "Retry-After: 1\r\n"));
        close_gently(socket);
        return true;
    }
    current = &connection;
    serve(connection);
    current = nullptr;
    release(connection.peer);
    close_gently(socket);
    return true;
}

void HttpServer::serve(Connection& connection) {
    auto& stream = connection.stream;
    const auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
    for (std::size_t served = 1; stream.await_request(stopping); ++served) {
        stream.start_request(ConnectionStream::Clock::now() + limits_.request_deadline,
                             limits_.most_head_bytes);
        connection.handled = false;
        connection.close = false;
        const bool last = served >= keep_alive_max_count_ || stopping();
        bool closed_by_peer = false;
        const bool written = process_request(stream, last, closed_by_peer, nullptr);
        if (stream.timed_out() && !stream.answered()) {
            // Cut off in its request line, where the library gives up without a word.
            write_all(stream.socket(),
                      raw_reply("408 Request Timeout", "the request did not arrive within " +
                                                           seconds_text(limits_.request_deadline) +
                                                           " seconds"));
        }
        stream.end_request();
        if (!written || closed_by_peer || last || connection.close || stream.timed_out()) {
            return;
        }
    }
}

httplib::Server::HandlerResponse HttpServer::read_and_handle(const httplib::Request& head,
                                                             httplib::Response& response) {
    auto& connection = *current;
    connection.handled = true;
    ask_for_whole_replies(head);
    connection.stream.end_head();
    auto read = read_body(connection.stream, head, limits_.most_body_bytes);
    connection.stream.end_request();
    switch (read.outcome) {
        case BodyRead::Outcome::Read:
            handler_(Incoming{head, std::move(read.body), connection.peer}, response);
            return HandlerResponse::Handled;
        case BodyRead::Outcome::TooLarge:
            refuse(response, 413,
                   "the body is larger than " + std::to_string(limits_.most_body_bytes) + " bytes");
            break;
        case BodyRead::Outcome::TimedOut:
            refuse(response, 408,
                   "the request did not arrive within " + seconds_text(limits_.request_deadline) +
                       " seconds");
            break;
        case BodyRead::Outcome::Malformed:
            refuse(response, 400, read.why);
            break;
    }
    close_after(head);
    return HandlerResponse::Handled;
}

void HttpServer::close_after(const httplib::Request& head) {
    current->close = true;
    // The library then says so in its reply, once, and offers no keep-alive.
    auto& request = library_request(head);
    request.headers.erase("Connection");
    request.headers.emplace("Connection", "close");
}

httplib::Server::HandlerResponse HttpServer::explain_refusal(const httplib::Request& head,
                                                             httplib::Response& response) {
    if (current == nullptr || current->handled) {
        return HandlerResponse::Unhandled;
    }
    // The library refused the request line or a header before any handler saw it.
    ask_for_whole_replies(head);
    const auto& stream = current->stream;
    if (stream.timed_out()) {
        refuse(response, 408,
               "the request did not arrive within " + seconds_text(limits_.request_deadline) +
                   " seconds");
    } else if (stream.head_too_large()) {
        refuse(response, 431,
               "the request's head is larger than " + std::to_string(limits_.most_head_bytes) +
                   " bytes");
    } else if (response.status == 414) {
        refuse(response, 414, "the request's target is too long");
    } else if (response.status == 416) {
        refuse(response, 400, "the Range header is malformed; replies are only sent whole");
    } else {
        refuse(response, 400, "the request line or a header is malformed");
    }
    close_after(head);
    return HandlerResponse::Handled;
}

}  // namespace orvella::devserver::http
