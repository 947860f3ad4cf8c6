// Generated values of every bridge type cross in the direction they travel and come back equal:
// requests and view models from core to shell, answers from shell to core, and root events both
// ways, each side with its own declarations.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <typeinfo>

#include "app/core/effects/wire.hpp"
#include "app/core/model/initialized/authenticating/api_health_probe.hpp"
#include "app/core/shared/ffi/native_effect.hpp"
#include "app/core/view/view_model.hpp"
#include "app/desktop/App/event.hpp"
#include "lib/wire/testing/samples.hpp"

namespace orvella::app {
namespace {

using wire::Side;
using wire::testing::samples;

// Every sample written by `from` is read by `to` as an equal value.
template <class T>
void expect_round_trips(Side from, Side to) {
    const auto& values = samples<T>();
    ASSERT_FALSE(values.empty()) << typeid(T).name();
    for (const auto& value : values) {
        const auto bytes = wire::encode(value, from);
        ASSERT_TRUE(bytes.has_value()) << bytes.error().message;
        const auto decoded = wire::decode<T>(bytes.value(), to);
        ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
        EXPECT_TRUE(decoded.value() == value) << wire::debug_string(value);
        EXPECT_EQ(wire::hash(decoded.value()), wire::hash(value));
    }
}

TEST(RoundTrip, RequestsAndViewModelsFromCoreToShell) {
    expect_round_trips<shared::ffi::Requests>(Side::core, Side::shell);
    expect_round_trips<view::ViewModel>(Side::core, Side::shell);
    expect_round_trips<model::initialized::authenticating::ApiHealthProbe>(Side::core, Side::shell);
}

TEST(RoundTrip, AnswersFromShellToCore) {
    expect_round_trips<effects::http::HttpResult>(Side::shell, Side::core);
    expect_round_trips<effects::time::TimeResponse>(Side::shell, Side::core);
    expect_round_trips<effects::secret::SecretResponse>(Side::shell, Side::core);
    expect_round_trips<effects::device::DeviceResponse>(Side::shell, Side::core);
    expect_round_trips<effects::sse::SseResponse>(Side::shell, Side::core);
    expect_round_trips<effects::storage::response::StorageResponse>(Side::shell, Side::core);
    expect_round_trips<effects::clipboard::ClipboardResponse>(Side::shell, Side::core);
    expect_round_trips<effects::navigation::NavigationOutcome>(Side::shell, Side::core);
}

// The core's root events, read by the shell's declarations and written back unchanged.
TEST(RoundTrip, RootEventsFromCoreToShellAndBack) {
    for (const auto& event : samples<model::Event>()) {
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
    for (const auto& event : samples<Event>()) {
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
    const auto avatar_edits = samples<workspace_activity::avatar::AvatarEvent>().size();
    EXPECT_EQ(refused, 3 + 4 + 1 + avatar_edits);
}

}  // namespace
}  // namespace orvella::app
