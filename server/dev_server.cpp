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
#include "server/log.hpp"
#include "server/routes/routes.hpp"
#include "server/store/schema.hpp"
#include "server/worker_pool.hpp"

namespace orvella::devserver {

namespace {

// Each connection holds a thread while it is open: enough for every event stream the hub allows
// and as many other connections again.
constexpr std::size_t most_threads = 2 * EventHub::most_streams;
// The library listens with a backlog of 5, which drops connections under an ordinary burst.
constexpr int listen_backlog = 128;
// A connection that sends nothing for this long is closed.
constexpr std::chrono::seconds read_timeout{5};
constexpr const char* events_path = "/v2/client/events";

// A route's own path, or its prefix and one more element (kept in `parameter`).
bool matches(const routes::Route& route, std::string_view path, std::string& parameter) {
    if (!route.has_parameter) {
        return path == route.path;
    }
    if (!path.starts_with(route.path) || path.size() == route.path.size() ||
        path.substr(route.path.size()).find('/') != std::string_view::npos) {
        return false;
    }
    parameter = std::string(path.substr(route.path.size()));
    return true;
}

void send(const Reply& reply, httplib::Response& response) {
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) {
        response.set_header(name, value);
    }
    if (!reply.content_type.empty()) {
        response.set_content(reply.body, reply.content_type.c_str());
    }
}

}  // namespace

struct DevServer::State {
    explicit State(ServerOptions given)
        : options(std::move(given)),
          db(options.database),
          codes(options.codes_file),
          context{db, options.policy, options.clock, codes, hub},
          routes(routes::all_routes()) {
        store::create_schema(db);
    }

    ServerOptions options;
    store::Database db;
    CodeSink codes;
    EventHub hub;
    Context context;
    std::vector<routes::Route> routes;
    std::mutex mutex;
    httplib::Server http;
    std::thread listener;
    // The last socket the library made, which is the listening one.
    int listening_socket = -1;

    // Runs one handler in one transaction under the lock.
    template <class F>
    Reply transact(F handler) {
        const std::lock_guard lock(mutex);
        store::Transaction transaction(db);
        try {
            auto reply = handler();
            transaction.commit();
            return reply;
        } catch (const Refusal& refusal) {
            if (refusal.keep_changes()) {
                transaction.commit();
            }
            return refusal.reply();
        } catch (const std::exception& failure) {
            log::warn(std::string("request failed: ") + failure.what());
            return Reply{500, {}, {}, {}};
        }
    }

    Request request_of(const httplib::Request& incoming) {
        Request request{
            incoming.method, incoming.path, std::nullopt, std::nullopt, incoming.body, {}, {}, {}};
        if (incoming.has_header("Authorization")) {
            request.authorization = incoming.get_header_value("Authorization");
        }
        if (incoming.has_header("Content-Type")) {
            request.content_type = incoming.get_header_value("Content-Type");
        }
        for (const auto& [name, value] : incoming.params) {
            request.query.emplace(name, value);
        }
        return request;
    }

    // Refusals that need no store: malformed requests.
    static void refuse_malformed(const httplib::Request& incoming) {
        for (const char* header : {"Authorization", "Content-Type"}) {
            if (incoming.get_header_value_count(header) > 1) {
                refuse_bad_request(std::string("the header ") + header + " is repeated");
            }
        }
        for (const auto& [name, value] : incoming.params) {
            if (incoming.params.count(name) > 1) {
                refuse_bad_request("the query parameter " + name + " is repeated");
            }
        }
    }

    Reply dispatch(const httplib::Request& incoming) {
        try {
            refuse_malformed(incoming);
            return route(request_of(incoming));
        } catch (const Refusal& refusal) {
            return refusal.reply();
        }
    }

    Reply route(Request request) {
        const std::string_view path = std::string_view(request.path).substr(1);
        bool path_known = false;
        for (const auto& route : routes) {
            if (!matches(route, path, request.path_parameter)) {
                continue;
            }
            path_known = true;
            if (route.method != request.method) {
                continue;
            }
            if (!route.takes_body && !request.body.empty()) {
                refuse_bad_request("this request takes no body");
            }
            if (!route.takes_query && !request.query.empty()) {
                refuse_bad_request("this request takes no query");
            }
            // Reading the body may take a while for a large one; nobody waits for it.
            if (route.takes_body) {
                bodies::prepare(request);
            }
            return transact([&] { return route.handler(context, request); });
        }
        if (!path_known) {
            refuse_not_found();
        }
        return Reply{405, {}, {}, {}};
    }

    void serve(const httplib::Request& incoming, httplib::Response& response) {
        const auto reply = dispatch(incoming);
        send(reply, response);
        log::info(incoming.method + " " + incoming.path + " " + std::to_string(reply.status));
    }

    void serve_events(const httplib::Request& incoming, httplib::Response& response) {
        auto request = request_of(incoming);
        accounts::Client client;
        std::shared_ptr<EventHub::Stream> stream;
        auto reply = transact([&] {
            refuse_malformed(incoming);
            if (!incoming.body.empty() || !request.query.empty()) {
                refuse_bad_request("the event stream takes no body and no query");
            }
            client = accounts::authenticate(context, request, accounts::Access::AnyState);
            stream = hub.open(client.user_id, client.id, *accounts::bearer_token(request));
            if (!stream) {
                refuse_too_many_requests(static_cast<std::uint64_t>(
                    std::chrono::ceil<std::chrono::seconds>(options.policy.keepalive_interval)
                        .count()));
            }
            return Reply{200, {}, {}, {}};
        });
        log::info(incoming.method + " " + incoming.path + " " + std::to_string(reply.status));
        if (reply.status != 200) {
            send(reply, response);
            return;
        }
        auto greeted = std::make_shared<bool>(false);
        response.set_header("Cache-Control", "no-cache");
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
    http.new_task_queue = [] { return new WorkerPool(most_threads); };
    http.set_payload_max_length(state_->options.policy.max_body_bytes);
    http.set_read_timeout(read_timeout);
    http.set_keep_alive_timeout(read_timeout.count());
    // Not the library's default, which adds SO_REUSEPORT: with it a second server binds the same
    // port and the two share its connections.
    http.set_socket_options([state = state_.get()](int socket) {
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        state->listening_socket = socket;
    });
    const auto serve = [state = state_.get()](const httplib::Request& request,
                                              httplib::Response& response) {
        state->serve(request, response);
    };
    http.Get(events_path,
             [state = state_.get()](const httplib::Request& request, httplib::Response& response) {
                 state->serve_events(request, response);
             });
    http.Get(".*", serve);
    http.Post(".*", serve);
    http.Put(".*", serve);
    http.Delete(".*", serve);
    http.Patch(".*", serve);
}

DevServer::~DevServer() {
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
    if (state_->listener.joinable()) {
        state_->listener.join();
    }
}

void DevServer::stop() {
    state_->hub.stop();
    state_->http.stop();
    wait();
}

std::size_t DevServer::open_streams() const {
    return state_->hub.open_streams();
}

}  // namespace orvella::devserver
