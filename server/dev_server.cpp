/*
 * Turns HTTP requests into handler calls on the shared store and carries the long-lived event
 * streams. serve builds a Request, then either route picks a handler and runs it through transact,
 * or serve_events opens a hub stream and leaves a provider feeding the connection. Refusals travel
 * as exceptions and become replies in transact or serve. State owns everything the handlers reach
 * through Context, and its mutex guards the database, while the hub has a lock of its own. start
 * binds, reopens the hub and spawns the listener; stop undoes this in the order hub, HTTP server,
 * thread.
 */
#include "server/dev_server.hpp"

#include <httplib.h>
#include <sys/socket.h>

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "server/accounts.hpp"
#include "server/bodies.hpp"
#include "server/codes.hpp"
#include "server/event_hub.hpp"
#include "server/exchange.hpp"
#include "server/http/http_server.hpp"
#include "server/log.hpp"
#include "server/request_target.hpp"
#include "server/routes/routes.hpp"
#include "server/store/schema.hpp"
#include "server/token_buckets.hpp"
#include "server/utf8.hpp"
#include "server/worker_pool.hpp"

namespace orvella::devserver {

namespace {

// Each admitted connection holds a thread while it is open; a few more serve the connections
// being turned away.
constexpr std::size_t spare_threads = 64;
// The library listens with a backlog of 5, which drops connections under an ordinary burst.
constexpr int listen_backlog = 128;
// Compared with the full request path, so it keeps the leading slash that route strips before it
// matches the table.
constexpr std::string_view events_path = "/v2/client/events";

// A route's own path, or its prefix and one more element (kept, unescaped, in `parameter`).
bool matches(const routes::Route& route, std::string_view path, std::string& parameter) {
    if (!route.has_parameter) {
        return path == route.path;
    }
    // With a route path of "things/", the path "things/7" matches and yields "7", while "things/"
    // and "things/7/x" do not match. The slash search runs before unescape, so a slash that
    // unescaping yields does not split the element.
    if (!path.starts_with(route.path) || path.size() == route.path.size() ||
        path.substr(route.path.size()).find('/') != std::string_view::npos) {
        return false;
    }
    const auto element = path.substr(route.path.size());
    // An element that does not unescape still matches and is passed on as it was written.
    if (!unescape(element, parameter)) {
        parameter = std::string(element);
    }
    return true;
}

void send(const Reply& reply, httplib::Response& response) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) {
        response.set_header(name, value);
    }
    // Segments take precedence over a body, and a body without a content type is not sent.
    if (reply.segments) {
        // The provider runs after send has returned and the Reply may be gone, so the lambda holds
        // its own copy of the segment source. Each call sends one segment, and an empty result
        // ends the response.
        response.set_chunked_content_provider(
            reply.content_type, [segments = reply.segments](std::size_t, httplib::DataSink& sink) {
                const auto segment = segments();
                if (!segment) {
                    sink.done();
                    return true;
                }
                return sink.write(segment->data(), segment->size());
            });
    } else if (!reply.content_type.empty()) {
        response.set_content(reply.body, reply.content_type.c_str());
    }
}

// The headers a request may carry once; the query's parameters are checked as they are parsed.
void refuse_repeated_headers(const httplib::Request& head) {
    // get_header_value yields a single value, so without this check a second one would pass
    // unnoticed.
    for (const char* header : {"Authorization", "Content-Type", "Host"}) {
        if (head.get_header_value_count(header) > 1) {
            refuse_bad_request(std::string("the header ") + header + " is repeated");
        }
    }
}

Request request_of(const http::Incoming& incoming) {
    const auto& head = incoming.head;
    refuse_repeated_headers(head);
    auto target = parse_target(head.target);
    // route drops the first character without looking at it. An empty path would make its
    // substr(1) throw std::out_of_range, which serve does not catch.
    if (!target.path.starts_with('/')) {
        refuse_bad_request("the request target must be a path");
    }
    Request request;
    request.method = head.method;
    request.path = std::move(target.path);
    request.query = std::move(target.query);
    request.body = incoming.body;
    request.peer = incoming.peer.key;
    if (head.has_header("Authorization")) {
        request.authorization = head.get_header_value("Authorization");
    }
    if (head.has_header("Content-Type")) {
        request.content_type = head.get_header_value("Content-Type");
    }
    return request;
}

}  // namespace

// Members are built in the order they are declared, and context stores references to the options,
// store, sink, limits, hub and mutex, so it must stay below them. The HTTP handler captures this,
// which holds because State stays at one heap address behind DevServer's unique_ptr.
struct DevServer::State {
    explicit State(ServerOptions given)
        : options(std::move(given)),
          db(options.database),
          codes(options.codes_file),
          code_limits{{options.policy.wrong_codes_per_peer, options.policy.wrong_code_refill},
                      {options.policy.codes_per_address, options.policy.code_refill}},
          hub(options.policy.streams_per_account),
          context{db, options.policy, options.clock, codes, code_limits, hub, mutex},
          routes(routes::all_routes()),
          http(options.policy.http,
               [this](const http::Incoming& incoming, httplib::Response& response) {
                   serve(incoming, response);
               }) {
        store::create_schema(db);
    }

    ServerOptions options;
    store::Database db;
    CodeSink codes;
    CodeLimits code_limits;
    EventHub hub;
    std::mutex mutex;
    Context context;
    std::vector<routes::Route> routes;
    http::HttpServer http;
    std::thread listener;
    // The last socket the library made, which is the listening one.
    int listening_socket = -1;

    // Runs one handler in one transaction under the lock.
    template <class F>
    Reply transact(F handler) {
        // Taken before the transaction is built, so the transaction is destroyed first and ends
        // while the lock is still held.
        const std::lock_guard lock(mutex);
        store::Transaction transaction(db);
        try {
            auto reply = handler();
            // Committing inside the try turns a failed commit into a 500 instead of a reply that
            // claims success.
            transaction.commit();
            return reply;
        } catch (const Refusal& refusal) {
            // A refusal normally leaves the transaction uncommitted; one that keeps changes
            // commits what the handler wrote first, such as a count of wrong attempts.
            if (refusal.keep_changes()) {
                transaction.commit();
            }
            return refusal.reply();
        } catch (const std::exception& failure) {
            // The failure's text goes to the log alone; the client gets a 500 with an empty body.
            log::warn(std::string("request failed: ") + failure.what());
            return Reply{500, {}, {}, {}, {}};
        }
    }

    // Takes its own copy of the request because matching, bodies::prepare and the route's decode
    // step all write into it. Refusals thrown here, outside transact, are caught by serve.
    Reply route(Request request) {
        const std::string_view path = std::string_view(request.path).substr(1);
        std::string allowed;
        for (const auto& route : routes) {
            if (!matches(route, path, request.path_parameter)) {
                continue;
            }
            // Collects the methods of the routes that match the path, giving for instance "GET,
            // DELETE" for a 405. If the list is still empty after the loop, no route has this path
            // and the answer is a 404.
            allowed += (allowed.empty() ? "" : ", ") + route.method;
            if (route.method != request.method) {
                continue;
            }
            if (!route.takes_body && !request.body.empty()) {
                refuse_bad_request("this request takes no body");
            }
            if (!route.takes_query && !request.query.empty()) {
                refuse_bad_request("this request takes no query");
            }
            // Reading and decoding the body may take a while for a large one; nobody waits for it.
            if (route.takes_body) {
                bodies::prepare(request);
                if (route.decode != nullptr) {
                    route.decode(request);
                }
            }
            return transact([&] { return route.handler(context, request); });
        }
        if (allowed.empty()) {
            refuse_not_found();
        }
        refuse_method_not_allowed(allowed);
    }

    void serve(const http::Incoming& incoming, httplib::Response& response) {
        Reply reply;
        try {
            auto request = request_of(incoming);
            // Event streams branch off before the route table because they outlive the handler's
            // transaction; serve_events sends and logs its own reply.
            if (request.path == events_path) {
                serve_events(request, response);
                return;
            }
            reply = route(std::move(request));
        } catch (const Refusal& refusal) {
            reply = refusal.reply();
        }
        send(reply, response);
        log::info(incoming.head.method + " " + utf8::printable(incoming.head.path) + " " +
                  std::to_string(reply.status));
    }

    void serve_events(const Request& request, httplib::Response& response) {
        std::shared_ptr<EventHub::Stream> stream;
        // Only the checks and the opening run under the lock. The stream is kept in a variable
        // outside the lambda so that it outlasts the transaction.
        auto reply = transact([&] {
            if (request.method != "GET") {
                refuse_method_not_allowed("GET");
            }
            if (!request.body.empty() || !request.query.empty()) {
                refuse_bad_request("the event stream takes no body and no query");
            }
            const auto client =
                accounts::authenticate(context, request, accounts::Access::AnyState);
            stream = hub.open(client.user_id, client.id, *accounts::bearer_token(request));
            if (!stream) {
                // Rounded up to whole seconds: 2500 ms becomes 3, and an interval under a second
                // does not become a wait of 0.
                refuse_too_many_requests(static_cast<std::uint64_t>(
                    std::chrono::ceil<std::chrono::seconds>(options.policy.keepalive_interval)
                        .count()));
            }
            // Marks success for the test below; this reply itself is not sent.
            return Reply{200, {}, {}, {}, {}};
        });
        log::info(request.method + " " + request.path + " " + std::to_string(reply.status));
        if (reply.status != 200) {
            send(reply, response);
            return;
        }
        // The provider is called again for each chunk and its captures are const, so the flag
        // lives behind a shared pointer. It makes the first call send the opening comment at once
        // instead of waiting for an event.
        auto greeted = std::make_shared<bool>(false);
        response.set_header("Cache-Control", "no-cache");
        // The provider blocks its connection's thread in hub.wait without holding the server's
        // lock, so other requests go on. The last callback runs when the response is over, whether
        // it succeeded or not, and takes the stream off the hub; without it the stream would go on
        // counting towards most_streams.
        response.set_chunked_content_provider(
            "text/event-stream",
            [this, stream, greeted](std::size_t, httplib::DataSink& sink) {
                std::string_view bytes = ": open\n\n";
                if (*greeted) {
                    switch (hub.wait(*stream, options.policy.keepalive_interval)) {
                        case EventHub::Wake::End:
                            sink.done();
                            return true;
                        case EventHub::Wake::Poke:
                            bytes = poke_event;
                            break;
                        case EventHub::Wake::Keepalive:
                            bytes = keepalive_comment;
                            break;
                    }
                }
                *greeted = true;
                return sink.write(bytes.data(), bytes.size());
            },
            [this, stream](bool) { hub.close(stream); });
    }
};

DevServer::DevServer(ServerOptions options) : state_(std::make_unique<State>(std::move(options))) {
    auto& http = state_->http;
    const auto& limits = state_->options.policy.http;
    // An open event stream occupies its thread throughout, so the pool is sized from the
    // connection limit: 200 connections give 264 threads. The library takes ownership of the
    // returned pool.
    http.new_task_queue = [threads = limits.most_connections + spare_threads] {
        return new WorkerPool(threads);
    };
    http.set_read_timeout(limits.silence);
    // This setter takes whole seconds, so a fraction is rounded up and not cut to a shorter time.
    http.set_keep_alive_timeout(std::chrono::ceil<std::chrono::seconds>(limits.silence).count());
    // Not the library's default, which adds SO_REUSEPORT: with it a second server binds the same
    // port and the two share its connections.
    http.set_socket_options([state = state_.get()](int socket) {
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // start needs the descriptor to call listen again with the larger backlog.
        state->listening_socket = socket;
    });
}

DevServer::~DevServer() {
    // The listener must be joined before State goes: destroying a joinable std::thread terminates
    // the process.
    stop();
}

std::optional<int> DevServer::start(int port) {
    auto& http = state_->http;
    int bound = port;
    if (port == 0) {
        bound = http.bind_to_any_port("127.0.0.1");
    } else if (!http.bind_to_port("127.0.0.1", port)) {
        bound = -1;
    }
    if (bound <= 0) {
        return std::nullopt;
    }
    ::listen(state_->listening_socket, listen_backlog);
    // Must come before the listener starts, or streams opened after a restart would be born ended.
    state_->hub.resume();
    state_->listener = std::thread([&http] { http.listen_after_bind(); });
    // Until it runs, a stop would be lost and the listener would never end.
    while (!http.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    log::info("listening on http://127.0.0.1:" + std::to_string(bound));
    return bound;
}

void DevServer::wait() {
    // Returns at once when the server was never started or its listener has already been joined,
    // which lets stop run twice.
    if (state_->listener.joinable()) {
        state_->listener.join();
    }
}

void DevServer::stop() {
    // The hub goes first because stream providers may be asleep in hub.wait for a whole keepalive
    // interval. Waking them with End lets their connections finish, so the join in wait is not
    // held up by them.
    state_->hub.stop();
    state_->http.stop();
    wait();
}

void DevServer::back_up(const std::filesystem::path& file) {
    // Holding the request lock means the copy is not taken in the middle of a handler's
    // transaction.
    const std::lock_guard lock(state_->mutex);
    state_->db.back_up_to(file.string());
}

void DevServer::restore(const std::filesystem::path& file) {
    // Only the database is replaced; open event streams and the in-memory code limits stay as they
    // are.
    const std::lock_guard lock(state_->mutex);
    state_->db.restore_from(file.string());
}

std::size_t DevServer::open_streams() const {
    return state_->hub.open_streams();
}

}  // namespace orvella::devserver
