// The current instant as every state asks for it: handed on when the shell answers with it, and a
// stop of the core, the same everywhere, when the answer carries no time.
#include <gtest/gtest.h>

#include "app/core/effects/time/command.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "lib/log/pipeline.hpp"

namespace orvella::effects::time::command {
namespace {

using runtime::testing::Probe;

TEST(NowInstant, HandsTheAnsweredInstantOn) {
    Probe<std::int64_t> probe(now_instant<std::int64_t>([](temporal::time::Instant instant) {
        return static_cast<std::int64_t>(instant.seconds);
    }));
    ASSERT_TRUE(probe.answer(0, TimeResponse{TimeResponse::Now{{1'700'000'000, 5}}}));
    EXPECT_EQ(probe.events(), std::vector<std::int64_t>{1'700'000'000});
}

TEST(NowInstantDeathTest, AnAnswerWithoutTheTimeStopsTheCore) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const TimeResponse& answer : {TimeResponse{TimeResponse::DurationElapsed{TimerId{1}}},
                                       TimeResponse{TimeResponse::InstantArrived{TimerId{2}}},
                                       TimeResponse{TimeResponse::Cleared{TimerId{3}}}}) {
        EXPECT_DEATH(
            {
                (void)log::install_pipeline({.filter = log::Filter{},
                                             .identifier = "app.orvella.Test",
                                             .category = "core",
                                             .sink = log::SinkKind::standard_error});
                Probe<int> probe(now_instant<int>([](temporal::time::Instant) { return 1; }));
                (void)probe.answer(0, answer);
            },
            "core panic: .*time request answered without the current time");
    }
}

}  // namespace
}  // namespace orvella::effects::time::command
