// Root events travel both ways: each side's values are read by the other side's declarations and
// written back unchanged.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "app/core/model/event.hpp"
#include "app/desktop/App/event.hpp"
#include "app/desktop/App/tests/core_event_samples.hpp"
#include "app/desktop/App/tests/shell_event_samples.hpp"
#include "lib/wire/testing/samples.hpp"

namespace orvella::app {
namespace {

using wire::Side;

// The core's root events, read by the shell's declarations and written back unchanged.
TEST(RoundTrip, RootEventsFromCoreToShellAndBack) {
    for (const auto& event : wire::testing::samples<model::Event>()) {
        const auto bytes = wire::encode(event, Side::core).value();
        const auto shell = wire::decode<Event>(bytes, Side::shell);
        ASSERT_TRUE(shell.has_value()) << shell.error().message;
        EXPECT_EQ(wire::encode(shell.value(), Side::shell).value(), bytes);
    }
}

// The shell's root events, read by the core and written back unchanged, except the cases the
// shell declares and the core refuses (the system context, the bootstrap's later steps, the
// conductor's scheduler and the avatar edit of the ready event), which must be refused and not
// misread.
TEST(RoundTrip, RootEventsFromShellToCoreAndBack) {
    std::size_t refused = 0;
    for (const auto& event : wire::testing::samples<Event>()) {
        const auto bytes = wire::encode(event, Side::shell).value();
        const auto core = wire::decode<model::Event>(bytes, Side::core);
        if (!core.has_value()) {
            EXPECT_NE(core.error().message.find("expected variant index"), std::string::npos)
                << core.error().message;
            ++refused;
            continue;
        }
        EXPECT_EQ(wire::encode(core.value(), Side::core).value(), bytes);
    }
    // Three system-context events (a time change, and a fetch with each next check), four later
    // bootstrap steps, the scheduler, and every avatar edit the samples make.
    const auto avatar_edits =
        wire::testing::samples<workspace_activity::avatar::AvatarEvent>().size();
    EXPECT_EQ(refused, 3 + 4 + 1 + avatar_edits);
}

}  // namespace
}  // namespace orvella::app
