// The client event stream: keepalives while idle, a poke when another device changes something
// (or when a device's own re-key changes what its record of the account says), and the end of the
// stream on either side.
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "app/core/api/client/admit.hpp"
#include "app/core/effects/sse/client_events.hpp"
#include "server/tests/workspace_fixture.hpp"

namespace orvella::devserver::testing {
namespace {

using effects::sse::command::client::ClientSseEvent;
using namespace std::chrono_literals;

// Reads the stream as the shell does: each chunk ends at the first two line feeds.
class EventStream {
  public:
    // Connects at once, on a thread of its own, because the request blocks for as long as the
    // stream lives. The tests then look at what arrived through the waiting methods below.
    EventStream(int port, std::optional<std::string> token)
        : reader_([this, port, token = std::move(token)] {
              httplib::Client client("127.0.0.1", port);
              client.set_read_timeout(60, 0);
              httplib::Headers headers{{"Accept", "text/event-stream"},
                                       {"Cache-Control", "no-cache"}};
              if (token) {
                  headers.emplace("Authorization", "Bearer " + *token);
              }
              std::string buffer;
              // Returns only when the stream is over: the server ended it, the connection failed,
              // or the receiver below gave up.
              client.Get(
                  "/v2/client/events", headers,
                  [this](const httplib::Response& response) {
                      const std::lock_guard lock(mutex_);
                      status_ = response.status;
                      arrived_.notify_all();
                      // Returning true lets the client go on to read the body; false would cancel
                      // the request after the headers.
                      return true;
                  },
                  [this, &buffer](const char* data, std::size_t length) {
                      // Data may arrive cut at any point, so it is collected until a chunk is
                      // complete. The buffer is used by the reader thread alone and needs no lock.
                      buffer.append(data, length);
                      for (auto end = buffer.find("\n\n"); end != std::string::npos;
                           end = buffer.find("\n\n")) {
                          const std::lock_guard lock(mutex_);
                          // The two line feeds stay with the chunk, so interpret sees it as it was
                          // sent. From "a\n\nb" the chunk "a\n\n" is queued, and "b" waits for the
                          // rest.
                          chunks_.push_back(buffer.substr(0, end + 2));
                          buffer.erase(0, end + 2);
                          arrived_.notify_all();
                      }
                      // Returning false makes the client drop the connection. This is looked at
                      // only when data arrives, so closing an idle stream takes until the next
                      // keepalive.
                      return !closing_;
                  });
              // Reached however the request ended, even if no response came. Waking the waiters
              // here saves them from sitting out their full time.
              const std::lock_guard lock(mutex_);
              ended_ = true;
              arrived_.notify_all();
          }) {}

    ~EventStream() { close(); }

    // Asks the reader to stop and waits until it has. A second call finds nothing to join, so a
    // test may close the stream itself and leave the destructor to call this again.
    void close() {
        closing_ = true;
        if (reader_.joinable()) {
            reader_.join();
        }
    }

    std::optional<int> status(std::chrono::milliseconds within = 2s) {
        std::unique_lock lock(mutex_);
        // Also wakes when the stream ends, so a failed connection gives an empty status at once
        // and not after the full wait.
        arrived_.wait_for(lock, within, [&] { return status_.has_value() || ended_; });
        return status_;
    }

    // The next chunk, or nothing when none came in time or the stream ended.
    std::optional<std::string> next(std::chrono::milliseconds within = 2s) {
        std::unique_lock lock(mutex_);
        // The queue is checked after the wait and not the end of the stream, so chunks that came
        // in before the end are still handed out.
        arrived_.wait_for(lock, within, [&] { return !chunks_.empty() || ended_; });
        if (chunks_.empty()) {
            return std::nullopt;
        }
        auto chunk = std::move(chunks_.front());
        chunks_.pop_front();
        return chunk;
    }

    bool ended(std::chrono::milliseconds within = 2s) {
        std::unique_lock lock(mutex_);
        // False means that the stream was still open after the whole wait, so a test that expects
        // false takes that long.
        return arrived_.wait_for(lock, within, [&] { return ended_; });
    }

    // What the core makes of the chunks that arrive in `period`.
    std::vector<ClientSseEvent> events_during(std::chrono::milliseconds period) {
        std::vector<ClientSseEvent> events;
        // Measured in real time, not with the harness's clock, since the server sends to real
        // connections. Chunks already queued before the call are counted as well.
        const auto until = std::chrono::steady_clock::now() + period;
        while (std::chrono::steady_clock::now() < until) {
            const auto chunk = next(std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now()));
            if (!chunk) {
                continue;
            }
            for (const auto event : interpret(*chunk)) {
                events.push_back(event);
            }
        }
        return events;
    }

    // Passes one chunk through the client's own decoding, so the tests count what the app would
    // act on and not the raw text.
    static std::vector<ClientSseEvent> interpret(const std::string& chunk) {
        return effects::sse::command::client::client_stream_events(
            {effects::sse::SseResponse::Chunk{{chunk.begin(), chunk.end()}}});
    }

  private:
    // Guards the chunks, the status and the end flag, which the reader thread writes and the test
    // thread reads.
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::string> chunks_;
    std::optional<int> status_;
    bool ended_ = false;
    // Set by the test's thread and read by the reader without the lock, so it has to be atomic.
    std::atomic<bool> closing_ = false;
    // Declared last because members are built in this order: the thread starts at once and uses
    // the mutex, the queue and the flags, which must exist by then.
    std::thread reader_;
};

// With a keepalive every 50 milliseconds the idle test is quick, and so is closing a stream, which
// waits for the next data.
Policy quick_keepalive() {
    Policy policy;
    policy.keepalive_interval = 50ms;
    return policy;
}

long pokes_in(const std::vector<ClientSseEvent>& events) {
    return std::count(events.begin(), events.end(), ClientSseEvent::Poked);
}

TEST(EventStream, SendsKeepalivesThatAreNoEventsWhileIdle) {
    Harness harness(quick_keepalive());
    const auto account = harness.sign_up("ada@example.com");
    EventStream stream(harness.port(), account.device.token.token);
    EXPECT_EQ(stream.status(), 200);
    for (int i = 0; i < 3; ++i) {
        const auto chunk = stream.next();
        ASSERT_TRUE(chunk);
        // In an event stream a line that begins with a colon is a comment. It keeps the connection
        // busy but must not reach the app as an event, as the next line checks.
        EXPECT_TRUE(chunk->starts_with(":")) << *chunk;
        EXPECT_TRUE(EventStream::interpret(*chunk).empty());
    }
}

TEST(EventStream, PokesTheOtherDevicesOfTheAccountOnly) {
    Harness harness(quick_keepalive());
    const auto account = harness.sign_up("ada@example.com");
    const auto second = harness.add_device(
        "ada@example.com", encryption::passphrase::Identity::generate().to_recipient());
    const auto stranger = harness.sign_up("grace@example.com");
    EventStream own(harness.port(), account.device.token.token);
    EventStream other(harness.port(), second.token.token);
    EventStream elsewhere(harness.port(), stranger.device.token.token);
    // A poke reaches only streams that are open at that moment. Without waiting for all three, the
    // admission could come too early and its poke be missed.
    ASSERT_TRUE(eventually([&] { return harness.server().open_streams() == 3; }));

    ASSERT_TRUE(harness.typed<api::client::admit::PostClientAdmitResponse>(
        harness.request(Method::Post, {ClientEndpoint::Admit}, account.device.token,
                        body(api::client::admit::PostClientAdmitRequest{second.client_id}))));

    // The stream that expects a poke is read first. Pokes sent to the others meanwhile stay in
    // their queues, so the shorter waits that follow would still find them.
    EXPECT_EQ(pokes_in(other.events_during(300ms)), 1);
    EXPECT_EQ(pokes_in(own.events_during(100ms)), 0);
    EXPECT_EQ(pokes_in(elsewhere.events_during(100ms)), 0);
}

// A pushed version pokes the other devices of the account; the device that pushed it only when
// its re-key turned a joined client active, which its own record still lists as joined.
TEST(EventStream, PokesTheDeviceThatPushedOnlyWhenItsReKeyActivatedAJoinedClient) {
    using Kind = api::workspace::versions::WorkspaceVersionKind;
    // One row per situation in which a version is pushed, with the number of pokes that the
    // pushing device and the second one should each receive.
    struct Case {
        std::string name;
        // Prepares the account with the second device and gives the version to push once both
        // streams are open, so that only the push's pokes are counted.
        std::function<api::workspace::versions::PostWorkspaceVersionRequest(Workspace&,
                                                                            const Device&)>
            prepare;
        long pusher_pokes;
        long second_pokes;
    };
    const std::vector<Case> cases = {
        {"a change while the second device is pending",
         [](Workspace& workspace, const Device&) {
             return workspace.version(Kind::Change, 1, 1, 1);
         },
         0, 1},
        {"the re-key that activates the admitted device",
         [](Workspace& workspace, const Device& second) {
             // The admission happens before the streams open, so its own poke is not counted. The
             // push then makes the joined device active, and both devices are told.
             workspace.admit(second);
             return workspace.version(Kind::Snapshot, 1, 1, 2);
         },
         1, 1},
        {"a change after the re-key",
         [](Workspace& workspace, const Device& second) {
             workspace.admit(second);
             // The re-key is already done here, so the second device is active before the counted
             // push. An ordinary change no longer concerns the record of the device that sends it.
             EXPECT_TRUE(workspace.push(workspace.version(Kind::Snapshot, 1, 1, 2)));
             return workspace.version(Kind::Change, 2, 2, 2);
         },
         0, 1},
        {"the re-key sent again",
         [](Workspace& workspace, const Device& second) {
             workspace.admit(second);
             const auto rekey = workspace.version(Kind::Snapshot, 1, 1, 2);
             EXPECT_TRUE(workspace.push(rekey));
             // Returns the very request that was already pushed. The server accepts it again but
             // nothing changes, so nobody is poked.
             return rekey;
         },
         0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new workspace for each row keeps the ring, the cursor and the open streams of one row
        // out of the next.
        Workspace workspace{Harness(quick_keepalive())};
        const auto second = workspace.add_second_device();
        const auto pushed = c.prepare(workspace, second);
        EventStream own(workspace.harness.port(), workspace.account.device.token.token);
        EventStream other(workspace.harness.port(), second.token.token);
        ASSERT_TRUE(eventually([&] { return workspace.harness.server().open_streams() == 2; }));

        const auto reply = workspace.push(pushed);
        ASSERT_TRUE(reply) << failure_of(reply);
        EXPECT_EQ(pokes_in(other.events_during(300ms)), c.second_pokes);
        EXPECT_EQ(pokes_in(own.events_during(100ms)), c.pusher_pokes);
    }
}

TEST(EventStream, IsReleasedWhenTheDeviceDisconnects) {
    Harness harness(quick_keepalive());
    const auto account = harness.sign_up("ada@example.com");
    {
        EventStream stream(harness.port(), account.device.token.token);
        ASSERT_TRUE(eventually([&] { return harness.server().open_streams() == 1; }));
        // By the time this returns, the reader has finished and the connection is closed on the
        // device's side. The server may notice a little later, which is why its count is polled
        // afterwards.
        stream.close();
    }
    EXPECT_TRUE(eventually([&] { return harness.server().open_streams() == 0; }));
}

TEST(EventStream, IsRefusedWithoutCredentialsAndEndsWhenTheClientIsRevoked) {
    Harness harness(quick_keepalive());
    const auto account = harness.sign_up("ada@example.com");
    EventStream anonymous(harness.port(), std::nullopt);
    EXPECT_EQ(anonymous.status(), 401);

    const auto second = harness.add_device(
        "ada@example.com", encryption::passphrase::Identity::generate().to_recipient());
    EventStream stream(harness.port(), second.token.token);
    // Waiting for the status makes sure that the stream was accepted before the revocation.
    // Otherwise the end seen below could be that of a refused connection.
    ASSERT_EQ(stream.status(), 200);
    ASSERT_TRUE(harness.empty(
        harness.request(Method::Post, {ClientEndpoint::Revoke}, account.device.token,
                        body(api::client::revoke::PostClientRevokeRequest{second.client_id}))));
    // The revocation ends a stream that is already open; it does not wait for the device to make
    // its next request.
    EXPECT_TRUE(stream.ended());
    // Reconnecting is refused with the reason.
    EventStream again(harness.port(), second.token.token);
    EXPECT_EQ(again.status(), 401);
}

TEST(EventStream, EndsWhenTheServerStops) {
    Harness harness(quick_keepalive());
    const auto account = harness.sign_up("ada@example.com");
    EventStream stream(harness.port(), account.device.token.token);
    ASSERT_EQ(stream.status(), 200);
    harness.server().stop();
    // Stopping the server also ends the streams that are still open, so the device does not have
    // to wait for its read timeout.
    EXPECT_TRUE(stream.ended());
}

TEST(EventStream, OpensAgainOnceTheStoppedServerListensAgainWithItsStore) {
    Harness harness(quick_keepalive());
    const auto account = harness.sign_up("ada@example.com");
    // Uses the raw result, because the test has to tell a server that cannot be reached from one
    // that answers.
    const auto session = [&] {
        return harness.perform(
            harness.request(Method::Get, {ClientEndpoint::Session}, account.device.token));
    };
    harness.server().stop();
    // An error here means that no response came at all, unlike a refusal, which would arrive as a
    // response with its status.
    EXPECT_TRUE(orvella::holds_alternative<HttpResult::Err>(session().value));

    // The same port is asked for again because the requests are still addressed to it. Start
    // returns the port it listens on, so the comparison also shows that it was granted.
    ASSERT_EQ(harness.server().start(harness.port()), harness.port());
    const auto resumed = session();
    ASSERT_TRUE(orvella::holds_alternative<HttpResult::Ok>(resumed.value));
    // The token was issued before the stop, so a status of 200 shows that the accounts and
    // sessions outlived it.
    EXPECT_EQ(orvella::get<HttpResult::Ok>(resumed.value).response.status, 200);
    EventStream stream(harness.port(), account.device.token.token);
    EXPECT_EQ(stream.status(), 200);
    // The first chunk is a comment sent on opening, so a device can see that the stream works
    // without waiting for a keepalive.
    EXPECT_EQ(stream.next(), ": open\n\n");
    // The wait covers about four keepalive intervals, enough to show that the new stream stays
    // open after its first chunk.
    EXPECT_FALSE(stream.ended(200ms));
}

}  // namespace
}  // namespace orvella::devserver::testing
