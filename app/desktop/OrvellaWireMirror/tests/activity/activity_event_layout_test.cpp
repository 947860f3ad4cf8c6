// The workspace activity's events inside the root event: the path of cases down to the ready
// workspace's activity case, then the activity's own case, read by the core and by the shell; and
// the shell's own active workspace event.
#include <gtest/gtest.h>

#include <string>

#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/activity/workspace_activity_event.hpp"
#include "app/desktop/OrvellaWireMirror/active_workspace_event.hpp"
#include "app/desktop/OrvellaWireMirror/tests/event_rows.hpp"
#include "app/desktop/OrvellaWireMirror/workspace_activity_event.hpp"

namespace orvella::app::testing {
namespace {

namespace core_activity = workspace_activity::activity;
using workspace_activity::active::ActiveWorkspaceEvent;
using CoreActivityEvent = core_activity::WorkspaceActivityEvent;
using model::initialized::authenticated::active::ready::ReadyActiveModelEvent;

// Root, initialized, authenticated, active, ready and activity.
const Bytes activity_path = indices({4, 1, 6, 1, 3});

// Each helper adds one enclosing case: this one supplies the activity case and ready() the four
// around it. An event built here therefore encodes with the 20 bytes of activity_path first, five
// indices of four bytes, and the activity's own case follows.
RootEvent activity(CoreActivityEvent event) {
    return ready({ReadyActiveModelEvent::Activity{std::move(event)}});
}

// The active workspace is case 2 of the activity event, so the expected bytes for these events
// continue activity_path with index 2 before the event's own case.
RootEvent active_event(ActiveWorkspaceEvent event) {
    return activity({CoreActivityEvent::Active{std::move(event)}});
}

// One row is spelled out in full and the others reuse activity_path, so a wrong constant there
// can't hide behind its own use. Search shows a payload after the path: indices 0 and 3, an
// eight-byte length of 3, the letters "ada", then source index 0, which makes 43 bytes in all.
TEST(ActivityEventPath, EachCaseAfterTheActivityPath) {
    using Sidebar = core_activity::SidebarContactsEvent;
    // The identifier crosses as text, so the expected bytes of ConsiderMove are built from the
    // parsed value's as_str() and followed by the group's index, 2 for Guide.
    const auto contact =
        domain_identifiers::ContactIdValue::from_str("0f8fad5b-d9cb-469f-a165-70867728950e")
            .value();
    expect_event_layouts({
        // 28 bytes: the seven indices 4, 1, 6, 1, 3, 2 and 3.
        {"NavigateBack", active_event({ActiveWorkspaceEvent::NavigateBack{}}),
         indices({4, 1, 6, 1, 3, 2, 3})},
        {"SelectLifecycleAll",
         activity({CoreActivityEvent::SidebarContacts{
             {Sidebar::SelectLifecycle{core_activity::ContactLifecycleFilter::All}}}}),
         concat({activity_path, indices({0, 2, 2})})},
        {"Search", activity({CoreActivityEvent::SidebarContacts{{Sidebar::Search{typed("ada")}}}}),
         concat({activity_path, indices({0, 3}), typed_bytes("ada")})},
        {"ConsiderMove",
         active_event({ActiveWorkspaceEvent::ConsiderMove{
             contact, documents::people::group::ContactGroup::Guide}}),
         concat({activity_path, indices({2, 10}), text(contact.as_str()), indices({2})})},
    });
}

// Most rows walk through accepted cases and end in the first index past the last one.
// ActiveWorkspaceEvent accepts 0 to 11, for example, so 12 is refused. Adding a case to one of
// these types moves its limit, and the row's index and accepted count must move with it.
TEST(ActivityEventPath, EachSideRefusesWhatItDoesNotDeclare) {
    const Bytes request_number = Bytes{3, 0, 0, 0, 0, 0, 0, 0};
    // An instant takes twelve bytes, an eight-byte 5 and then a four-byte 6, lowest byte first.
    const Bytes instant = Bytes{5, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0};
    // These 36 bytes are complete for the shell. The core goes on to read the instant and stops at
    // its first eight-byte part; with the instant appended it accepts all 48, and the shell is
    // left with twelve unread.
    const Bytes time_answer = concat({activity_path, indices({2, 0}), request_number});
    expect_verdicts({
        refused_on_both("WorkspaceActivityEvent3", concat({activity_path, indices({3})}),
                        "WorkspaceActivityEvent", 3, 3),
        refused_on_both("SidebarContactsEvent4", concat({activity_path, indices({0, 4})}),
                        "SidebarContactsEvent", 4, 4),
        refused_on_both("ActiveWorkspaceEvent12", concat({activity_path, indices({2, 12})}),
                        "ActiveWorkspaceEvent", 12, 12),
        refused_on_both("WorkspaceDestination5", concat({activity_path, indices({2, 1, 5})}),
                        "WorkspaceDestination", 5, 5),
        refused_on_both("IndividualScreenSelection2",
                        concat({activity_path, indices({2, 2, 4, 2})}), "IndividualScreenSelection",
                        2, 2),
        refused_on_both("ActiveWorkspaceWorkflowOpen14",
                        concat({activity_path, indices({2, 7, 14})}), "ActiveWorkspaceWorkflowOpen",
                        14, 14),
        refused_on_both("ActiveWorkspaceWorkflowEvent11",
                        concat({activity_path, indices({2, 8, 11})}),
                        "ActiveWorkspaceWorkflowEvent", 11, 11),
        // The time answer never crosses: the shell declares it with the request number alone,
        // the core with the instant after it.
        {"TimeAnswerAsTheShellWritesIt", time_answer,
         "unexpected end of input: needed 8 bytes, 0 remain", std::nullopt},
        {"TimeAnswerAsTheCoreWritesIt", concat({time_answer, instant}), std::nullopt,
         "Some input bytes were not read"},
    });
}

// The shell's type is encoded here on its own, without the root event around it, so the bytes
// start at its own case index.
TEST(ActivityEventPath, TheShellsActiveEventEncodesAndHashesAsItsValue) {
    using Shell = app::ActiveWorkspaceEvent;
    // The loop below pairs this list with the byte list by position, so both must keep the same
    // order and length.
    const std::vector<Shell> values{
        Shell{Shell::CompletionTimeFetched{3}},
        Shell{Shell::NavigateBackTo{2}},
        Shell{Shell::OpenWorkflow{
            {workspace_activity::active::ActiveWorkspaceWorkflowOpen::RecordInteraction{}}}},
        Shell{Shell::ClearMoveCandidate{}},
    };
    const std::vector<Bytes> bytes{
        concat({indices({0}), Bytes{3, 0, 0, 0, 0, 0, 0, 0}}),
        indices({4, 2}),
        indices({7, 6}),
        indices({11}),
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        const auto encoded = wire::encode(values[i], wire::Side::shell);
        ASSERT_TRUE(encoded.has_value()) << encoded.error().message;
        EXPECT_EQ(encoded.value(), bytes[i]);
        const auto decoded = wire::decode<Shell>(bytes[i], wire::Side::shell);
        ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
        EXPECT_EQ(decoded.value(), values[i]);
        EXPECT_EQ(wire::hash(decoded.value()), wire::hash(values[i]));
        // Each value is compared with its successor, and the modulo wraps the last round to the
        // first value. Neighbours in the list must therefore differ; equal values placed side by
        // side would fail here.
        EXPECT_NE(wire::hash(values[i]), wire::hash(values[(i + 1) % values.size()]));
        // One surplus byte is enough for the shell to refuse input that it otherwise accepts.
        auto trailing = bytes[i];
        trailing.push_back(0);
        EXPECT_EQ(wire::decode<Shell>(trailing, wire::Side::shell).error().message,
                  "Some input bytes were not read");
    }
}

}  // namespace
}  // namespace orvella::app::testing
