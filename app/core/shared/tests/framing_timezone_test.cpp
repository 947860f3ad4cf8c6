/*
 * Checks two steps around the core's edge: taking the payload out of a counted frame, and turning
 * the TZ variable into a zone answer. The framing cases feed raw bytes to unframe and expect
 * either the counted payload or an error naming the input's size. The zone tests change TZ for the
 * whole process, call resolve after each change and put the earlier value back at the end, so they
 * must not run beside code that reads the environment.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/shared/ffi/framing.hpp"
#include "app/core/shared/timezone.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::shared {
namespace {

TEST(Framing, ReadsTheCountedBytesAndIgnoresTheRest) {
    // The count near 2^32 guards the length check against wrapping: 4294967295 + 4 in 32 bits
    // would be 3, which the 5 bytes given would seem to satisfy.
    const struct {
        std::string name;
        std::vector<std::uint8_t> input;
        std::optional<std::vector<std::uint8_t>> payload;  // nothing: BufferTooSmall
    } cases[] = {
        {"empty payload", {0, 0, 0, 0}, std::vector<std::uint8_t>{}},
        {"two bytes", {2, 0, 0, 0, 7, 8}, std::vector<std::uint8_t>{7, 8}},
        {"bytes after the frame", {1, 0, 0, 0, 7, 8, 9}, std::vector<std::uint8_t>{7}},
        {"count claims more", {3, 0, 0, 0, 7, 8}, std::nullopt},
        {"count near 2^32", {0xFF, 0xFF, 0xFF, 0xFF, 7}, std::nullopt},
        {"no count", {1, 0, 0}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto payload = ffi::unframe(c.input.data(), c.input.size());
        if (c.payload) {
            ASSERT_TRUE(payload) << c.name;
            EXPECT_EQ(std::vector<std::uint8_t>(payload->begin(), payload->end()), *c.payload)
                << c.name;
        } else {
            // The reported length is the whole input, count included, and not what the count
            // claims: 6 for the case that claims 3 bytes and has 2.
            EXPECT_EQ(payload.error(), "data: wire decode failed: BufferTooSmall (buf_len=" +
                                           std::to_string(c.input.size()) + ")")
                << c.name;
        }
    }
    // A null pointer with length 0 is treated as merely too short.
    EXPECT_EQ(ffi::unframe(nullptr, 0).error(),
              "data: wire decode failed: BufferTooSmall (buf_len=0)");
}

// A $TZ that names no zone gives way to the machine's zone with one warning; the start never
// meets a failed answer for it.
TEST(TimezoneRoute, AVariableThatNamesNoZoneFallsBackToTheMachinesZoneWithAWarning) {
    using effects::time::timezone::TimezoneResponse;
    const char* saved = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may stop being valid once setenv or
    // unsetenv runs.
    const std::optional<std::string> previous =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    unsetenv("TZ");
    // Resolved with TZ unset, this is the baseline that each unusable value must fall back to.
    const auto machine = timezone::resolve();
    for (const char* value : {"Not/AZone", "MID+0:43:34", "CET-1CEST,M3.5.0,M10.5.0/3"}) {
        setenv("TZ", value, 1);
        // A fresh capture for each value, so the count of one warning applies to that value alone.
        log::testing::RecordCapture capture;
        const auto answer = timezone::resolve();

        ASSERT_TRUE(answer.has_zone()) << value;
        EXPECT_EQ(answer, machine) << value;
        EXPECT_THAT(capture.records(log::Level::error), testing::IsEmpty()) << value;
        const auto warnings = capture.records(log::Level::warn);
        ASSERT_EQ(warnings.size(), 1U) << value;
        EXPECT_EQ(warnings[0].target, "shared::timezone");
        EXPECT_EQ(warnings[0].message, "timezone variable names no zone, using the machine's zone");
    }
    // Unsets the variable if it was absent before, since an empty TZ is not the same as none.
    previous ? setenv("TZ", previous->c_str(), 1) : unsetenv("TZ");
}

TEST(TimezoneRoute, AKnownZoneIsAnsweredAsUtcOrByName) {
    using effects::time::timezone::Timezone;
    using effects::time::timezone::TimezoneResponse;
    const char* saved = std::getenv("TZ");
    const std::optional<std::string> previous =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    // EST5 means five hours behind UTC. The Etc names count in the same direction, so the sign
    // stays and the answer is Etc/GMT+5.
    const std::vector<std::pair<std::string, Timezone>> cases{
        {"Europe/Berlin", {Timezone::Named{"Europe/Berlin"}}},
        {"UTC", {Timezone::Utc{}}},
        {"UTC0", {Timezone::Utc{}}},
        {"EST5", {Timezone::Named{"Etc/GMT+5"}}}};
    for (const auto& [name, zone] : cases) {
        setenv("TZ", name.c_str(), 1);
        EXPECT_EQ(timezone::resolve(), TimezoneResponse{TimezoneResponse::Resolved{zone}}) << name;
    }
    previous ? setenv("TZ", previous->c_str(), 1) : unsetenv("TZ");
}

}  // namespace
}  // namespace orvella::shared
