// Tasks screen events travel both ways: the core places them in commands and the shell sends
// them back unchanged, so each side's values must read and write back byte for byte on the other.
#include <gtest/gtest.h>

#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen_event.hpp"
#include "app/desktop/OrvellaWireMirror/tasks/tasks_screen_event.hpp"
#include "lib/wire/testing/samples.hpp"

namespace orvella::app {
namespace {

using wire::Side;

TEST(TasksEventsRoundTrip, CoreEventsReadByTheShellAndWrittenBack) {
    const auto& events =
        wire::testing::samples<workspace_activity::screens::tasks::TasksScreenEvent>();
    ASSERT_FALSE(events.empty());
    for (const auto& event : events) {
        const auto bytes = wire::encode(event, Side::core).value();
        const auto shell = wire::decode<TasksScreenEvent>(bytes, Side::shell);
        ASSERT_TRUE(shell.has_value()) << shell.error().message;
        EXPECT_EQ(wire::encode(shell.value(), Side::shell).value(), bytes);
    }
}

TEST(TasksEventsRoundTrip, ShellEventsReadByTheCoreAndWrittenBack) {
    const auto& events = wire::testing::samples<TasksScreenEvent>();
    ASSERT_FALSE(events.empty());
    for (const auto& event : events) {
        const auto bytes = wire::encode(event, Side::shell).value();
        const auto core =
            wire::decode<workspace_activity::screens::tasks::TasksScreenEvent>(bytes, Side::core);
        ASSERT_TRUE(core.has_value()) << core.error().message;
        EXPECT_EQ(wire::encode(core.value(), Side::core).value(), bytes);
        EXPECT_EQ(wire::hash(wire::decode<TasksScreenEvent>(bytes, Side::shell).value()),
                  wire::hash(event));
    }
}

}  // namespace
}  // namespace orvella::app
