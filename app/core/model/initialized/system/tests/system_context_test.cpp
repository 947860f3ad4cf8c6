/*
 * Checks the system context step by step, with its commands run by a probe that lists the requests
 * made and takes the answers a test gives. Helpers build a context, an instant on one fixed day
 * and a time-fetched event. The tests feed such events to update or collect them from fetch_time,
 * then compare the zone, the date, the follow-up requests and the log records. An event must carry
 * the phase of the context that takes it, or update drops it before doing anything else.
 */
#include "app/core/model/initialized/system/system_context.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/model/testing/request_text.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::system {
namespace {

using effects::time::TimeResponse;
using effects::time::timezone::TimezoneResponse;
using log::Level;
using log::testing::RecordCapture;
using model::testing::request_texts;
using runtime::testing::Probe;
using temporal::date::Date;
using temporal::time::Instant;
using temporal::timezone::Timezone;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// For names that from_str accepts, as the result is unwrapped without a check. A name meant to
// fail goes through resolved, which does not parse it.
Timezone zone(const char* name) {
    return Timezone::from_str(name).value();
}

TimezoneResponse resolved(const char* name) {
    return {TimezoneResponse::Resolved{{effects::time::timezone::Timezone::Named{name}}}};
}

// 2026-03-10 at the given UTC time of day.
Instant march_10(std::uint64_t hour, std::uint64_t minute, std::uint64_t second,
                 std::uint32_t nanos = 0) {
    // 1,773,100,800 is 20,522 days of 86,400 seconds, and so also a multiple of 900: the quarter
    // hours of Unix time fall on minutes 0, 15, 30 and 45 of the times given here.
    constexpr std::uint64_t midnight = 1'773'100'800;
    return {midnight + hour * 3600 + minute * 60 + second, nanos};
}

// The phase is left out of the braces, so each call draws a new number from next_phase and two
// contexts built alike still count as different runs.
SystemContext context(SelectedTimezone timezone, Date today) {
    return SystemContext{{}, {}, {}, {}, std::move(timezone), today};
}

// The phase comes from the context passed in, so the event is current for that context and stale
// for another one.
SystemContextEvent fetched(const SystemContext& system, Instant instant, TimezoneResponse answer,
                           NextCheck next) {
    return {SystemContextEvent::TimeFetched{instant, std::move(answer), next, system.phase}};
}

TEST(SystemContextDelay, WaitsForTheNextQuarterHourOfUnixTime) {
    struct Case {
        Instant now;
        std::uint64_t nanos;
    };
    // Half a second before a boundary, on one, a nanosecond past one, and the last second of the
    // day. On the boundary the remainder is 0, so the wait is 900 seconds and not 0.
    const Case cases[] = {
        {march_10(0, 14, 59, 500'000'000), 500'000'000},
        {march_10(0, 15, 0), 900'000'000'000},
        {march_10(0, 0, 0, 1), 899'999'999'999},
        {march_10(23, 59, 59), 1'000'000'000},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(delay_to_next_quarter_hour(item.now).nanos, item.nanos) << item.now;
    }
}

TEST(SystemContextFetch, AsksForTheZoneOnlyWhenItFollowsTheDevice) {
    const auto device = context({SelectedTimezone::Device{zone("Europe/Paris")}},
                                Date::from_str_unchecked("2026-03-10"));
    Probe<SystemContextEvent> by_device(device.fetch_time(NextCheck::NextQuarterHour));
    EXPECT_THAT(request_texts(by_device), ElementsAre("timezone"));
    // Tokyo is answered while the context holds Paris, which shows that the event carries the
    // device's answer and not the zone held.
    ASSERT_TRUE(by_device.answer(0, resolved("Asia/Tokyo")));
    EXPECT_THAT(request_texts(by_device, 1), ElementsAre("now"));
    ASSERT_TRUE(by_device.answer(1, TimeResponse{TimeResponse::Now{march_10(1, 0, 0)}}));
    EXPECT_THAT(by_device.events(),
                ElementsAre(fetched(device, march_10(1, 0, 0), resolved("Asia/Tokyo"),
                                    NextCheck::NextQuarterHour)));

    const auto overridden = context({SelectedTimezone::Overridden{zone("Europe/Paris")}},
                                    Date::from_str_unchecked("2026-03-10"));
    Probe<SystemContextEvent> fixed(overridden.fetch_time(NextCheck::AlreadyScheduled));
    // No zone request is made, yet the event still holds a resolved zone: fetch_time fills it in
    // from the context.
    EXPECT_THAT(request_texts(fixed), ElementsAre("now"));
    ASSERT_TRUE(fixed.answer(0, TimeResponse{TimeResponse::Now{march_10(1, 0, 0)}}));
    EXPECT_THAT(fixed.events(),
                ElementsAre(fetched(overridden, march_10(1, 0, 0), resolved("Europe/Paris"),
                                    NextCheck::AlreadyScheduled)));
}

TEST(SystemContextUpdate, KeepsZoneAndDateCurrentAndRendersOnlyOnChange) {
    struct Case {
        std::string name;
        SelectedTimezone selected;
        Instant instant;
        TimezoneResponse answer;
        NextCheck next;
        Timezone zone_after;
        std::string today_after;
        std::vector<std::string> requests;
        std::vector<std::string> warnings;
    };
    const auto paris = SelectedTimezone{SelectedTimezone::Device{zone("Europe/Paris")}};
    // Paris is one hour ahead of UTC on this day, so 23:00 UTC is its midnight and the date moves
    // on there. One nanosecond past that boundary leaves 899,999,999,999 for the timer.
    const Case cases[] = {
        {"nothing changed, chained",
         paris,
         march_10(12, 0, 0),
         resolved("Europe/Paris"),
         NextCheck::NextQuarterHour,
         zone("Europe/Paris"),
         "2026-03-10",
         {"timer 900000000000"},
         {}},
        {"nothing changed, single check",
         paris,
         march_10(12, 0, 0),
         resolved("Europe/Paris"),
         NextCheck::AlreadyScheduled,
         zone("Europe/Paris"),
         "2026-03-10",
         {},
         {}},
        {"midnight in Paris",
         paris,
         march_10(23, 0, 0, 1),
         resolved("Europe/Paris"),
         NextCheck::NextQuarterHour,
         zone("Europe/Paris"),
         "2026-03-11",
         {"render", "timer 899999999999"},
         {}},
        // 22:00 UTC is the next day in Tokyo: the date is computed in the adopted zone.
        {"device moved east",
         paris,
         march_10(22, 0, 0),
         resolved("Asia/Tokyo"),
         NextCheck::AlreadyScheduled,
         zone("Asia/Tokyo"),
         "2026-03-11",
         {"render"},
         {}},
        {"zone discovery failed",
         paris,
         march_10(12, 0, 0),
         TimezoneResponse{TimezoneResponse::Failed{"no zone file"}},
         NextCheck::AlreadyScheduled,
         zone("Europe/Paris"),
         "2026-03-10",
         {},
         {"timezone discovery failed; keeping the current timezone"}},
        {"unknown zone name",
         paris,
         march_10(12, 0, 0),
         resolved("Mars/Olympus"),
         NextCheck::AlreadyScheduled,
         zone("Europe/Paris"),
         "2026-03-10",
         {},
         {"invalid timezone; keeping the current timezone"}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Made anew for each case, so the warnings compared below belong to this case alone.
        RecordCapture capture;
        auto system = context(item.selected, Date::from_str_unchecked("2026-03-10"));
        auto command = system.update(fetched(system, item.instant, item.answer, item.next));
        ASSERT_TRUE(command);
        Probe<SystemContextEvent> probe(std::move(command).value());
        EXPECT_THAT(request_texts(probe), ::testing::ElementsAreArray(item.requests));
        EXPECT_EQ(system.timezone.zone(), item.zone_after);
        EXPECT_EQ(system.today, Date::from_str_unchecked(item.today_after));
        std::vector<std::string> warnings;
        for (const auto& record : capture.records(Level::warn)) {
            warnings.push_back(record.message);
        }
        EXPECT_THAT(warnings, ::testing::ElementsAreArray(item.warnings));
    }
}

TEST(SystemContextUpdate, AnOverriddenZoneNeverChanges) {
    auto system = context({SelectedTimezone::Overridden{zone("Europe/Paris")}},
                          Date::from_str_unchecked("2026-03-10"));
    Probe<SystemContextEvent> probe(system.fetch_time(NextCheck::AlreadyScheduled));
    ASSERT_TRUE(probe.answer(0, TimeResponse{TimeResponse::Now{march_10(12, 0, 0)}}));
    auto command = system.update(probe.take_events().at(0));
    ASSERT_TRUE(command);
    // A done command means neither a render nor a timer: the zone sent with the event equals the
    // one held, and 12:00 UTC is still 10 March in Paris.
    EXPECT_TRUE(command.value().is_done());
    // The comparison covers the kind of selection as well as the zone.
    EXPECT_EQ(system.timezone,
              (SelectedTimezone{SelectedTimezone::Overridden{zone("Europe/Paris")}}));
}

// The chain: each elapsed quarter hour checks again and schedules the next; a time change checks
// at once and schedules nothing, so a single chain keeps running.
TEST(SystemContextUpdate, OneChainOfChecksWhateverTheTimeChanges) {
    auto system = context({SelectedTimezone::Overridden{zone("UTC")}},
                          Date::from_str_unchecked("2026-03-10"));
    // From 12:10 the remainder is 600 seconds, which leaves 300 until 12:15.
    auto first = system.update(
        fetched(system, march_10(12, 10, 0), resolved("UTC"), NextCheck::NextQuarterHour));
    Probe<SystemContextEvent> chain(std::move(first).value());
    ASSERT_THAT(request_texts(chain), ElementsAre("timer 300000000000"));

    auto changed = system.update({SystemContextEvent::TimeChanged{}});
    Probe<SystemContextEvent> single(std::move(changed).value());
    ASSERT_TRUE(single.answer(0, TimeResponse{TimeResponse::Now{march_10(12, 11, 0)}}));
    auto after_change = system.update(single.take_events().at(0));
    // The check made for the time change carries AlreadyScheduled, so it must not add a timer
    // beside the one still waiting in chain.
    EXPECT_TRUE(after_change.value().is_done());

    ASSERT_TRUE(chain.answer(0, TimeResponse{TimeResponse::DurationElapsed{}}));
    ASSERT_THAT(request_texts(chain, 1), ElementsAre("now"));
    // The timer ends on the boundary itself, so the next wait is a full 900 seconds rather than
    // another check at once.
    ASSERT_TRUE(chain.answer(1, TimeResponse{TimeResponse::Now{march_10(12, 15, 0)}}));
    auto next = system.update(chain.take_events().at(0));
    Probe<SystemContextEvent> continued(std::move(next).value());
    EXPECT_THAT(request_texts(continued), ElementsAre("timer 900000000000"));
}

TEST(SystemContextUpdate, ACheckOfAnEarlierRunStartsNoSecondChain) {
    const auto earlier = context({SelectedTimezone::Overridden{zone("UTC")}},
                                 Date::from_str_unchecked("2026-03-10"));
    auto current = context({SelectedTimezone::Overridden{zone("UTC")}},
                           Date::from_str_unchecked("2026-03-10"));
    RecordCapture capture;
    // Taken as current, this event would start a timer of 999,999,995 nanoseconds, so the done
    // command below shows it was dropped before the scheduling step.
    auto command = current.update(
        fetched(earlier, march_10(23, 59, 59, 5), resolved("UTC"), NextCheck::NextQuarterHour));
    ASSERT_TRUE(command);
    EXPECT_TRUE(command.value().is_done());
    EXPECT_EQ(current.today, Date::from_str_unchecked("2026-03-10"));
    EXPECT_THAT(capture.records(Level::warn),
                ElementsAre(::testing::Field(&log::testing::CapturedRecord::message,
                                             "time check of an earlier run ignored")));
}

TEST(SystemContextUpdate, ADateOutsideTheCalendarIsAnError) {
    auto system = context({SelectedTimezone::Device{zone("Pacific/Kiritimati")}},
                          Date::from_str_unchecked("2026-03-10"));
    // Kiritimati is 14 hours ahead of UTC, so the last second of the calendar in UTC falls past
    // its end in local time and date_at has no date to give.
    const Instant beyond{temporal::time::kLastCalendarSecond, 0};
    auto command = system.update(
        fetched(system, beyond, resolved("Pacific/Kiritimati"), NextCheck::NextQuarterHour));
    EXPECT_FALSE(command);
}

}  // namespace
}  // namespace orvella::model::initialized::system
