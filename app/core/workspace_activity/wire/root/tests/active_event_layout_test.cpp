// Byte layouts of the active workspace's events and of the destinations they navigate to, as the
// core reads and writes them (the shell's own active event is checked beside its mirror).
#include <gtest/gtest.h>

#include <string>

#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::workspace_activity::active_event_layout {
namespace {

using active::ActiveWorkspaceEvent;
using documents::people::group::ContactGroup;
using screens::IndividualScreenSelection;
using screens::WorkspaceDestination;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::text;
using E = ActiveWorkspaceEvent;

// Pins the bytes of the active workspace's events, from the outer case index down through
// destinations, workflow requests and contact moves. One table pairs events with their bytes, a
// second lists bytes that must be refused, and two shorter tests check identifier parsing in the
// core and equality between moves. The tests share one identifier text, which is parsed for the
// events and written out again in the expected bytes.
constexpr const char* kContactText = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Parses the shared text anew on each call. `value()` relies on that text being a valid
// identifier.
domain_identifiers::ContactIdValue contact_value() {
    return domain_identifiers::ContactIdValue::from_str(kContactText).value();
}

// Literal hex is used where the whole event is indices and numbers; rows with an identifier are
// put together with `concat`, because its text brings its own length and characters.
TEST(ActiveEventLayout, CasesWithTheirPayloads) {
    // An individual destination has index 4 and then says whose screen it is: 0 for the user, with
    // nothing after it.
    const WorkspaceDestination user_screen{
        WorkspaceDestination::Individual{{IndividualScreenSelection::User{}}}};
    // The contact's screen is 1 and is followed by the identifier's text.
    const WorkspaceDestination contact_screen{
        WorkspaceDestination::Individual{{IndividualScreenSelection::Contact{contact_value()}}}};
    // AddContact without a group is nine bytes: 7 for OpenWorkflow, 0 for AddContact and a single
    // zero byte for the absent group. In CompletionTimeFetched the request number 3 and the
    // seconds 5 take eight bytes each but the nanoseconds 6 only four, which gives 24 bytes with
    // the index. NavigateBackTo also has a four-byte number.
    wire::testing::expect_layouts({
        layout("NavigateBack", E{E::NavigateBack{}}, hex("03 00 00 00")),
        layout("ClearMoveCandidate", E{E::ClearMoveCandidate{}}, hex("0B 00 00 00")),
        layout("NavigateBackTo2", E{E::NavigateBackTo{2}}, hex("04 00 00 00 02 00 00 00")),
        layout("OpenAddContactWithoutGroup",
               E{E::OpenWorkflow{{active::ActiveWorkspaceWorkflowOpen::AddContact{}}}},
               hex("07 00 00 00 00 00 00 00 00")),
        layout("OpenEditUser",
               E{E::OpenWorkflow{{active::ActiveWorkspaceWorkflowOpen::EditUser{}}}},
               hex("07 00 00 00 02 00 00 00")),
        layout("MoveContact", E{E::MoveContact{contact_value(), ContactGroup::Network}},
               concat({index(9), text(kContactText), index(3)})),
        layout("ConsiderMove", E{E::ConsiderMove{contact_value(), ContactGroup::Partner}},
               concat({index(10), text(kContactText), index(1)})),
        layout("SelectRootAccount", E{E::SelectRoot{{WorkspaceDestination::Account{}}}},
               hex("01 00 00 00 00 00 00 00")),
        layout("NavigateToUser", E{E::Navigate{user_screen}},
               hex("02 00 00 00 04 00 00 00 00 00 00 00")),
        layout("NavigateToContact", E{E::Navigate{contact_screen}},
               concat({index(2), index(4), index(1), text(kContactText)})),
        layout("NavigateToGroup",
               E{E::Navigate{{WorkspaceDestination::Group{ContactGroup::Guide}}}},
               hex("02 00 00 00 03 00 00 00 02 00 00 00")),
        // Only the core raises it, yet it is written like every other case: the request number,
        // then the instant's seconds and nanoseconds.
        layout("CompletionTimeFetched", E{E::CompletionTimeFetched{3, {5, 6}}},
               hex("00 00 00 00 03 00 00 00 00 00 00 00 05 00 00 00 00 00 00 00 06 00 00 00")),
    });
}

// The refused index sits at a different depth in each row, and the expected type name shows which
// level noticed it.
TEST(ActiveEventLayout, RefusedBytes) {
    using wire::testing::refused_index;
    // ClearMoveCandidate is 0B, or 11, so 12 is the first index past the event's cases.
    // MoveToGroup4 needs a full identifier before its bad group, since the contact is read first
    // and a short text would fail earlier.
    wire::testing::expect_refusals({
        refused_index<ActiveWorkspaceEvent>("Index12", index(12), "ActiveWorkspaceEvent", 12, 12),
        refused_index<ActiveWorkspaceEvent>("DestinationIndex5", hex("02 00 00 00 05 00 00 00"),
                                            "WorkspaceDestination", 5, 5),
        refused_index<ActiveWorkspaceEvent>("IndividualIndex2",
                                            hex("02 00 00 00 04 00 00 00 02 00 00 00"),
                                            "IndividualScreenSelection", 2, 2),
        refused_index<ActiveWorkspaceEvent>(
            "MoveToGroup4", concat({index(9), text(kContactText), index(4)}), "ContactGroup", 4, 4),
        refused_index<ActiveWorkspaceEvent>("OpenIndex14", hex("07 00 00 00 0E 00 00 00"),
                                            "ActiveWorkspaceWorkflowOpen", 14, 14),
    });
}

// A move's contact is checked as an identifier during decoding, so a decoded move never holds
// arbitrary text.
TEST(ActiveEventLayout, TheCoreParsesTheMovedContactsIdentifier) {
    // The group index 0 is valid, which leaves the text as the only reason to refuse.
    const auto decoded = wire::decode<ActiveWorkspaceEvent>(
        concat({index(9), text("not an identifier"), index(0)}), wire::Side::core);
    // Stops the test here if decoding succeeded, as the next check reads `error()`.
    ASSERT_FALSE(decoded.has_value());
    EXPECT_EQ(
        decoded.error().message,
        "invalid value: " +
            domain_identifiers::ContactIdValue::from_str("not an identifier").error().description);
}

// MoveContact and ConsiderMove carry the same kinds of payload, so equality has to compare the
// case as well as the fields.
TEST(ActiveEventLayout, MovesDifferByGroupAndByCase) {
    // The contact is equal on both sides and only the group differs. The extra parentheses keep
    // the preprocessor from splitting the macro's arguments at the commas inside the braces.
    EXPECT_NE((E{E::MoveContact{contact_value(), ContactGroup::Align}}),
              (E{E::MoveContact{contact_value(), ContactGroup::Guide}}));
    // Here contact and group are both equal, so the case alone makes the difference.
    EXPECT_NE((E{E::MoveContact{contact_value(), ContactGroup::Align}}),
              (E{E::ConsiderMove{contact_value(), ContactGroup::Align}}));
}

}  // namespace
}  // namespace orvella::workspace_activity::active_event_layout
