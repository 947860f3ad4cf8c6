// Bursts of pokes on the runtime's clock: however often a stream pokes, the polls for its pokes go
// out at least a second apart, and the last poke is still answered by a poll. Once each burst of a
// thousand pokes every 0.2 s cost two polls, ten a second.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/core/model/testing/authenticated_fixture.hpp"

namespace orvella::model::initialized::authenticated::testing {
namespace {

using ::testing::ElementsAre;

constexpr std::uint64_t millisecond = 1'000'000;
constexpr std::uint64_t second = 1'000 * millisecond;

// The session on a clock of its own: the interval's timer fires once the clock reaches it, and
// each poll is answered `round_trip` after it went out.
class PokedSession {
  public:
    explicit PokedSession(std::uint64_t round_trip) : round_trip_(round_trip) {
        // The start's poll, answered before the first poke.
        driver_.session(answer());
    }

    // Moves the clock on to `time`, firing the timer and answering the polls due on the way.
    void advance_to(std::uint64_t time) {
        while (true) {
            const auto answer_due = answers_.empty() ? time + 1 : answers_.front();
            const auto timer_due = timer_.value_or(time + 1);
            if (answer_due > time && timer_due > time) {
                break;
            }
            if (answer_due <= timer_due) {
                now_ = answer_due;
                answers_.pop_front();
                note(driver_.session(answer()));
            } else {
                now_ = timer_due;
                timer_.reset();
                note(driver_.session({CloudSessionEvent::OwedPollTimerFired{}}));
            }
        }
        now_ = time;
    }

    void poke(int times) {
        for (int i = 0; i < times; ++i) {
            note(driver_.receiver({PokeReceiverEvent::SsePoked{}}));
        }
        last_poke_ = now_;
    }

    const std::vector<std::uint64_t>& polls() const { return polls_; }
    std::uint64_t last_poke() const { return last_poke_; }
    Driver& driver() { return driver_; }

  private:
    static CloudSessionEvent answer() {
        return {
            CloudSessionEvent::Polled{model::testing::sample_snapshot(ClientAccessState::Active)}};
    }

    void note(const std::vector<std::string>& requests) {
        for (const auto& request : requests) {
            if (request == poll) {
                polls_.push_back(now_);
                answers_.push_back(now_ + round_trip_);
            } else if (request.starts_with("timer ")) {
                EXPECT_FALSE(timer_.has_value()) << "a second interval at " << now_;
                timer_ = now_ + std::stoull(request.substr(6));
            }
        }
    }

    Driver driver_;
    std::uint64_t round_trip_;
    std::uint64_t now_ = 0;
    std::uint64_t last_poke_ = 0;
    std::deque<std::uint64_t> answers_;
    std::optional<std::uint64_t> timer_;
    std::vector<std::uint64_t> polls_;
};

// A thousand pokes every 0.2 s for 3 s, on fast and slow round trips: four polls at most, a second
// apart or more, the last after the last burst; a lone poke during the interval that follows
// still gets a poll at its end; and once the stream is quiet a poke polls at once.
TEST(PokeBursts, PollAtMostOnceASecondAndAnswerTheLastPoke) {
    struct Case {
        const char* name;
        std::uint64_t round_trip;
    };
    for (const auto& [name, round_trip] :
         {Case{"answered at once", 0}, Case{"answered in 50 ms", 50 * millisecond},
          Case{"answered in 1.5 s", 1'500 * millisecond}}) {
        SCOPED_TRACE(name);
        PokedSession session(round_trip);
        for (std::uint64_t time = 0; time < 3 * second; time += 200 * millisecond) {
            session.advance_to(time);
            session.poke(1'000);
        }
        session.advance_to(3'300 * millisecond);
        const auto& polls = session.polls();
        EXPECT_LE(polls.size(), 4U);
        EXPECT_GE(polls.back(), session.last_poke()) << "the last burst got its poll";
        // One more poke while the interval after that poll runs, or its answer is awaited.
        session.poke(1);
        session.advance_to(session.last_poke() + 5 * second);
        EXPECT_GE(polls.back(), session.last_poke()) << "the last poke got its poll";
        EXPECT_FALSE(session.driver().model().session().poke_poll_owed);
        for (std::size_t i = 1; i < polls.size(); ++i) {
            EXPECT_GE(polls[i] - polls[i - 1], second) << "poll " << i;
        }

        EXPECT_THAT(session.driver().receiver({PokeReceiverEvent::SsePoked{}}),
                    ElementsAre(poll, timer_seconds(1)))
            << "a poke after a quiet spell polls at once";
    }
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::testing
