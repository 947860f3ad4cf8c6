#include "app/core/state_machine/retry.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace orvella::state_machine::retry {
namespace {

constexpr std::uint64_t max_seconds = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint32_t unlimited = std::numeric_limits<std::uint32_t>::max();

Duration seconds(std::uint64_t whole, std::uint32_t nanos = 0) {
    return Duration{whole, nanos};
}

// The delays of successive calls; nothing marks an exhausted policy.
std::vector<std::optional<Duration>> delays(RetryPolicy& policy, std::size_t calls) {
    std::vector<std::optional<Duration>> result;
    for (std::size_t call = 1; call <= calls; ++call) {
        const auto attempt = policy.next_attempt();
        if (attempt) {
            EXPECT_EQ(attempt->number, call);
            result.emplace_back(attempt->delay);
        } else {
            result.emplace_back(std::nullopt);
        }
    }
    return result;
}

TEST(RetryPolicy, DelaysDoubleUpToTheCeilingUntilTheAttemptsAreUsedUp) {
    struct Case {
        std::string name;
        Duration initial;
        Duration maximum;
        std::uint32_t attempts;
        std::vector<std::optional<Duration>> expected;
    };
    const Case cases[] = {
        {"five attempts",
         seconds(1),
         seconds(30),
         5,
         {seconds(1), seconds(2), seconds(4), seconds(8), seconds(16), std::nullopt, std::nullopt}},
        {"never gives up",
         seconds(1),
         seconds(30),
         unlimited,
         {seconds(1), seconds(2), seconds(4), seconds(8), seconds(16), seconds(30), seconds(30),
          seconds(30)}},
        {"no attempts", seconds(1), seconds(30), 0, {std::nullopt, std::nullopt}},
        {"fraction doubles exactly",
         seconds(0, 600'000'000),
         seconds(10),
         4,
         {seconds(0, 600'000'000), seconds(1, 200'000'000), seconds(2, 400'000'000),
          seconds(4, 800'000'000)}},
        {"doubled delay equal to the ceiling",
         seconds(15),
         seconds(30),
         3,
         {seconds(15), seconds(30), seconds(30)}},
        {"ceiling below a fraction",
         seconds(0, 999'999'999),
         seconds(1, 500'000'000),
         3,
         {seconds(0, 999'999'999), seconds(1, 500'000'000), seconds(1, 500'000'000)}},
        {"carry reaches the largest seconds",
         seconds(max_seconds / 2, 999'999'999),
         Duration::largest(),
         2,
         {seconds(max_seconds / 2, 999'999'999), seconds(max_seconds, 999'999'998)}},
        {"overflow saturates",
         seconds(max_seconds / 2 + 1),
         Duration::largest(),
         3,
         {seconds(max_seconds / 2 + 1), Duration::largest(), Duration::largest()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RetryPolicy policy(c.initial, c.maximum, c.attempts);
        EXPECT_EQ(delays(policy, c.expected.size()), c.expected);
    }
}

TEST(RetryPolicy, ResetStartsOverFromTheInitialDelay) {
    RetryPolicy policy(seconds(1), seconds(30), 2);
    delays(policy, 3);
    EXPECT_EQ(policy.next_attempt(), std::nullopt);

    policy.reset();
    EXPECT_EQ(policy.next_attempt(), (Attempt{seconds(1), 1}));
    EXPECT_EQ(policy.next_attempt(), (Attempt{seconds(2), 2}));
    EXPECT_EQ(policy.next_attempt(), std::nullopt);
}

}  // namespace
}  // namespace orvella::state_machine::retry
