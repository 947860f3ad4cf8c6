// Root events travel both ways: each side's values are read by the other side's declarations and
// written back unchanged.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "app/core/model/event.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/desktop/OrvellaWireMirror/active_workspace_event.hpp"
#include "app/desktop/OrvellaWireMirror/event.hpp"
#include "app/desktop/OrvellaWireMirror/onboarding/onboarding_event.hpp"
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/shell_event_samples.hpp"
#include "lib/wire/testing/samples.hpp"

namespace orvella::app {
namespace {

using wire::Side;

// How many samples of an enumeration are of the case at `index`.
template <class T>
std::size_t samples_of_case(std::size_t index) {
    std::size_t count = 0;
    for (const auto& value : wire::testing::samples<T>()) {
        count += value.value.index() == index ? 1 : 0;
    }
    return count;
}

// The time answer of a pending completion (case 0 of the active workspace's event) never crosses
// the bridge, and each side declares it differently: the core with the request number and the
// instant, the shell with the number alone.
constexpr std::size_t time_answer_case = 0;

// The core's root events, read by the shell's declarations and written back unchanged, except
// the time answers, whose instant the shell leaves unread.
TEST(RoundTrip, RootEventsFromCoreToShellAndBack) {
    std::size_t unread = 0;
    for (const auto& event : wire::testing::samples<model::Event>()) {
        const auto bytes = wire::encode(event, Side::core).value();
        const auto shell = wire::decode<Event>(bytes, Side::shell);
        if (!shell.has_value()) {
            EXPECT_EQ(shell.error().message, "Some input bytes were not read");
            ++unread;
            continue;
        }
        EXPECT_EQ(wire::encode(shell.value(), Side::shell).value(), bytes);
    }
    EXPECT_EQ(unread,
              samples_of_case<workspace_activity::active::ActiveWorkspaceEvent>(time_answer_case));
}

// The shell's root events, read by the core and written back unchanged, except the cases the
// shell declares and the core refuses (the system context, the bootstrap's later steps, the
// conductor's scheduler and the avatar edit of the ready event), which must be refused and not
// misread; the shell's time answers, which end before the core's instant; and the onboarding
// people step's identifiers, which the shell keeps as any text and the core parses.
TEST(RoundTrip, RootEventsFromShellToCoreAndBack) {
    std::size_t refused = 0;
    std::size_t short_time_answers = 0;
    std::size_t identifier_texts = 0;
    for (const auto& event : wire::testing::samples<Event>()) {
        const auto bytes = wire::encode(event, Side::shell).value();
        const auto core = wire::decode<model::Event>(bytes, Side::core);
        if (!core.has_value()) {
            const auto& message = core.error().message;
            if (message.starts_with("unexpected end of input")) {
                ++short_time_answers;
            } else if (message.find("expected variant index") != std::string::npos) {
                ++refused;
            } else {
                EXPECT_TRUE(message.starts_with("invalid value: ")) << message;
                ++identifier_texts;
            }
            continue;
        }
        EXPECT_EQ(wire::encode(core.value(), Side::core).value(), bytes);
    }
    EXPECT_EQ(short_time_answers, samples_of_case<ActiveWorkspaceEvent>(time_answer_case));
    // The people step's edit (2) and delete (3), whatever their text.
    EXPECT_EQ(identifier_texts,
              samples_of_case<PeopleScreenEvent>(2) + samples_of_case<PeopleScreenEvent>(3));
    // Three system-context events (a time change, and a fetch with each next check), four later
    // bootstrap steps, the scheduler, and every avatar edit the samples make.
    const auto avatar_edits =
        wire::testing::samples<workspace_activity::avatar::AvatarEvent>().size();
    EXPECT_EQ(refused, 3 + 4 + 1 + avatar_edits);
}

}  // namespace
}  // namespace orvella::app
