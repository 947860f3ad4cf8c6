// For the asset tasks' tests: events a task's phase cannot take. Each ends the task as an
// impossible result, with one warning that names why.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "app/core/workspace_sync/conductor/scheduler/tasks/asset_transfer/tests/task_driver.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::testing {

template <class Driver, class Event>
struct ImpossibleAnswer {
    // The task in the phase the event comes to.
    std::function<Driver()> make;
    Event event;
    // The warning's reason field.
    const char* reason;
    std::string completion;
};

template <class Driver, class Event>
void expect_impossible_results(std::span<const ImpossibleAnswer<Driver, Event>> cases,
                               std::string_view warning) {
    for (const auto& entry : cases) {
        auto driver = entry.make();
        log::testing::RecordCapture capture("info");
        driver.feed(entry.event);
        ASSERT_TRUE(driver.finished()) << entry.reason;
        EXPECT_EQ(completion_text(driver.completion()), entry.completion);
        const auto warnings = capture.records(log::Level::warn);
        ASSERT_EQ(warnings.size(), 1U) << entry.reason;
        EXPECT_EQ(warnings[0].message, warning);
        EXPECT_THAT(warnings[0].fields, ::testing::Contains(log::Field("reason", entry.reason)));
    }
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::testing
