// The event-stream executor against a loopback server: the resolutions of each outcome in order,
// events cut at blank lines (LF or CRLF), an unfinished event lost when the stream is cut, and one
// stream at a time, the old one's `closed` always first.
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/sse/sse_executor.hpp"

#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/loopback_server.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/resident_memory.hpp"

namespace orvella::capabilities::sse {
namespace {

using effects::sse::SseFailReason;
using effects::sse::SseRequest;
using effects::sse::SseResponse;
using testing::LoopbackServer;
using testing::ReceivedRequest;
using testing::run_until;
using namespace std::chrono_literals;

// The head carries no Content-Length and announces `Connection: close`, so the body lasts until
// the connection ends. Each handler therefore decides how its stream goes on: more events, silence
// or a cut.
const QByteArray stream_head =
    "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n";

// Takes the text byte for byte, line ends included, so a comparison also shows whether the
// executor kept LF and CRLF as the server sent them.
SseResponse chunk(const std::string& text) {
    return {SseResponse::Chunk{{text.begin(), text.end()}}};
}
// Covers the failures told by a text. A refusal by HTTP status carries a number instead and is
// spelled out where it is expected.
SseResponse stream_error(std::string text) {
    return {SseResponse::Disconnected{{SseFailReason::StreamError{std::move(text)}}}};
}
const SseResponse opened{SseResponse::Opened{}};
const SseResponse closed{SseResponse::Closed{}};

// Requests go in through `execute`, answers collect in `resolver`, and the tests turn the Qt loop
// with `run_until` between the two. A test's server is a local of its body, so it is gone before
// the fixture's executor is destroyed.
class SseExecutorTest : public ::testing::Test {
  protected:
    // gtest calls this after the members below are built, so the first executor is constructed
    // before this call. Code that needs the application can count on it from the test body on, not
    // in the executor's constructor.
    void SetUp() override { testing::ensure_qt_application(); }

    // Hands the request over without waiting: except where a test checks what `execute` answers at
    // once, the caller has to run the loop. Without a token the request must carry no
    // authorization header.
    void open(std::uint32_t id, std::string url, std::optional<std::string> token = {}) {
        executor->execute(id, {SseRequest::Open{std::move(url), std::move(token)}});
    }

    // The resolutions of `id`, in order.
    std::vector<SseResponse> answers_of(std::uint32_t id) const {
        // The resolver keeps the answers of all requests in one list, so two overlapping streams
        // can interleave there. Filtering by id keeps the order within one stream but says nothing
        // of the order between streams.
        std::vector<SseResponse> out;
        for (std::size_t i = 0; i < resolver.answers.size(); ++i) {
            if (resolver.answers[i].request_id == id) {
                out.push_back(resolver.decoded<SseResponse>(i));
            }
        }
        return out;
    }

    // True while `closed` is the last answer of `id`. The empty check comes first because `back()`
    // on an empty vector is undefined, and an answer arriving after `closed` would turn the result
    // false again.
    bool concluded(std::uint32_t id) const {
        const auto answers = answers_of(id);
        return !answers.empty() && answers.back() == closed;
    }

    // Members are destroyed in reverse order, so the resolver and the pool, both handed to the
    // executor, are still alive while it shuts down. Keep them declared above it.
    testing::RecordingResolver resolver;
    network::ConnectionPool connections;
    // Small limits keep the failure cases quick: 300 ms of silence ends a stream, and 256 bytes is
    // the bound first of a line, then of an event. Tests that need longer waits or the default
    // bounds replace the executor, which is why it is held by pointer.
    std::unique_ptr<SseExecutor> executor = std::make_unique<SseExecutor>(
        resolver, connections,
        SseSettings{.transfer = {.idle_timeout = 300ms}, .bounds = {256, 256}});
};

// The body holds two finished events, `data: a` ended by LF and `id: 2` with `data: b` ended by
// CRLF. `data: c` has no blank line after it, so it must not show up in any answer.
TEST_F(SseExecutorTest, EventsAreCutAtBlankLinesAndAnUnfinishedOneIsLostWhenTheStreamIsCut) {
    LoopbackServer server([](const ReceivedRequest&, QTcpSocket& socket) {
        // One write for all the events, since the expectation below is that what arrives in one
        // read is passed on as one chunk.
        socket.write(stream_head + "data: a\n\nid: 2\r\ndata: b\r\n\r\ndata: c");
        socket.flush();
        // Qt sends what is still waiting in the socket before it closes, so the unfinished event
        // does reach the client and is dropped there, not lost on the way.
        socket.disconnectFromHost();
    });
    open(1, server.url("/v2/client/events"), "ct_token");
    ASSERT_TRUE(run_until([&] { return concluded(1); }));
    EXPECT_EQ(answers_of(1),
              (std::vector<SseResponse>{opened, chunk("data: a\n\nid: 2\r\ndata: b\r\n\r\n"),
                                        stream_error("server closed connection"), closed}))
        << "the events of one read are one chunk";
    // A count of one also shows that the executor had not reconnected by itself when `closed`
    // arrived.
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(server.requests[0].header("authorization"), "Bearer ct_token");
    EXPECT_EQ(server.requests[0].header("accept"), "text/event-stream");
    EXPECT_EQ(server.requests[0].header("cache-control"), "no-cache");
}

// The cuts fall inside a word and between the two line ends that finish the event. The executor
// has to carry both the partial line and the fact that a line has just ended from one read to the
// next.
TEST_F(SseExecutorTest, AnEventSplitAcrossPacketsIsOneChunk) {
    LoopbackServer server([](const ReceivedRequest&, QTcpSocket& socket) {
        socket.write(stream_head + "data: par");
        socket.flush();
        // The socket is the timer's context object, so Qt drops the call if the socket is
        // destroyed first and the captured reference is not used after its end.
        QTimer::singleShot(30, &socket, [&socket] {
            socket.write("t\n");
            socket.flush();
            QTimer::singleShot(30, &socket, [&socket] {
                socket.write("\n");
                socket.disconnectFromHost();
            });
        });
    });
    open(1, server.url("/events"));
    ASSERT_TRUE(run_until([&] { return concluded(1); }));
    // Index 0 is `opened`. `at` throws when the chunk is missing, where `[]` would read past the
    // end.
    EXPECT_EQ(answers_of(1).at(1), chunk("data: part\n\n"));
    EXPECT_FALSE(server.requests[0].has_header("authorization"));
}

// Two hundred thousand events sent at once reach the core in a few chunks, none larger than one
// event may be, and every event whole and in order; the main thread keeps turning meanwhile.
TEST_F(SseExecutorTest, AFloodOfEventsReachesTheCoreInFewChunks) {
    // One event is 22 bytes, so the flood is 200,000 * 22 = 4,400,000 bytes. With chunks of at
    // most 65,536 + 22 bytes it needs at least 68 of them, which leaves room under the limit of
    // 200 checked at the end.
    const QByteArray event = "event: poke\ndata: {}\n\n";
    constexpr int events = 200'000;
    LoopbackServer server([&event](const ReceivedRequest&, QTcpSocket& socket) {
        socket.write(stream_head + event.repeated(events));
        socket.flush();
        socket.disconnectFromHost();
    });
    constexpr std::size_t bound = 64 * 1024;
    // A second executor beside the fixture's idle one. It answers into the same resolver, so
    // `answers_of` and `concluded` work on it unchanged.
    SseExecutor flooded(resolver, connections,
                        SseSettings{.transfer = {.idle_timeout = 5s},
                                    .bounds = {effects::sse::bounds::largest_line_bytes, bound}});
    // Counts how often a 1 ms timer got its turn. If the whole flood were handled in a single turn
    // of the loop, the count could stay 0.
    int turns = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&turns] { ++turns; });
    ticking.start(1);
    flooded.execute(1, {SseRequest::Open{server.url("/v2/client/events"), std::nullopt}});
    ASSERT_TRUE(run_until([&] { return concluded(1); }, 20s));
    std::string received;
    std::size_t chunks = 0;
    for (const auto& answer : answers_of(1)) {
        // Skips `opened` and the closing answers, which carry no event bytes.
        if (const auto* part = orvella::get_if<SseResponse::Chunk>(&answer.value)) {
            ++chunks;
            // A chunk may pass the bound by at most one event, the one that crosses it, because
            // events are not split.
            EXPECT_LE(part->bytes.size(), bound + static_cast<std::size_t>(event.size()));
            received.append(part->bytes.begin(), part->bytes.end());
        }
    }
    // Comparing the joined bytes catches a lost, repeated, reordered or torn event at once,
    // wherever the chunks were cut.
    EXPECT_EQ(received, event.repeated(events).toStdString());
    EXPECT_LE(chunks, 200U) << "about one chunk a read, not one an event";
    EXPECT_GT(turns, 0);
}

// The fixture's short limits apply here. The target picks the failure: a refused status, an
// unfinished line of 406 bytes against the bound of 256, or a head followed by silence until the
// idle limit of 300 ms.
TEST_F(SseExecutorTest, RejectionsAndFailuresEndWithDisconnectedThenClosed) {
    LoopbackServer server([](const ReceivedRequest& request, QTcpSocket& socket) {
        if (request.target == "/401") {
            socket.write(testing::http_response(401, "no"));
        } else if (request.target == "/big") {
            // No line end follows and the socket stays open, so the size has to end the stream,
            // not a blank line or a cut.
            socket.write(stream_head + "data: " + QByteArray(400, 'x'));
        } else {
            socket.write(stream_head);
        }
    });
    // The loop does not run between the two opens, so the first request is replaced before any
    // reply can come in. Its single answer is `closed`, with neither `opened` nor a reason.
    open(1, server.url("/401"));
    open(2, "");
    ASSERT_TRUE(run_until([&] { return concluded(2); }));
    EXPECT_EQ(answers_of(1), std::vector<SseResponse>{closed}) << "replaced before it opened";
    EXPECT_EQ(answers_of(2), (std::vector<SseResponse>{stream_error("invalid URL"), closed}));

    // The same target, now left to finish. The status arrives before any stream is established, so
    // `opened` must not precede the failure.
    open(3, server.url("/401"));
    ASSERT_TRUE(run_until([&] { return concluded(3); }));
    EXPECT_EQ(answers_of(3),
              (std::vector<SseResponse>{
                  {SseResponse::Disconnected{{SseFailReason::HttpError{401}}}}, closed}));

    open(4, server.url("/big"));
    ASSERT_TRUE(run_until([&] { return concluded(4); }));
    EXPECT_EQ(answers_of(4),
              (std::vector<SseResponse>{opened, stream_error("event too large"), closed}));

    // The head did arrive, so `opened` comes first and the silence after it is what times out.
    open(5, server.url("/quiet"));
    ASSERT_TRUE(run_until([&] { return concluded(5); }));
    EXPECT_EQ(answers_of(5), (std::vector<SseResponse>{opened, stream_error("timed out"), closed}));
}

TEST_F(SseExecutorTest, ANewRequestClosesTheEstablishedStreamFirst) {
    LoopbackServer server([](const ReceivedRequest&, QTcpSocket& socket) {
        socket.write(stream_head + "data: hello\n\n");
    });
    // The handler leaves the connection open and quiet after one event. A 10 s idle limit keeps a
    // timeout from ending the stream before the new request does.
    executor = std::make_unique<SseExecutor>(resolver, connections,
                                             SseSettings{.transfer = {.idle_timeout = 10s}});
    open(1, server.url("/events"));
    // Two answers are `opened` and the chunk, so the stream is established when it gets replaced.
    ASSERT_TRUE(run_until([&] { return answers_of(1).size() == 2; }));
    open(2, server.url("/events"));
    // Checked without running the loop after the second open: the old stream's `closed` has to be
    // resolved inside `execute`, before the new stream can answer anything.
    EXPECT_EQ(answers_of(1), (std::vector<SseResponse>{opened, chunk("data: hello\n\n"), closed}))
        << "no disconnected for a cancelled stream";
    ASSERT_TRUE(run_until([&] { return !answers_of(2).empty(); }));
    EXPECT_EQ(answers_of(2).front(), opened);

    // A close request yields two answers under two ids: the running stream gets its `closed`
    // inside the call, the request itself gets one when the loop turns.
    executor->execute(3, {SseRequest::Close{}});
    EXPECT_TRUE(concluded(2));
    EXPECT_TRUE(answers_of(3).empty()) << "answered on a later turn";
    ASSERT_TRUE(run_until([&] { return concluded(3); }));
    EXPECT_EQ(answers_of(3), std::vector<SseResponse>{closed});
}

// The server's events are a comment or a poke of a few bytes: a longer line or event ends the
// stream (the device reconnects), and a line that never ends is given up at its bound, not read
// on for as long as the server sends it.
TEST_F(SseExecutorTest, ALineOrEventLongerThanTheServerSendsEndsTheStreamBeforeMoreIsRead) {
    // Declared before the server because the handler stores into it by reference, and a flood goes
    // on sending after the handler has returned.
    std::vector<std::unique_ptr<testing::Flood>> floods;
    LoopbackServer server([&floods](const ReceivedRequest& request, QTcpSocket& socket) {
        if (request.target == "/poke") {
            socket.write(stream_head + "event: poke\ndata: {}\n\n");
        } else if (request.target == "/long-line") {
            socket.write(stream_head + "data: " + QByteArray(5000, 'x') + "\n\n");
        } else if (request.target == "/long-event") {
            // 200 lines of 107 bytes make 21,400 bytes. Each line is far shorter than the 5,000
            // byte one above, so this case exercises the event's bound and not the line's.
            QByteArray event;
            for (int line = 0; line < 200; ++line) {
                event += "data: " + QByteArray(100, 'x') + "\n";
            }
            socket.write(stream_head + event + "\n");
        } else {
            // A gigabyte without a line end.
            floods.push_back(std::make_unique<testing::Flood>(socket, stream_head + "data: ", 'x',
                                                              1'000'000'000));
        }
    });
    // `.bounds` is left out, so the default bounds apply instead of the fixture's 256 bytes.
    executor = std::make_unique<SseExecutor>(resolver, connections,
                                             SseSettings{.transfer = {.idle_timeout = 10s}});
    open(1, server.url("/poke"));
    ASSERT_TRUE(run_until([&] { return answers_of(1).size() == 2; }));
    EXPECT_EQ(answers_of(1),
              (std::vector<SseResponse>{opened, chunk("event: poke\ndata: {}\n\n")}));
    std::uint32_t id = 2;
    // The first pass also replaces the poke stream, which is still open. Each target must give the
    // error straight after `opened`: no part of an oversized event is passed on as a chunk.
    for (const std::string path : {"/long-line", "/long-event", "/endless-line"}) {
        open(id, server.url(path));
        ASSERT_TRUE(run_until([&] { return concluded(id); }, 30s)) << path;
        EXPECT_EQ(answers_of(id),
                  (std::vector<SseResponse>{opened, stream_error("event too large"), closed}))
            << path;
        ++id;
    }
    // The last target has been answered with `opened`, so its handler ran and the list is not
    // empty.
    auto& flood = *floods.back();
    ASSERT_TRUE(run_until([&] { return flood.closed; }, 10s));
    // 16 << 20 is 16,777,216 bytes, under 2 % of the gigabyte on offer. The margin is for what
    // socket buffers take in before the server sees the connection end.
    EXPECT_LT(flood.taken, 16 << 20);
}

// A gigabyte without a line end sent in chunks: the stream ends at the line's bound, and the
// process held no more than a few megabytes meanwhile.
TEST_F(SseExecutorTest, AnEndlessLineInChunksEndsTheStreamWithoutItsBytesHeld) {
    // Here the body is framed in chunks. The first, of 6 bytes, is exactly `data: `, and the line
    // goes on through all later ones, so its length has to be counted across chunk borders.
    std::unique_ptr<testing::Flood> flood;
    LoopbackServer server([&flood](const ReceivedRequest&, QTcpSocket& socket) {
        flood = std::make_unique<testing::Flood>(
            socket,
            "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n"
            "Transfer-Encoding: chunked\r\n\r\n6\r\ndata: \r\n",
            'x', 1'000'000'000, testing::Flood::Framing::chunked);
    });
    executor = std::make_unique<SseExecutor>(resolver, connections,
                                             SseSettings{.transfer = {.idle_timeout = 10s}});
    // Comes before the baseline is read: memory freed earlier but still counted as resident would
    // raise `before` and hide growth.
    network::return_freed_memory();
    const auto before = testing::resident_bytes();
    // Set up before the request is sent, so the peak covers the whole transfer and not just its
    // end.
    testing::PeakResident resident;
    open(1, server.url("/v2/client/events"));
    ASSERT_TRUE(run_until([&] { return concluded(1); }, 60s));
    EXPECT_EQ(answers_of(1),
              (std::vector<SseResponse>{opened, stream_error("event too large"), closed}));
    EXPECT_LT(resident.peak() - before, 16 << 20);
    // The pointer stays null until the handler has run, hence the check before the dereference.
    ASSERT_TRUE(run_until([&] { return flood && flood->closed; }, 10s));
    EXPECT_LT(flood->taken, 16 << 20);
}

}  // namespace
}  // namespace orvella::capabilities::sse
