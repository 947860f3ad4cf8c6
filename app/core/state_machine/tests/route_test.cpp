#include "app/core/state_machine/route.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/core/runtime/testing/probe.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::state_machine::route {
namespace {

using log::Level;
using log::testing::CapturedRecord;
using log::testing::RecordCapture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Event {
    int value = 0;
};

// A state that has been left by the time a late answer arrives.
struct LoggedOut {
    int screen = 1;

    outcome::continuing::ContinuingOutcome<LoggedOut, Event> update(Event late) && {
        auto command = invalid<Event>([late] {
            return fmt::format("sync answer {} received outside the authenticated kind",
                               late.value);
        });
        return {std::move(*this), std::move(command)};
    }
};

CapturedRecord warning(std::string message) {
    return CapturedRecord{Level::warn, "state_machine::route", std::move(message), {}};
}

TEST(RouteInvalid, WarnsOnceWithTheCallersMessageForEveryKindOfText) {
    struct Case {
        std::function<runtime::Command<Event>()> route;
        std::string expected;
    };
    const std::string owned = "owned text";
    const Case cases[] = {
        {[] { return invalid<Event>("static text"); }, "static text, ignoring event"},
        {[&] { return invalid<Event>(owned); }, "owned text, ignoring event"},
        {[] { return invalid<Event>(std::string("moved text")); }, "moved text, ignoring event"},
        {[] { return invalid<Event>([] { return fmt::format("step {}", 3); }); },
         "step 3, ignoring event"},
    };
    for (const Case& c : cases) {
        RecordCapture capture("info");
        EXPECT_TRUE(c.route().is_done());
        EXPECT_THAT(capture.records(), ElementsAre(warning(c.expected)));
    }
}

TEST(RouteInvalid, ALateAnswerLeavesTheStateAndIssuesNothing) {
    RecordCapture capture("info");
    auto outcome = LoggedOut{7}.update(Event{42});
    EXPECT_EQ(outcome.state.screen, 7);
    runtime::testing::Probe<Event> probe(std::move(outcome.command));
    EXPECT_EQ(probe.request_count(), 0U);
    EXPECT_TRUE(probe.events().empty());
    EXPECT_THAT(capture.records(),
                ElementsAre(warning(
                    "sync answer 42 received outside the authenticated kind, ignoring event")));
}

TEST(RouteInvalid, WithWarningsFilteredOutNothingIsFormattedOrRecorded) {
    RecordCapture capture("info,state_machine::route=error");
    bool formatted = false;
    auto command = invalid<Event>([&formatted] {
        formatted = true;
        return std::string("unseen");
    });
    EXPECT_TRUE(command.is_done());
    EXPECT_FALSE(formatted);
    EXPECT_THAT(capture.records(), IsEmpty());
}

}  // namespace
}  // namespace orvella::state_machine::route
