// A record written again and again: written once a second with the count of the repetitions in
// between, which a different record or the next second brings out.
#include "lib/log/repeated_records.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "lib/log/log.hpp"
#include "lib/log/pipeline.hpp"
#include "lib/log/testing/child_process.hpp"

namespace orvella::log::detail {
namespace {

using namespace std::chrono_literals;
using Admission = RepeatedRecords::Admission;
using Repeats = RepeatedRecords::Repeats;

// Passes its own times to admit, so the window can be tested to the millisecond without waiting.
TEST(RepeatedRecords, RepetitionsWithinASecondAreCountedAndTheCountComesOutOnce) {
    RepeatedRecords records;
    const RepeatedRecords::Clock::time_point start{};
    const auto poke = [&](RepeatedRecords::Clock::duration at) {
        return records.admit(Level::info, "session", "poke", start + at);
    };
    // Written because no record is stored yet; the start equals the initial written_at_, so
    // elapsed time cannot be the reason.
    EXPECT_EQ(poke(0ms), (Admission{true, std::nullopt}));
    for (int i = 1; i <= 1'000; ++i) {
        // The last repetition comes at 1000 × 900 µs = 0.9 s, still inside the window, so all 1000
        // are counted.
        EXPECT_EQ(poke(std::chrono::microseconds(i * 900)), (Admission{false, std::nullopt}));
    }
    // A different record ends the run early, and the count carries the level and target of the old
    // record, not of this one.
    EXPECT_EQ(records.admit(Level::warn, "session", "other", start + 950ms),
              (Admission{true, Repeats{Level::info, "session", "poke", 1'000}}));
    // 1050 ms after the write at 950 ms. Nothing was counted in between, so no summary comes with
    // it.
    EXPECT_EQ(records.admit(Level::warn, "session", "other", start + 2s),
              (Admission{true, std::nullopt}))
        << "a second later the same record is written again";
    EXPECT_EQ(records.admit(Level::warn, "session", "other", start + 2s + 1ms),
              (Admission{false, std::nullopt}));
    // 1001 ms after the write at 2 s, so the record is written again, preceded by the one
    // repetition counted at 2 s + 1 ms.
    EXPECT_EQ(records.admit(Level::warn, "session", "other", start + 3s + 1ms),
              (Admission{true, Repeats{Level::warn, "session", "other", 1}}));
    // Only the target differs. The earlier count was already handed out and reset, so it does not
    // appear again.
    EXPECT_EQ(records.admit(Level::warn, "elsewhere", "other", start + 3s + 2ms),
              (Admission{true, std::nullopt}))
        << "another target is another record";
    EXPECT_EQ(RepeatedRecords::summary({Level::info, "t", "poke id=1", 3}),
              "poke id=1 (repeated 3 times)");
}

// Uses the real clock, so the number of lines depends on how long the loop takes. The starred
// group in the expression allows for this: each further second adds a count followed by the record
// itself.
TEST(RepeatedRecords, TheLogShowsAFloodOfOneRecordOnceWithItsCount) {
    const auto outcome = testing::run_in_child([] {
        if (!install_pipeline({.filter = Filter::parse("info"),
                               .identifier = "app.orvella.Test",
                               .category = "core",
                               .sink = SinkKind::standard_error})) {
            std::exit(2);
        }
        for (int i = 0; i < 100'000; ++i) {
            ORVELLA_LOG_INFO("session", "notifying session of poke");
        }
        // Brings out the last count. Flushing does not do so, and without a differing record the
        // repetitions since the last write would stay unreported.
        ORVELLA_LOG_INFO("session", "quiet again");
        flush();
    });
    ASSERT_EQ(outcome.exit_code, 0) << outcome.standard_error;
    EXPECT_THAT(outcome.standard_error,
                ::testing::MatchesRegex("[0-9T:.-]+Z info session: notifying session of poke\n"
                                        "([0-9T:.-]+Z info session: notifying session of poke "
                                        "\\(repeated [0-9]+ times\\)\n"
                                        "[0-9T:.-]+Z info session: notifying session of poke\n)*"
                                        "[0-9T:.-]+Z info session: notifying session of poke "
                                        "\\(repeated [0-9]+ times\\)\n"
                                        "[0-9T:.-]+Z info session: quiet again\n"));
}

}  // namespace
}  // namespace orvella::log::detail
