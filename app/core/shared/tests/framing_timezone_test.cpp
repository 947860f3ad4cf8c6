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
            EXPECT_EQ(payload.error(), "data: wire decode failed: BufferTooSmall (buf_len=" +
                                           std::to_string(c.input.size()) + ")")
                << c.name;
        }
    }
    EXPECT_EQ(ffi::unframe(nullptr, 0).error(),
              "data: wire decode failed: BufferTooSmall (buf_len=0)");
}

TEST(TimezoneRoute, AFailedDiscoveryIsAnsweredWithItsTextAndLoggedOnce) {
    const char* saved = std::getenv("TZ");
    const std::optional<std::string> previous =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("TZ", "Not/AZone", 1);
    log::testing::RecordCapture capture;
    const auto answer = timezone::resolve();
    previous ? setenv("TZ", previous->c_str(), 1) : unsetenv("TZ");

    ASSERT_FALSE(answer.has_zone());
    const auto& text =
        orvella::get<effects::time::timezone::TimezoneResponse::Failed>(answer.value).message;
    EXPECT_EQ(text, "invalid IANA timezone: Not/AZone");
    const auto records = capture.records(log::Level::error);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].target, "shared::timezone");
    EXPECT_EQ(records[0].message, "system timezone discovery failed");
    EXPECT_THAT(records[0].fields, testing::ElementsAre(log::Field("error", text)));
}

TEST(TimezoneRoute, AKnownZoneIsAnsweredAsUtcOrByName) {
    using effects::time::timezone::Timezone;
    using effects::time::timezone::TimezoneResponse;
    const char* saved = std::getenv("TZ");
    const std::optional<std::string> previous =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    const std::vector<std::pair<std::string, Timezone>> cases{
        {"Europe/Berlin", {Timezone::Named{"Europe/Berlin"}}}, {"UTC", {Timezone::Utc{}}}};
    for (const auto& [name, zone] : cases) {
        setenv("TZ", name.c_str(), 1);
        EXPECT_EQ(timezone::resolve(), TimezoneResponse{TimezoneResponse::Resolved{zone}}) << name;
    }
    previous ? setenv("TZ", previous->c_str(), 1) : unsetenv("TZ");
}

}  // namespace
}  // namespace orvella::shared
