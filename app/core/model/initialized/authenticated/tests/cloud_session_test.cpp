// The cloud session inside the signed-in session: reconnects of the event stream, polls and
// their retries, storing and swapping snapshots, the session check and rejections.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/core/model/testing/authenticated_fixture.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticated::testing {
namespace {

using api::auth::authentication::ClientAuthenticationError;
using api::client::ClientSnapshot;
using cloud_session::poke_receiver::ConnectionStatus;
using effects::http::types::CloudError;
using effects::time::TimeResponse;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// How the driver lists the cancelling of a timer. It comes ahead of the timer that takes the place
// of the cancelled one, so a list without it says that no timer was outstanding.
const std::string clear = "clear";

// Reads "timer 30000000000" as 30000000000. Any request without the "timer " prefix gives 0
// instead of throwing, and 0 lies below every range that jittered_timer accepts, so a wrong
// request shows up as a failed match.
std::uint64_t timer_nanos(const std::string& request) {
    return request.starts_with("timer ") ? std::stoull(request.substr(6)) : 0;
}

// A wait of the jittered back-off: in the upper half of `seconds`.
::testing::Matcher<const std::string&> jittered_timer(std::uint64_t seconds) {
    // Both ends count: for 8 seconds it accepts 4000000000 to 8000000000 ns. Neighbouring steps of
    // a doubling back-off therefore meet only at a single value, and a match tells which step was
    // reached.
    return ::testing::ResultOf("the timer's nanoseconds", timer_nanos,
                               ::testing::AllOf(::testing::Ge(seconds * 500'000'000ULL),
                                                ::testing::Le(seconds * 1'000'000'000ULL)));
}
// A write to this key is expected only where a stored snapshot changes the access state. A
// snapshot that brings the same state leaves the secret store alone.
const std::string access_state_key = model::testing::sample_key_prefix + ".clientAccessState";

TEST(PokeReceiverDelay, ServerSuppliedWaitsSaturateInsteadOfWrapping) {
    using state_machine::retry::Duration;
    constexpr auto most = std::numeric_limits<std::uint64_t>::max();
    // The largest count of whole seconds that fits is 18446744073, which leaves 709551615 ns up to
    // the maximum. The fourth case lands exactly on the maximum by plain arithmetic, the fifth is
    // one nanosecond past it and must stay there, and the last overflows in the multiplication
    // already.
    const std::vector<std::pair<Duration, std::uint64_t>> cases = {
        {{0, 0}, 0},
        {{1, 5}, 1'000'000'005},
        // Retry-After: 18446744074 once wrapped to 0.29 s.
        {{18'446'744'074, 0}, most},
        {{18'446'744'073, 709'551'615}, most},
        {{18'446'744'073, 709'551'616}, most},
        {{most, Duration::nanos_per_second - 1}, most},
    };
    for (const auto& [delay, nanos] : cases) {
        EXPECT_EQ(cloud_session::poke_receiver::to_time_duration(delay).nanos, nanos)
            << delay.seconds << " s " << delay.nanos << " ns";
    }
}

PokeReceiverEvent disconnected() {
    return {PokeReceiverEvent::SseDisconnected{}};
}

// Hands the result of a poll straight to the session without answering the request in the probe. A
// test can thus deliver more results than it took requests, and must itself keep count of which
// polls are out.
CloudSessionEvent polled(Result<ClientSnapshot, CloudError> result) {
    return {CloudSessionEvent::Polled{std::move(result)}};
}

CloudSessionEvent poll_failed(CloudError error) {
    return polled(Unexpected(std::move(error)));
}

CloudError network_error() {
    return {CloudError::NetworkError{"offline"}};
}

// Differs from the sample scope in the user alone, so a rejection of it can only come from
// comparing users. other_client_scope does the same for the client.
effects::storage::files::layout::LocalClientScope other_user_scope() {
    auto scope = model::testing::sample_scope();
    scope.user = api::id::UserPublicId::from_str("33333333-3333-4333-8333-333333333333").value();
    return scope;
}

effects::storage::files::layout::LocalClientScope other_client_scope() {
    auto scope = model::testing::sample_scope();
    scope.client =
        api::id::ClientPublicId::from_str("44444444-4444-4444-8444-444444444444").value();
    return scope;
}

// The index has to land on a request that arms a timer, since the get asks for NotifyAfter. Where
// a disconnect replaces a timer, the clear goes first and the new timer is found at index 1.
effects::time::TimerId timer_of(Driver& driver, std::size_t index) {
    const auto& request = driver.probe().request<effects::time::TimeRequest>(index);
    return orvella::get<effects::time::TimeRequest::NotifyAfter>(request.value).id;
}

TEST(CloudSessionStart, OpensTheStreamPollsChecksTheSessionAndEntersTheKind) {
    // The first value of the setup decides whether the workspace is locked, the second is the
    // access state, and the third says whether there is a client token, which a rejection later
    // reports as has_client_token.
    struct Case {
        SessionSetup setup;
        std::string kind;
        std::vector<std::string> kind_requests;
    };
    // The lock wins over the access state: a locked session that is Active reads no workspace. Of
    // the unlocked ones, Pending and Joined both wait in activating, and only Active goes on to
    // read the accepted workspace.
    for (const auto& [setup, kind, kind_requests] :
         {Case{{false, ClientAccessState::Active, true},
               "locked: locked (3 attempts remaining)",
               {}},
          Case{{true, ClientAccessState::Pending, true}, "activating: activating", {}},
          Case{{true, ClientAccessState::Joined, true}, "activating: activating", {}},
          Case{{true, ClientAccessState::Active, true},
               active_reading,
               {read_accepted_workspace}}}) {
        Driver driver(setup);
        EXPECT_EQ(driver.kind(), kind);
        // The stream, the poll and the session check go out in this order whatever the kind, even
        // when locked. What the kind itself asks for follows, and the render closes the list.
        std::vector<std::string> expected{open_stream, poll, session_check};
        expected.insert(expected.end(), kind_requests.begin(), kind_requests.end());
        expected.push_back(render);
        EXPECT_EQ(driver.requests(), expected);
        EXPECT_EQ(driver.model().session().security_context.access_state, setup.access);
        EXPECT_EQ(driver.model().session().poke_receiver.status, ConnectionStatus::Connecting);
    }
}

// Past the five counted attempts the device shows itself offline, once, and goes on reconnecting
// with a back-off capped at eight seconds; a reconnect that fires while offline keeps the window
// offline instead of flickering back to "Reconnecting…".
TEST(PokeReceiver, DisconnectsBackOffThenGoOfflineAndKeepReconnecting) {
    log::testing::RecordCapture capture;
    Driver driver;
    // Nothing is outstanding at the first disconnect, so no clear precedes the timer. The four
    // below are never given time to fire, so each one must cancel its predecessor.
    EXPECT_THAT(driver.receiver(disconnected()), ElementsAre(jittered_timer(1), render, poll));
    for (const std::uint64_t seconds : {2, 4, 8, 16}) {
        EXPECT_THAT(driver.receiver(disconnected()),
                    ElementsAre(clear, jittered_timer(seconds), render, poll));
        EXPECT_EQ(driver.model().session().poke_receiver.status, ConnectionStatus::Reconnecting);
    }
    // The fifth timer is still outstanding at the sixth disconnect; each later one has fired.
    EXPECT_THAT(driver.receiver(disconnected()),
                ElementsAre(clear, jittered_timer(1), render, poll));
    // The second ladder began with 1 second at the sixth disconnect and goes on 2, 4, 8, then
    // stays at 8, while the first one went up to 16. Firing the timer first takes it off the
    // receiver, which is why these disconnects list no clear.
    for (const std::uint64_t seconds : {2, 4, 8, 8, 8}) {
        const auto id = *driver.model().session().poke_receiver.reconnect_timer;
        EXPECT_THAT(driver.receiver({PokeReceiverEvent::RetryTimerFired{
                        id, TimeResponse{TimeResponse::DurationElapsed{id}}}}),
                    ElementsAre(open_stream));
        EXPECT_EQ(driver.model().session().poke_receiver.status, ConnectionStatus::Offline);
        EXPECT_THAT(driver.receiver(disconnected()),
                    ElementsAre(jittered_timer(seconds), render, poll));
        EXPECT_EQ(driver.model().session().poke_receiver.status, ConnectionStatus::Offline);
    }
    // Six disconnects in this test find the device past its counted attempts, but the warning is
    // logged only on the change to Offline. A warning for each would fail here.
    EXPECT_THAT(capture.messages(log::Level::warn),
                ElementsAre("sse reconnect attempts exhausted; offline, still reconnecting"));
}

// Devices one outage dropped do not all come back in the same second: the reconnect and poll
// retry waits are spread, as every server retry's is.
TEST(PokeReceiver, ReconnectAndPollRetryWaitsAreSpread) {
    // One differing value among the twenty is enough. The front element is the timer because a
    // first disconnect clears nothing; were it another request, timer_nanos would give 0 for every
    // device and the set would keep a single entry.
    std::set<std::uint64_t> reconnects;
    std::set<std::uint64_t> poll_retries;
    for (int device = 0; device < 20; ++device) {
        Driver driver;
        const auto reconnect = driver.receiver(disconnected());
        ASSERT_FALSE(reconnect.empty());
        reconnects.insert(timer_nanos(reconnect.front()));
        const auto retry = driver.session(poll_failed(network_error()));
        ASSERT_FALSE(retry.empty());
        poll_retries.insert(timer_nanos(retry.front()));
    }
    EXPECT_GT(reconnects.size(), 1U);
    EXPECT_GT(poll_retries.size(), 1U);
}

// The steady timer an open stream arms: thirty seconds, not spread.
const std::string steady_timer = "timer 30000000000";

// The stream must have been opened before this is called, because the timer is dereferenced
// unchecked. The event keeps the id it was built with, so a copy held back can be replayed later
// as the firing of a timer since replaced.
PokeReceiverEvent steady_timer_fired(Driver& driver) {
    const auto id = *driver.model().session().poke_receiver.steady_timer;
    return {
        PokeReceiverEvent::SteadyTimerFired{id, TimeResponse{TimeResponse::DurationElapsed{id}}}};
}

// A stream that opens again after a disconnect polls at once, even with a poll retry waiting:
// the pokes sent while it was down were never heard. The back-off starts again once the stream
// has stayed open for the steady time.
TEST(PokeReceiver, AReopenedStreamPollsForWhatItMissedAndStartsTheBackOffAgainOnceSteady) {
    Driver driver;
    EXPECT_THAT(driver.receiver({PokeReceiverEvent::SseOpen{}}), ElementsAre(steady_timer))
        << "the first open follows the start's own poll";
    // Seven disconnects use up the five counted attempts and reach 2 seconds on the offline
    // ladder. An eighth without a restart would wait 4 seconds, in the range of 2 to 4, so the 1
    // second expected at the end can only come from a back-off that began again.
    for (int i = 0; i < 7; ++i) {
        driver.receiver(disconnected());
    }
    EXPECT_THAT(driver.session(poll_failed(network_error())), ElementsAre(jittered_timer(1)));
    EXPECT_THAT(driver.receiver({PokeReceiverEvent::SseOpen{}}), ElementsAre(steady_timer, poll));
    // No disconnect lies between these two opens, so nothing was missed and no poll goes out. The
    // steady time is measured afresh, which is why the running steady timer is cancelled and armed
    // again.
    EXPECT_THAT(driver.receiver({PokeReceiverEvent::SseOpen{}}), ElementsAre(clear, steady_timer));
    EXPECT_THAT(driver.receiver(steady_timer_fired(driver)), IsEmpty());
    // No poll is listed, unlike at other disconnects: the retry armed by the failed poll above has
    // not fired yet and holds it back. Reopening the stream polled past that retry but did not
    // cancel it.
    EXPECT_THAT(driver.receiver(disconnected()), ElementsAre(clear, jittered_timer(1), render));
}

// A server that opens the stream and breaks it at once (an event past its bound, a body that is
// no event stream) is retried with the same growing back-off as one that refuses it, not once a
// second for ever with two polls each time. The steady timer of an earlier stream starts nothing
// again.
TEST(PokeReceiver, AStreamThatBreaksAsItOpensBacksOffAsARefusedOneDoes) {
    struct Case {
        const char* name;
        bool stale_steady_timer_fires;
    };
    for (const auto& [name, stale_steady_timer_fires] :
         {Case{"broken at once", false}, Case{"an earlier stream's steady timer", true}}) {
        SCOPED_TRACE(name);
        Driver driver;
        driver.receiver({PokeReceiverEvent::SseOpen{}});
        // Built while the first stream is open, so it carries that stream's timer id. By the time
        // it is sent the stream has broken, and the id must no longer match a timer the receiver
        // waits for.
        auto stale = steady_timer_fired(driver);
        // The stream opens after every disconnect but is never steady, so the count has to survive
        // the opens. If an open or the stale timer reset it, the second round would wait at most 1
        // second instead of 1 to 2.
        for (const std::uint64_t seconds : {1, 2, 4, 8, 16}) {
            EXPECT_THAT(driver.receiver(disconnected()),
                        ::testing::Contains(jittered_timer(seconds)));
            if (stale_steady_timer_fires) {
                EXPECT_THAT(driver.receiver(stale), IsEmpty());
            }
            driver.receiver({PokeReceiverEvent::SseOpen{}});
        }
        // This 1 second is not a restart: it is the first step after the five counted attempts.
        // The status tells the two apart, as a back-off that had begun again would not be Offline.
        EXPECT_THAT(driver.receiver(disconnected()), ::testing::Contains(jittered_timer(1)));
        EXPECT_EQ(driver.model().session().poke_receiver.status, ConnectionStatus::Offline);
    }
}

TEST(PokeReceiver, OnlyTheOutstandingReconnectTimerReopensTheStream) {
    Driver driver;
    driver.receiver(disconnected());
    const auto replaced = timer_of(driver, 0);
    driver.receiver(disconnected());
    const auto current = timer_of(driver, 1);

    // The replaced timer may still report that it elapsed after a newer one was armed. Its id no
    // longer matches, and reopening on it would cut the current wait short.
    EXPECT_THAT(driver.receiver({PokeReceiverEvent::RetryTimerFired{
                    replaced, TimeResponse{TimeResponse::DurationElapsed{replaced}}}}),
                IsEmpty());
    // Here the id is the right one, but the answer says the timer was cleared and not that its
    // time ran out. Both must hold before the stream is opened.
    EXPECT_THAT(driver.receiver({PokeReceiverEvent::RetryTimerFired{
                    current, TimeResponse{TimeResponse::Cleared{current}}}}),
                IsEmpty());

    // This firing goes through the probe, so it also covers the way from the runtime's answer back
    // to the event, which the hand-built events above skip.
    driver.receiver(disconnected());
    ASSERT_TRUE(
        driver.probe().answer(1, TimeResponse{TimeResponse::DurationElapsed{timer_of(driver, 1)}}));
    auto fired = driver.probe().take_events();
    ASSERT_EQ(fired.size(), 1U);
    EXPECT_THAT(driver.send(std::move(fired[0])), ElementsAre(open_stream));
    EXPECT_EQ(driver.model().session().poke_receiver.status, ConnectionStatus::Reconnecting);
    // The fired timer has to be forgotten, or the next disconnect would ask to clear a timer that
    // no longer runs.
    EXPECT_FALSE(driver.model().session().poke_receiver.reconnect_timer.has_value());
}

TEST(PokeReceiver, AStreamRefusalOnlyLeadsToAPoll) {
    Driver driver;
    // A refused stream gets the same requests as a dropped one and does not end the session by
    // itself. The poll it sends decides: only a refusal given to that poll would finish the
    // session.
    EXPECT_THAT(driver.receiver({PokeReceiverEvent::SseAuthRejected{}}),
                ElementsAre(jittered_timer(1), render, poll));
    EXPECT_FALSE(driver.finished());
    const auto active = model::testing::sample_snapshot(ClientAccessState::Active);
    // Two polls are out by now, the start's and the one sent for the refusal, so two answers are
    // delivered. A poke that arrives while a poll is out would only be noted, not polled for at
    // once.
    driver.session(polled(active));
    driver.session(polled(active));
    EXPECT_THAT(driver.receiver({PokeReceiverEvent::SsePoked{}}),
                ElementsAre(poll, timer_seconds(1)));
}

// Pokes that arrive while a poll is out, or within a second of the last poll for pokes, are owed
// one poll together, sent once both are over: two hundred thousand of them cost two polls, and
// none when a retry will poll.
TEST(PokeReceiver, AFloodOfPokesCollapsesIntoOnePollAfterTheOneOut) {
    const auto active = model::testing::sample_snapshot(ClientAccessState::Active);
    // Returns the requests of all the pokes added up, so a result of 0 proves that not one of them
    // caused a poll, a timer or a render.
    const auto poked = [](Driver& driver, int pokes) {
        std::size_t requests = 0;
        for (int i = 0; i < pokes; ++i) {
            requests += driver.receiver({PokeReceiverEvent::SsePoked{}}).size();
        }
        return requests;
    };
    const CloudSessionEvent interval_over{CloudSessionEvent::OwedPollTimerFired{}};
    Driver driver;
    EXPECT_EQ(poked(driver, 100'000), 0U) << "the start's poll is out";
    // The answer settles three things at once: "now" asks for the time to stamp the snapshot with,
    // the pokes noted so far get their one poll together with its interval timer, and the render
    // shows the session going online.
    EXPECT_THAT(driver.session(polled(active)), ElementsAre("now", poll, timer_seconds(1), render))
        << "the owed poll, and the interval before the next";
    EXPECT_EQ(poked(driver, 100'000), 0U) << "the owed poll is out";
    // The second batch of pokes is still owed a poll here. The answer alone does not release it,
    // because the interval that began with the last poll has not ended; the timer below does.
    EXPECT_THAT(driver.session(polled(active)), ElementsAre("now")) << "the interval runs";
    EXPECT_EQ(poked(driver, 100'000), 0U) << "the interval runs";
    EXPECT_THAT(driver.session(interval_over), ElementsAre(poll, timer_seconds(1)));
    EXPECT_THAT(driver.session(polled(active)), ElementsAre("now")) << "no poke waited";
    EXPECT_THAT(driver.session(interval_over), IsEmpty()) << "an interval without pokes owes none";
    EXPECT_THAT(driver.receiver({PokeReceiverEvent::SsePoked{}}),
                ElementsAre(poll, timer_seconds(1)))
        << "a poke after a quiet interval polls at once";

    EXPECT_EQ(poked(driver, 1'000), 0U);
    EXPECT_THAT(driver.session(poll_failed(network_error())), ElementsAre(jittered_timer(1)))
        << "the retry polls for the pokes";
    EXPECT_EQ(poked(driver, 1'000), 0U);
    // The end of the interval must not send the owed poll past a waiting retry, or a failing
    // server would be asked more often than the back-off allows.
    EXPECT_THAT(driver.session(interval_over), IsEmpty()) << "the retry still waits";
    EXPECT_THAT(driver.session({CloudSessionEvent::PollRetryTimerFired{}}), ElementsAre(poll));
    // The pokes were covered by the retry's poll, so its answer asks for the time only. A poll in
    // this list would mean that the debt had been paid twice.
    EXPECT_THAT(driver.session(polled(active)), ElementsAre("now"));
}

// A stream that pokes before every answer, on round trips that take no time at all: the polls
// for its pokes go out a second of the runtime's clock apart. Once an interval passes without a
// poke, a poke goes out at once again.
TEST(PokeReceiver, AStreamThatKeepsPokingIsPolledAtMostOnceASecond) {
    const auto active = model::testing::sample_snapshot(ClientAccessState::Active);
    const auto poke = [](Driver& driver) {
        EXPECT_THAT(driver.receiver({PokeReceiverEvent::SsePoked{}}), IsEmpty());
    };
    Driver driver;
    // Begins at one because constructing the driver has already sent the start's poll, which is
    // also why poll_out is true from the outset.
    std::uint64_t polls = 1;
    bool poll_out = true;
    std::optional<std::uint64_t> wait;
    // Moves only when an interval timer is answered. Round trips cost nothing on it, which is the
    // hardest case for the limit, since only the interval can then hold polls apart.
    std::uint64_t clock_nanos = 0;
    // Answers the poll out at once, or else ends the interval.
    const auto answer = [&] {
        std::vector<std::string> requests;
        if (poll_out) {
            poll_out = false;
            requests = driver.session(polled(active));
        } else if (wait) {
            // The wait is emptied before the event is sent, because the requests that come back
            // may arm the next interval and set it again. Clearing it afterwards would lose that
            // timer.
            clock_nanos += *std::exchange(wait, std::nullopt);
            requests = driver.session({CloudSessionEvent::OwedPollTimerFired{}});
        }
        for (const auto& request : requests) {
            if (request == poll) {
                ++polls;
                poll_out = true;
            } else if (request.starts_with("timer ")) {
                EXPECT_EQ(request, timer_seconds(1));
                wait = timer_nanos(request);
            }
        }
    };
    for (int round = 0; round < 200; ++round) {
        // A poke must find either a poll out or an interval running. With neither, it would be
        // polled for at once and the helper's expectation of no requests would fail.
        ASSERT_TRUE(poll_out || wait) << "pokes owed nothing in round " << round;
        poke(driver);
        answer();
    }
    constexpr std::uint64_t nanos_per_second = 1'000'000'000;
    // Two polls may go out at time zero, the start's and the first one owed; each further one
    // needs a second. Over the 200 rounds, every even round sends a poll, which makes 101 with the
    // start's, and 99 intervals elapse: 101 is exactly 2 + 99, so one poll more would break the
    // limit.
    EXPECT_LE(polls * nanos_per_second, 2 * nanos_per_second + clock_nanos)
        << polls << " polls in " << clock_nanos << " ns";

    // The stream falls quiet: the poll owed to its last poke, then an interval without any.
    for (int round = 0; round < 4 && (poll_out || wait); ++round) {
        // Three steps are enough: the interval ends and sends the poll owed, that poll is
        // answered, and its own interval ends with nothing owed. The bound of four keeps a session
        // that never falls quiet from looping for ever.
        answer();
    }
    EXPECT_FALSE(poll_out || wait);
    EXPECT_THAT(driver.receiver({PokeReceiverEvent::SsePoked{}}),
                ElementsAre(poll, timer_seconds(1)));
    // This poke comes while the poll is out. The answer then finds the interval still running, so
    // the poll owed goes out when the interval ends and not with the answer.
    poke(driver);
    EXPECT_THAT(driver.session(polled(active)), ElementsAre("now"));
    EXPECT_THAT(driver.session({CloudSessionEvent::OwedPollTimerFired{}}),
                ElementsAre(poll, timer_seconds(1)));
    EXPECT_THAT(driver.session(polled(active)), ElementsAre("now"));
}

TEST(PollRetry, ConsecutiveFailuresWaitLongerUpToThirtySeconds) {
    Driver driver;
    // After 16 the wait is capped at 30 and not doubled to 32. The retry has to fire in each
    // round, because a failure that arrives while one is waiting arms no timer and does not move
    // the back-off on.
    for (const std::uint64_t seconds : {1, 2, 4, 8, 16, 30, 30}) {
        EXPECT_THAT(driver.session(poll_failed(network_error())),
                    ElementsAre(jittered_timer(seconds)));
        EXPECT_THAT(driver.session({CloudSessionEvent::PollRetryTimerFired{}}), ElementsAre(poll));
    }
}

TEST(PollRetry, AnOutstandingRetryHoldsBackFurtherPolls) {
    Driver driver;
    EXPECT_THAT(driver.session(poll_failed(network_error())), ElementsAre(jittered_timer(1)));
    EXPECT_THAT(driver.session(poll_failed(network_error())), IsEmpty());
    EXPECT_THAT(driver.receiver({PokeReceiverEvent::SsePoked{}}), IsEmpty());
    // The refresh timer keeps its own rhythm and is armed as usual, but neither the refresh nor
    // its timer polls while the retry waits.
    EXPECT_THAT(driver.session({CloudSessionEvent::Refresh{}}), ElementsAre(timer_seconds(1)));
    EXPECT_THAT(driver.session({CloudSessionEvent::RefreshTimerFired{}}), IsEmpty());
}

TEST(PollRetry, RateLimitsWaitTheServersDelayOfAtLeastOneSecondAndAtMostFiveMinutes) {
    struct Case {
        std::optional<std::uint64_t> retry_after;
        ::testing::Matcher<const std::string&> timer;
    };
    // A delay named by the server is kept within 1 to 300 seconds and is not spread: 0 becomes 1,
    // 120 stays, and 31536000, a year of 365 days, becomes 300. Without a delay, the ordinary
    // jittered back-off applies from its first step.
    for (const auto& [retry_after, timer] :
         {Case{0, timer_seconds(1)}, Case{120, timer_seconds(120)},
          Case{31'536'000, timer_seconds(300)}, Case{std::nullopt, jittered_timer(1)}}) {
        Driver driver;
        EXPECT_THAT(driver.session(poll_failed({CloudError::TooManyRequests{retry_after}})),
                    ElementsAre(timer));
    }
}

TEST(Poll, ASnapshotMustNameThisDevice) {
    struct Case {
        const char* name;
        ClientSnapshot snapshot;
        bool accepted;
    };
    const Case cases[] = {
        {"pending, this client", model::testing::sample_snapshot(ClientAccessState::Pending), true},
        {"active, this client and user", model::testing::sample_snapshot(ClientAccessState::Active),
         true},
        {"active, another user",
         model::testing::sample_snapshot(ClientAccessState::Active, other_user_scope()), false},
        {"joined, another client",
         model::testing::sample_snapshot(ClientAccessState::Joined, other_client_scope()), false},
    };
    for (const auto& [name, snapshot, accepted] : cases) {
        SCOPED_TRACE(name);
        Driver driver;
        const auto requests = driver.session(polled(snapshot));
        ASSERT_EQ(driver.finished(), !accepted);
        if (accepted) {
            EXPECT_THAT(requests, ElementsAre("now", render));
            EXPECT_EQ(driver.model().session().poke_receiver.status, ConnectionStatus::Online);
            continue;
        }
        // There is no "now" in the list: a snapshot for another device or user is dropped before
        // it is stamped with a time, so it never gets as far as being written. The rejection names
        // the session's own scope, not the snapshot's.
        EXPECT_THAT(requests, ElementsAre(render));
        const auto& rejected = orvella::get<AuthenticatedTransition::AuthenticationRejected>(
            driver.transition().value);
        EXPECT_EQ(rejected.reason, std::nullopt);
        EXPECT_TRUE(rejected.has_client_token);
        EXPECT_EQ(rejected.scope, model::testing::sample_scope());
    }
}

// The shown status follows the first good poll at once, whatever the stream did before it;
// a poll that finds the session already online asks for no render.
TEST(Poll, TheFirstGoodPollShowsTheSessionOnline) {
    struct Case {
        const char* name;
        std::vector<PokeReceiverEvent> before;
        ConnectionStatus status_before;
    };
    const Case cases[] = {
        {"just started", {}, ConnectionStatus::Connecting},
        {"stream open", {{PokeReceiverEvent::SseOpen{}}}, ConnectionStatus::Connecting},
        {"stream dropped", {disconnected()}, ConnectionStatus::Reconnecting},
    };
    const auto active = model::testing::sample_snapshot(ClientAccessState::Active);
    for (const auto& [name, before, status_before] : cases) {
        SCOPED_TRACE(name);
        Driver driver;
        // These events bring the session to each status in turn. An open stream alone leaves it
        // Connecting; it takes a good poll to make it Online.
        for (const auto& event : before) {
            driver.receiver(event);
        }
        ASSERT_EQ(driver.model().session().poke_receiver.status, status_before);
        EXPECT_THAT(driver.session(polled(active)), ::testing::Contains(render));
        EXPECT_EQ(driver.model().session().poke_receiver.status, ConnectionStatus::Online);
        EXPECT_THAT(driver.session(polled(active)), ::testing::Not(::testing::Contains(render)));
    }
}

TEST(Poll, ServerRefusalsOfTheClientEndTheSession) {
    struct Case {
        CloudError error;
        std::optional<ClientAuthenticationError> reason;
    };
    const Case cases[] = {
        {{CloudError::AuthRejected{ClientAuthenticationError::Revoked}},
         ClientAuthenticationError::Revoked},
        {{CloudError::Unauthorized{}}, std::nullopt},
        {{CloudError::Forbidden{}}, std::nullopt},
    };
    for (const auto& [error, reason] : cases) {
        // The session check runs beside the poll and may learn of a refusal first, so both have to
        // end the session with the same transition. Only AuthRejected carries a reason; the two
        // plain refusals leave it empty.
        for (const bool session_check_failed : {false, true}) {
            Driver driver({true, ClientAccessState::Active, false});
            driver.session(
                session_check_failed
                    ? CloudSessionEvent{CloudSessionEvent::SessionReconciled{Unexpected(error)}}
                    : poll_failed(error));
            ASSERT_TRUE(driver.finished());
            const auto& rejected = orvella::get<AuthenticatedTransition::AuthenticationRejected>(
                driver.transition().value);
            EXPECT_EQ(rejected.reason, reason);
            EXPECT_FALSE(rejected.has_client_token);
        }
    }
}

TEST(Snapshot, AnAdmittedSnapshotIsStoredThenStartsTheWorkspaceOnce) {
    Driver driver({true, ClientAccessState::Joined, true});
    // The answer to the poll changes neither the kind nor the access state yet. The snapshot is
    // first stamped with the time, then written, and takes effect only when the write is reported
    // back.
    EXPECT_THAT(driver.session(polled(model::testing::sample_snapshot(ClientAccessState::Active))),
                ElementsAre("now", render));
    const auto now = temporal::time::Instant::from_rfc3339("2026-03-10T10:00:00Z").value();
    ASSERT_TRUE(driver.probe().answer(0, TimeResponse{TimeResponse::Now{now}}));
    auto stamped = driver.probe().take_events();
    ASSERT_EQ(stamped.size(), 1U);
    EXPECT_THAT(driver.send(std::move(stamped[0])),
                ElementsAre("write " + model::testing::sample_account_directory +
                            "/clients/22222222-2222-4222-8222-222222222222/cloud.toml"));
    // The write is still out at this point. Entering the workspace now would act on an admission
    // that a failed write could leave unrecorded.
    EXPECT_EQ(driver.kind(), "activating: activating");

    auto file = model::testing::sample_cloud_file(
        model::testing::sample_snapshot(ClientAccessState::Active));
    file.received_at = now;
    // The new access state goes to the secret store ahead of the read of the workspace, and the
    // render comes last, so that it draws the kind just entered.
    EXPECT_THAT(driver.session({CloudSessionEvent::CloudFileStored{file}}),
                ElementsAre("secret store " + access_state_key, read_accepted_workspace, render));
    EXPECT_EQ(driver.kind(), active_reading);
    EXPECT_EQ(driver.model().session().snapshot, file.snapshot);
    EXPECT_EQ(driver.model().session().snapshot_received_at, now);
    EXPECT_EQ(driver.model().session().security_context.access_state, ClientAccessState::Active);
}

TEST(Snapshot, ALostAdmissionReturnsTheWorkspaceToActivating) {
    Driver driver;
    EXPECT_THAT(
        driver.session({CloudSessionEvent::CloudFileStored{model::testing::sample_cloud_file(
            model::testing::sample_snapshot(ClientAccessState::Joined))}}),
        ElementsAre("secret store " + access_state_key, render));
    EXPECT_EQ(driver.kind(), "activating: activating");
}

// The window draws only what a render hands it, and a stored snapshot changes what it shows (the
// account's devices, a device waiting to be admitted): every swap asks for one render, whatever
// the kind; a failed write swaps nothing and draws nothing.
TEST(Snapshot, EveryStoredSnapshotIsDrawnOnce) {
    struct Case {
        SessionSetup setup;
        ClientAccessState stored;
        std::vector<std::string> requests;
    };
    // The first three cases store the access state the session already had and ask for the render
    // alone, locked or not. The last one goes from Pending to Active, which adds the secret and
    // the read but still no second render.
    for (const auto& [setup, stored, requests] :
         {Case{{true, ClientAccessState::Active, true}, ClientAccessState::Active, {render}},
          Case{{false, ClientAccessState::Active, true}, ClientAccessState::Active, {render}},
          Case{{true, ClientAccessState::Pending, true}, ClientAccessState::Pending, {render}},
          Case{{true, ClientAccessState::Pending, true},
               ClientAccessState::Active,
               {"secret store " + access_state_key, read_accepted_workspace, render}}}) {
        Driver driver(setup);
        EXPECT_EQ(driver.session({CloudSessionEvent::CloudFileStored{
                      model::testing::sample_cloud_file(model::testing::sample_snapshot(stored))}}),
                  requests)
            << driver.kind();
    }
}

TEST(Snapshot, AFailedWriteOrAForeignFileKeepsTheCurrentView) {
    Driver driver({true, ClientAccessState::Joined, true});
    const auto before = driver.model().session().snapshot;
    // A failed write is passed over without a request: no retry, no render, and the session goes
    // on with the snapshot it had.
    EXPECT_THAT(driver.session({CloudSessionEvent::CloudFileStored{
                    Unexpected(effects::storage::response::StorageWriteResponse::WriteError{
                        "disk full", effects::storage::StorageFailureKind::DiskFull})}}),
                IsEmpty());
    EXPECT_EQ(driver.model().session().snapshot, before);

    // Naming this device is checked on the stored file as well, not just on the answer to a poll.
    // A file for another client ends the session although it arrived as a successful write.
    driver.session({CloudSessionEvent::CloudFileStored{model::testing::sample_cloud_file(
        model::testing::sample_snapshot(ClientAccessState::Active, other_client_scope()))}});
    EXPECT_TRUE(driver.finished());
}

TEST(SessionCheck, PollsOnlyWhenTheServerSeesAnotherAccessState) {
    using api::client::session::GetClientSessionResponse;
    const auto client = model::testing::sample_scope().client;
    Driver driver({true, ClientAccessState::Joined, true});
    EXPECT_THAT(driver.session({CloudSessionEvent::SessionReconciled{
                    GetClientSessionResponse{client, ClientAccessState::Joined}}}),
                IsEmpty());
    // The check does not take over the state it was told. It sends a poll, and only the snapshot
    // that poll brings, once stored, can change the session.
    EXPECT_THAT(driver.session({CloudSessionEvent::SessionReconciled{
                    GetClientSessionResponse{client, ClientAccessState::Active}}}),
                ElementsAre(poll));
    // Unlike a failed poll, a check that fails on the network arms no retry and leaves the session
    // running.
    EXPECT_THAT(driver.session({CloudSessionEvent::SessionReconciled{Unexpected(network_error())}}),
                IsEmpty());
    EXPECT_FALSE(driver.finished());
    // The access state agrees with the session's here, so the client's id alone must be what ends
    // it.
    driver.session({CloudSessionEvent::SessionReconciled{
        GetClientSessionResponse{other_client_scope().client, ClientAccessState::Joined}}});
    EXPECT_TRUE(driver.finished());
}

TEST(LoggingOutSession, DropsEveryCloudSessionEvent) {
    Driver driver;
    driver.send({AuthenticatedEvent::Logout{}});
    EXPECT_THAT(driver.session({CloudSessionEvent::Refresh{}}), IsEmpty());
    EXPECT_THAT(driver.receiver(disconnected()), IsEmpty());
    // An Unauthorized answer would otherwise finish the session with a rejection. Once logging out
    // has begun it has to be dropped, so that a late answer cannot replace the logout with another
    // ending.
    EXPECT_THAT(driver.session(poll_failed({CloudError::Unauthorized{}})), IsEmpty());
    EXPECT_FALSE(driver.finished());
    EXPECT_TRUE(driver.model().session().poke_receiver.closed);
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::testing
