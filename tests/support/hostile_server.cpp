/*
 * Serves every path and the four registered methods with one handler, which picks a content
 * provider by `Reply`. httplib calls that provider again and again, and each call writes one chunk
 * through `write_chunk` and adds it to the reply's `SentCount`. The totals live in shared atomics,
 * so the server's threads can update them while a test reads them.
 */
#include "tests/support/hostile_server.hpp"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <string_view>

namespace orvella::testing::support {

namespace {

// What each write sends: small enough that a reader hanging up stops the flood soon.
constexpr std::size_t chunk_bytes = 64 * 1024;

const std::string& filler() {
    static const std::string bytes(chunk_bytes, 'x');
    return bytes;
}

// The bytes sent of one reply, and the most of any reply.
struct SentCount {
    // Shared by all replies, while `sent` belongs to one.
    std::shared_ptr<std::atomic<std::uint64_t>> most;
    std::uint64_t sent = 0;

    void add(std::uint64_t bytes) {
        sent += bytes;
        auto seen = most->load();
        // Raises the maximum without a lock. A failed exchange reloads `seen`, so the loop ends
        // either when this total is stored or when another reply has already stored one at least
        // as large.
        while (seen < sent && !most->compare_exchange_weak(seen, sent)) {
        }
    }
};

// Writes up to `left` bytes of filler, the first `prefix` in place of its start; false once the
// reader hung up.
bool write_chunk(httplib::DataSink& sink, std::string_view prefix, std::uint64_t left,
                 SentCount& count) {
    std::string chunk(prefix);
    // The prefix takes its space from the chunk: "data: " is 6 bytes, which leaves 65530 of the
    // 65536 for filler.
    const auto room = static_cast<std::uint64_t>(chunk_bytes - chunk.size());
    chunk.append(filler(), 0, static_cast<std::size_t>(std::min<std::uint64_t>(room, left)));
    if (!sink.write(chunk.data(), chunk.size())) {
        return false;
    }
    // Counted only after the write succeeded, so a chunk refused by a reader that hung up is left
    // out.
    count.add(chunk.size());
    return true;
}

}  // namespace

HostileServer::HostileServer(Reply reply, std::uint64_t bytes)
    : most_sent_(std::make_shared<std::atomic<std::uint64_t>>(0)),
      replies_(std::make_shared<std::atomic<std::uint64_t>>(0)),
      server_(std::make_unique<httplib::Server>()) {
    const auto handler = [reply, bytes, most = most_sent_, replies = replies_](
                             const httplib::Request&, httplib::Response& response) {
        ++*replies;
        // One count for each reply, held by pointer because the provider runs after this handler
        // has returned.
        auto count = std::make_shared<SentCount>(SentCount{most});
        if (reply == Reply::AnnouncedBody) {
            response.set_content_provider(
                static_cast<std::size_t>(bytes), "application/json",
                [count](std::size_t, std::size_t length, httplib::DataSink& sink) {
                    return write_chunk(sink, "", length, *count);
                });
            return;
        }
        const bool stream = reply == Reply::EndlessEventLine;
        response.set_chunked_content_provider(
            stream ? "text/event-stream" : "application/json",
            [count, bytes, stream](std::size_t offset, httplib::DataSink& sink) {
                // `offset` is what this reply has sent so far. Without done() the chunked reply
                // would not be ended.
                if (offset >= bytes) {
                    sink.done();
                    return true;
                }
                return write_chunk(sink, stream && offset == 0 ? "data: " : "", bytes - offset,
                                   *count);
            });
    };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
    // Binding before the thread starts means the port is known and fixed by the time the
    // constructor returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

HostileServer::~HostileServer() {
    server_->stop();
    // The thread sits in listen_after_bind until the server is stopped, so stop() has to come
    // before the join.
    thread_.join();
}

std::string HostileServer::origin() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

}  // namespace orvella::testing::support
