/*
 * Stands on loopback between a device and the test's server, answering the event path itself and
 * forwarding the other requests. The test's calls only leave a wish in the shared state; the
 * server's threads carry it out, either when a push arrives or when a waiting event stream is
 * woken. A flood is a counter that each stream compares with its own, while the other wishes are
 * used up by the first request or stream to take them. The handlers hold a plain pointer to that
 * state, so the listener must have ended before the state goes.
 */
#include "app/desktop/OrvellaKit/tests/ui/flood_proxy.hpp"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

namespace orvella::kit::ui_testing {
namespace {

constexpr std::string_view events_path = "/v2/client/events";
constexpr std::string_view push_path = "/v2/workspace/versions";
// Hostile bytes are written this much at a time.
constexpr std::size_t slice = 64 * 1024;
// A whole event of 22 bytes; the blank line at its end is what makes a reader deliver it.
constexpr std::string_view poke = "event: poke\ndata: {}\n\n";

// Headers of one hop only, which the proxy's own connection sets anew.
bool hop_header(const std::string& name) {
    // Entries must be in lower case, as the name is lowered before the search. The address and
    // port names are ones httplib itself adds to a request it receives.
    static constexpr std::array<std::string_view, 10> hop{
        "host",        "content-length", "connection", "transfer-encoding", "keep-alive",
        "remote_addr", "remote_port",    "local_addr", "local_port",        "accept-encoding"};
    std::string lower;
    for (const char c : name) {
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return std::find(hop.begin(), hop.end(), lower) != hop.end();
}

}  // namespace

struct FloodProxy::State {
    std::string upstream_host;
    int upstream_port = 0;
    httplib::Server server;
    std::thread listener;
    int port = 0;

    // Guards the plain counters and flags below, which the event streams wait on through
    // `changed`.
    mutable std::mutex mutex;
    std::condition_variable changed;
    // Bumped by each flood; a stream sends the pokes of every flood it has not sent yet.
    std::uint64_t floods = 0;
    // Filled before the server starts and left alone afterwards, so streams read it without the
    // lock.
    std::string burst;
    // The bytes of the pokes of the latest flood.
    std::size_t flood_bytes = 0;
    std::size_t streams = 0;
    bool stopping = false;
    // These need no lock to read. In the ones that hold a wish, zero means none, and exchange(0)
    // takes the wish so that it is carried out once.
    std::atomic<std::size_t> polls{0};
    std::atomic<std::uint64_t> push_answer_bytes{0};
    std::atomic<int> push_refusal{0};
    std::atomic<std::uint64_t> endless_line_bytes{0};
    std::atomic<std::size_t> pushes{0};
    std::atomic<std::size_t> hostile_ended{0};
    const std::string filler = std::string(slice, 'x');

    // Answers with `bytes` of filler in chunks, made as they are sent.
    void send_hostile_body(httplib::Response& response, std::uint64_t bytes) {
        // Shared because the provider runs after this function has returned. With 100,000 bytes
        // the calls write 65,536, then 34,464, and the third ends the body.
        auto sent = std::make_shared<std::uint64_t>(0);
        response.set_chunked_content_provider(
            "application/json",
            [this, sent, bytes](std::size_t, httplib::DataSink& sink) {
                if (*sent >= bytes) {
                    sink.done();
                    return true;
                }
                const auto n =
                    static_cast<std::size_t>(std::min<std::uint64_t>(slice, bytes - *sent));
                *sent += n;
                return sink.write(filler.data(), n);
            },
            [this](bool) { ++hostile_ended; });
    }

    // One "data:" line of `bytes` down a stream, until its reader hangs up.
    bool send_endless_line(httplib::DataSink& sink, std::uint64_t bytes) {
        // The six bytes of the prefix are not part of `bytes`. A failed write ends the loop, and
        // the count below rises whether the line was cut short or sent whole.
        bool open = sink.write("data: ", 6);
        for (std::uint64_t sent = 0; open && sent < bytes; sent += slice) {
            open =
                sink.write(filler.data(),
                           static_cast<std::size_t>(std::min<std::uint64_t>(slice, bytes - sent)));
        }
        ++hostile_ended;
        return open;
    }

    void forward(const httplib::Request& request, httplib::Response& response) {
        if (request.method == "GET" && request.path == "/v2/client") {
            ++polls;
        }
        if (request.method == "POST" && request.path == push_path) {
            // A body goes before a refusal: with both set, the first push gets the body and the
            // second the refusal. Neither is counted as passed.
            if (const auto bytes = push_answer_bytes.exchange(0)) {
                send_hostile_body(response, bytes);
                return;
            }
            if (const auto status = push_refusal.exchange(0)) {
                response.status = status;
                return;
            }
            ++pushes;
        }
        // Each request gets a client of its own, so handlers on different threads share no
        // connection.
        httplib::Client upstream(upstream_host, upstream_port);
        upstream.set_read_timeout(60, 0);
        httplib::Request passed;
        passed.method = request.method;
        // The path arrives without its query, which is put back from the parsed parameters.
        passed.path = httplib::append_query_params(request.path, request.params);
        for (const auto& [name, value] : request.headers) {
            if (!hop_header(name)) {
                passed.headers.emplace(name, value);
            }
        }
        passed.body = request.body;
        httplib::Response answer;
        httplib::Error error = httplib::Error::Success;
        // With no answer from the server, the device gets a 502 rather than a dropped connection.
        if (!upstream.send(passed, answer, error)) {
            response.status = 502;
            return;
        }
        response.status = answer.status;
        std::string content_type;
        for (const auto& [name, value] : answer.headers) {
            // Held back from the copied headers, because set_content below sets the type itself.
            if (name == "Content-Type") {
                content_type = value;
            } else if (!hop_header(name)) {
                response.set_header(name.c_str(), value);
            }
        }
        if (!answer.body.empty() || !content_type.empty()) {
            response.set_content(answer.body, content_type.c_str());
        }
    }

    void serve_events(httplib::Response& response) {
        std::uint64_t sent_floods = 0;
        {
            // Both happen under one lock: a stream that open_streams() already counts is sure to
            // see the next flood as new, while floods from before it opened are not sent to it.
            const std::lock_guard lock(mutex);
            sent_floods = floods;
            ++streams;
        }
        auto greeted = std::make_shared<bool>(false);
        response.set_header("Cache-Control", "no-cache");
        response.set_chunked_content_provider(
            "text/event-stream",
            [this, greeted, sent_floods](std::size_t, httplib::DataSink& sink) mutable {
                // httplib calls the provider again and again until it is done or fails, and each
                // call does one thing. The greeting is a comment line, so the reader gets bytes at
                // once but no event.
                if (!*greeted) {
                    *greeted = true;
                    return sink.write(": open\n\n", 8);
                }
                std::unique_lock lock(mutex);
                // Sleeps for a second at most; when nothing was asked for in that time, the
                // keepalive below goes out.
                changed.wait_for(lock, std::chrono::seconds(1), [&] {
                    return stopping || floods != sent_floods || endless_line_bytes != 0;
                });
                if (stopping) {
                    sink.done();
                    return true;
                }
                // Only one stream gets the line, since the exchange leaves zero for the others.
                // The lock is released first, as a slow reader would otherwise hold up the other
                // streams and the test's own calls.
                if (const auto line = endless_line_bytes.exchange(0)) {
                    lock.unlock();
                    return send_endless_line(sink, line);
                }
                if (floods == sent_floods) {
                    lock.unlock();
                    return sink.write(": keepalive\n\n", 13);
                }
                // Count and size are read under the same lock, so they belong together.
                sent_floods = floods;
                const auto bytes = flood_bytes;
                lock.unlock();
                // 64 KiB at a time: the library copies each write into a chunk of its own.
                constexpr std::size_t slice = 64 * 1024;
                // 3,000 pokes are 66,000 bytes, written as 65,536 and then 464.
                for (std::size_t at = 0; at < bytes; at += slice) {
                    if (!sink.write(burst.data() + at, std::min(slice, bytes - at))) {
                        return false;
                    }
                }
                return true;
            },
            [this](bool) {
                const std::lock_guard lock(mutex);
                --streams;
            });
    }
};

// The burst and the handlers are ready before the listener starts. Only the port is taken from the
// address, after its last colon, so the address must name one; the host is always loopback.
FloodProxy::FloodProxy(const std::string& upstream_base_url, std::size_t most_pokes)
    : state_(std::make_unique<State>()) {
    state_->burst.reserve(most_pokes * poke.size());
    for (std::size_t n = 0; n < most_pokes; ++n) {
        state_->burst.append(poke);
    }
    const auto colon = upstream_base_url.rfind(':');
    state_->upstream_host = "127.0.0.1";
    state_->upstream_port = std::stoi(upstream_base_url.substr(colon + 1));
    auto* state = state_.get();
    const auto handler = [state](const httplib::Request& request, httplib::Response& response) {
        if (request.path == events_path) {
            state->serve_events(response);
        } else {
            state->forward(request, response);
        }
    };
    const char* any = R"(.*)";
    state->server.Get(any, handler);
    state->server.Post(any, handler);
    state->server.Put(any, handler);
    state->server.Patch(any, handler);
    state->server.Delete(any, handler);
    state->port = state->server.bind_to_any_port("127.0.0.1");
    state->listener = std::thread([state] { state->server.listen_after_bind(); });
    // Once this ends, the proxy takes connections, and the destructor's stop() finds a running
    // server to stop.
    while (!state->server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Streams are told to end first, because the listener's thread cannot be joined while one of them
// keeps a worker busy.
FloodProxy::~FloodProxy() {
    {
        const std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->changed.notify_all();
    state_->server.stop();
    state_->listener.join();
}

std::string FloodProxy::base_url() const {
    return "http://127.0.0.1:" + std::to_string(state_->port);
}

void FloodProxy::flood(std::size_t pokes) {
    {
        const std::lock_guard lock(state_->mutex);
        // Clipped to what was written out at the start: with room for 20 pokes, a flood of 50
        // sends 440 bytes instead of 1,100.
        state_->flood_bytes = std::min(pokes * poke.size(), state_->burst.size());
        ++state_->floods;
    }
    state_->changed.notify_all();
}

void FloodProxy::answer_next_push_with(std::uint64_t bytes) {
    // No thread waits for this, so nothing is woken. A second call before a push arrives replaces
    // the first.
    state_->push_answer_bytes = bytes;
}

void FloodProxy::refuse_next_push(int status) {
    state_->push_refusal = status;
}

void FloodProxy::send_endless_line(std::uint64_t bytes) {
    {
        // The value is atomic, yet it is set under the lock: a stream between its check and its
        // sleep would otherwise miss the wake-up and sleep out its second.
        const std::lock_guard lock(state_->mutex);
        state_->endless_line_bytes = bytes;
    }
    state_->changed.notify_all();
}

std::size_t FloodProxy::pushes_passed() const {
    return state_->pushes;
}

std::size_t FloodProxy::hostile_answers_ended() const {
    return state_->hostile_ended;
}

std::size_t FloodProxy::open_streams() const {
    const std::lock_guard lock(state_->mutex);
    return state_->streams;
}

std::size_t FloodProxy::client_polls() const {
    return state_->polls;
}

}  // namespace orvella::kit::ui_testing
