// The server's HTTP side, over the HTTP library: connections are taken in under a cap in all and
// one per peer process, each request must arrive whole before its deadline with a head of a
// bounded size, and its body is read here, whatever its framing, under one cap. The library
// parses request lines and headers and writes replies; every refusal it makes itself gets a
// {"error": why} body here.
#pragma once

#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "server/http/limits.hpp"
#include "server/http/peer.hpp"

namespace orvella::devserver::http {

// A request read whole.
struct Incoming {
    const httplib::Request& head;
    std::string body;
    const Peer& peer;
};

class HttpServer : public httplib::Server {
  public:
    using Handler = std::function<void(const Incoming&, httplib::Response&)>;

    HttpServer(Limits limits, Handler handler);

    // Sets the reply to {"error": message} with the status; `message` is plain ASCII.
    static void refuse(httplib::Response& response, int status, const std::string& message);

    // One connection being served (http_server.cpp).
    struct Connection;

  private:
    bool process_and_close_socket(socket_t socket) override;
    void serve(Connection& connection);
    bool admit(const Peer& peer);
    void release(const Peer& peer);
    HandlerResponse read_and_handle(const httplib::Request& head, httplib::Response& response);
    HandlerResponse explain_refusal(const httplib::Request& head, httplib::Response& response);
    // Ends the connection after this reply, which says so.
    static void close_after(const httplib::Request& head);

    const Limits limits_;
    const Handler handler_;
    std::mutex mutex_;
    std::size_t connections_ = 0;
    std::map<std::string, std::size_t> per_peer_;
};

}  // namespace orvella::devserver::http
