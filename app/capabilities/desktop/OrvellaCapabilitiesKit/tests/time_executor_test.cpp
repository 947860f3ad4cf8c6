// The time executor on real Qt timers: immediate answers, notifications on a later turn, and the
// rule that a cleared or replaced timer's request is never answered.
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/time/time_executor.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::capabilities::time {
namespace {

using effects::time::Duration;
using effects::time::TimeRequest;
using effects::time::TimeResponse;
using effects::time::TimerId;
using temporal::time::Instant;
using testing::run_for;
using testing::run_until;
using namespace std::chrono_literals;

// The clock is declared before the executor that is given it, so it outlives the executor, also
// when a test destroys the executor early.
class TimeExecutorTest : public ::testing::Test {
  protected:
    void SetUp() override { testing::ensure_qt_application(); }

    TimeResponse answer(std::size_t index) const { return resolver.decoded<TimeResponse>(index); }

    testing::RecordingResolver resolver;
    RealClock clock;
    std::unique_ptr<TimeExecutor> executor = std::make_unique<TimeExecutor>(resolver, clock);
};

TEST(ClockInstant, AddingNanosCarriesWholeSeconds) {
    // 1.5 s splits into 1 s and 500,000,000 ns; with the 700,000,000 already there that makes
    // 1,200,000,000, so another second is carried: 100 + 1 + 1 = 102, with 200,000,000 left. The
    // next case lands exactly on a full second, which must carry too.
    EXPECT_EQ(adding_nanos({100, 700'000'000}, 1'500'000'000), (Instant{102, 200'000'000}));
    EXPECT_EQ(adding_nanos({1, 999'999'999}, 1), (Instant{2, 0}));
    EXPECT_EQ(adding_nanos({5, 0}, 0), (Instant{5, 0}));
}

TEST_F(TimeExecutorTest, NowIsAnsweredAtOnce) {
    executor->execute(1, {TimeRequest::Now{}});
    ASSERT_EQ(resolver.answers.size(), 1u);
    const auto now = orvella::get<TimeResponse::Now>(answer(0).value).instant;
    EXPECT_LT(now.nanos, 1'000'000'000u);
    // A clock that counts from the machine's start would stay far below this, so the check tells
    // wall time from uptime.
    EXPECT_GT(now.seconds, 1'700'000'000u);
}

TEST_F(TimeExecutorTest, APastInstantFiresOnALaterTurnNeverInsideTheDispatch) {
    // The wait for a past deadline is 0 ms, yet the clock still goes through a timer and then a
    // posted call, so nothing can be answered before the loop runs.
    executor->execute(2, {TimeRequest::NotifyAt{{7}, {1, 0}}});
    EXPECT_TRUE(resolver.answers.empty());
    ASSERT_TRUE(run_until([&] { return !resolver.answers.empty(); }));
    EXPECT_EQ(resolver.answers[0].request_id, 2u);
    EXPECT_EQ(answer(0), (TimeResponse{TimeResponse::InstantArrived{{7}}}));
}

TEST_F(TimeExecutorTest, ADurationElapsesNoEarlierThanAsked) {
    // Read before the request is made, so the measured span includes the whole wait. It uses the
    // steady clock, which a change of the system time does not move.
    const auto start = std::chrono::steady_clock::now();
    executor->execute(3, {TimeRequest::NotifyAfter{{8}, {50'000'000}}});
    ASSERT_TRUE(run_until([&] { return !resolver.answers.empty(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
    EXPECT_EQ(answer(0), (TimeResponse{TimeResponse::DurationElapsed{{8}}}));
}

TEST_F(TimeExecutorTest, ASecondTimerUnderTheSameIdReplacesTheFirst) {
    executor->execute(4, {TimeRequest::NotifyAfter{{9}, {10'000'000}}});
    executor->execute(5, {TimeRequest::NotifyAfter{{9}, {30'000'000}}});
    ASSERT_TRUE(run_until([&] { return !resolver.answers.empty(); }));
    // Longer than both waits together, so a first timer that had survived, or a second answer,
    // would have shown up by now.
    run_for(60ms);
    ASSERT_EQ(resolver.answers.size(), 1u);
    EXPECT_EQ(resolver.answers[0].request_id, 5u);
}

TEST_F(TimeExecutorTest, ClearAnswersAtOnceAndSilencesTheTimer) {
    // No timer was ever set under 11: clearing an unknown id is answered like any other.
    executor->execute(6, {TimeRequest::Clear{{11}}});
    ASSERT_EQ(resolver.answers.size(), 1u);
    EXPECT_EQ(answer(0), (TimeResponse{TimeResponse::Cleared{{11}}}));

    // The wait is zero, so the timer is due at once, but it cannot fire before the loop runs and
    // the clear gets there first. The two answers counted below both belong to clears.
    executor->execute(7, {TimeRequest::NotifyAfter{{12}, {0}}});
    executor->execute(8, {TimeRequest::Clear{{12}}});
    run_for(50ms);
    ASSERT_EQ(resolver.answers.size(), 2u);
    EXPECT_EQ(resolver.answers[1].request_id, 8u);
}

TEST_F(TimeExecutorTest, ATimerThatFiresAfterTheExecutorIsGoneAnswersNothing) {
    executor->execute(9, {TimeRequest::NotifyAfter{{13}, {0}}});
    // The fixture's clock lives on, so the pending timer has to be silenced by the executor's end
    // and not by the clock's.
    executor.reset();
    run_for(50ms);
    EXPECT_TRUE(resolver.answers.empty());
}

TEST_F(TimeExecutorTest, ADeadlineBeyondTheLongestQtWaitIsArmedWithoutFiringEarly) {
    // 40 days are 3,456,000,000 ms, more than the 2,147,483,647 an int can hold for
    // `QTimer::start`. The clock clamps the wait and arms again when woken early; an overflowing
    // wait could fire within the 30 ms below.
    const auto far = adding_nanos(clock.now(), 40ull * 24 * 3600 * 1'000'000'000);
    executor->execute(10, {TimeRequest::NotifyAt{{14}, far}});
    run_for(30ms);
    EXPECT_TRUE(resolver.answers.empty());
}

}  // namespace
}  // namespace orvella::capabilities::time
