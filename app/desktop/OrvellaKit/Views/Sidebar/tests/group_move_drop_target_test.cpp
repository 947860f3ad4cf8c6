// A group's sidebar entry as a drop target for a dragged contact: when it may take the drop, what
// it tells the core while a drag hovers, leaves and drops, and its look while it takes the drop.
#include "app/desktop/OrvellaKit/Views/Sidebar/group_move_drop_target.hpp"

#include <gtest/gtest.h>

#include <QMimeData>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_tiles.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/tests/sidebar_fixtures.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/contact_drag.hpp"
#include "app/desktop/OrvellaWireMirror/active_workspace_event.hpp"

namespace orvella::kit::sidebar {
namespace {

using testing::contact_id;
using testing::opens_contact;
using workspace::ContactDragSessionState;
using Candidate =
    view::authenticated::active::ready::move_contact_group::ContactGroupMoveCandidateViewModel;
using ContactId = domain_identifiers::ContactIdValue;

// The partner group's target, clearing by event 99, with a candidate for contact 1 when asked.
MoveTargetModel partner_target(bool with_candidate, bool can_move = true, bool enabled = true) {
    MoveTargetModel target;
    target.destination = ContactGroup::Partner;
    target.enabled = enabled;
    // No drag in these tests carries contact 99, so an event that opens contact 99 can only be the
    // withdrawal. It cannot be mistaken for a proposal or a move of contact 1 or 3.
    target.clear_candidate = opens_contact(contact_id(99)).event;
    if (with_candidate) {
        // The parameter sets the candidate's own flag, while its move command stays enabled by
        // default. The two can thus be switched off separately, as the table test does with
        // `partner_target(true, false)` and `other_move`.
        target.candidate = Candidate{contact_id(1), can_move, opens_contact(contact_id(1))};
    }
    return target;
}

// The expected proposal for a contact, with the group fixed to Partner to match the destination in
// `partner_target`. The identifier is unwrapped unchecked, which holds because `contact_id` writes
// a well-formed one.
app::Event consider(int contact) {
    return into(app::ActiveWorkspaceEvent{app::ActiveWorkspaceEvent::ConsiderMove{
        ContactId::from_str(contact_id(contact)).value(), ContactGroup::Partner}});
}
app::Event move(int contact) {
    return into(app::ActiveWorkspaceEvent{app::ActiveWorkspaceEvent::MoveContact{
        ContactId::from_str(contact_id(contact)).value(), ContactGroup::Partner}});
}
// Built from the same command that `partner_target` stores as `clear_candidate`, so both must keep
// using contact 99 for the comparisons to hold.
app::Event cleared() {
    return *root_event(opens_contact(contact_id(99)).event);
}

class GroupMoveDropTargetTest : public ::testing::Test {
  protected:
    // A drag of contact `contact` starts in the window.
    ContactDragSessionState::SessionId start_drag(int contact) {
        // The session number is taken first and then begun with the contact. Returning it lets a
        // test build a `MoveHover` for exactly this drag, or for an older one with `session - 1`.
        const auto session = drag.next_session();
        drag.begin(session, contact_id(contact));
        return session;
    }

    // Declared first because members are initialised in order of declaration and `entry`, a
    // widget, needs the Qt application to exist. The comma expression drops the call's result and
    // yields true.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    CoreUpdater updater{[this](const app::Event& event) { sent.push_back(event); }};
    ContactDragSessionState drag;
    SidebarTile entry{QStringLiteral("sidebar.group.partner.tile")};
    int changes = 0;
    // Declared last, so the entry, the updater and the drag state exist before the target is built
    // and are destroyed after it.
    GroupMoveDropTarget target{entry, updater, &drag, [this] { ++changes; }};
};

TEST_F(GroupMoveDropTargetTest, TakesTheDropOnlyForTheHoveringContactTheCoreLetsMove) {
    const auto session = start_drag(1);
    const MoveHover hovering{session, contact_id(1)};
    auto other_move = partner_target(true);
    // The candidate's own flag stays true here, so a false answer can only come from the disabled
    // command.
    other_move.candidate->move_contact.enabled = false;
    auto other_contact = partner_target(true);
    other_contact.candidate->contact_id = contact_id(2);
    const struct {
        const char* name;
        MoveTargetModel target;
        MoveHover hover;
        bool session;
        bool can_move;
    } cases[] = {
        {"the candidate of the hovering contact", partner_target(true), hovering, true, true},
        {"nothing recorded", partner_target(true), {}, true, false},
        {"no drag session in the window", partner_target(true), hovering, false, false},
        {"an older drag", partner_target(true), {session - 1, contact_id(1)}, true, false},
        {"another contact than the drag's",
         partner_target(true),
         {session, contact_id(2)},
         true,
         false},
        {"no candidate yet", partner_target(false), hovering, true, false},
        {"a target that takes no drops", partner_target(true, true, false), hovering, true, false},
        {"a candidate for another contact", other_contact, hovering, true, false},
        {"a candidate that cannot move", partner_target(true, false), hovering, true, false},
        {"a candidate whose move is disabled", other_move, hovering, true, false},
    };
    // Each row departs from the accepted first one in a single respect, so a failure names the
    // condition that was missed. The last field is bound as `expected` because a binding called
    // `can_move` would hide the function called in the loop.
    for (const auto& [name, model, hover, with_session, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(can_move(model, hover, with_session ? &drag : nullptr), expected);
    }
}

TEST_F(GroupMoveDropTargetTest, ProposesOncePerHoverClearsOnLeavingAndMovesOnTheDrop) {
    // No candidate yet: this is the state between the proposal and the core's answer, which
    // arrives below through a second `apply`.
    target.apply(partner_target(false));
    start_drag(1);
    // The arguments say whether the drag is inside the entry and how many contacts it carries.
    target.drag_updated(true, 1);
    target.drag_updated(true, 1);
    EXPECT_EQ(sent, std::vector{consider(1)}) << "moving about inside proposes once";
    target.apply(partner_target(true));
    EXPECT_TRUE(target.can_move());

    // Outside, or carrying two contacts: the proposal is withdrawn; back in, proposed again.
    target.drag_updated(false, 1);
    // A second update outside sends nothing, as the proposal is already withdrawn. The four calls
    // give consider(1) on the way back in and a clear on the first and the last, so with the first
    // proposal four events are on record.
    target.drag_updated(false, 1);
    target.drag_updated(true, 1);
    target.drag_updated(true, 2);
    EXPECT_EQ(sent, (std::vector{consider(1), cleared(), consider(1), cleared()}));

    // Another drag over the same entry proposes its own contact.
    sent.clear();
    target.drag_updated(true, 1);
    // The new drag starts without the old one leaving the entry. The session differs, so contact 3
    // is proposed straight away with no clearing event in between.
    start_drag(3);
    target.drag_updated(true, 1);
    EXPECT_EQ(sent, (std::vector{consider(1), consider(3)}));

    // The drop sends the move, then withdraws the proposal; a payload that is no contact's
    // identifier sends nothing.
    sent.clear();
    // The type is the right one and just the content is bad, so it is the identifier that gets
    // refused. Not even a withdrawal goes out.
    QMimeData wrong;
    wrong.setData(QString::fromLatin1(workspace::contact_drag_mime_type),
                  workspace::contact_drag_payload("not-an-identifier"));
    target.dropped(wrong);
    EXPECT_TRUE(sent.empty());
    QMimeData payload;
    payload.setData(QString::fromLatin1(workspace::contact_drag_mime_type),
                    workspace::contact_drag_payload(contact_id(3)));
    // The last model applied still has contact 1 as its candidate, yet move(3) is sent: the drop
    // does not wait for a matching candidate.
    target.dropped(payload);
    EXPECT_EQ(sent, (std::vector{move(3), cleared()}));
    // The hover is back to its default, so nothing of the finished drag is left for `can_move` to
    // match.
    EXPECT_EQ(target.hover(), MoveHover{});
}

TEST_F(GroupMoveDropTargetTest, AnEntryThatHidesWithdrawsItsProposalAndOnlyThen) {
    // Runs before any model or drag, so hiding has no proposal to take back.
    entry.show();
    entry.hide();
    EXPECT_TRUE(sent.empty()) << "nothing proposed, nothing withdrawn";
    target.apply(partner_target(false));
    start_drag(1);
    entry.show();
    target.drag_updated(true, 1);
    // The target is not called here. Hiding the entry is enough to reach it, which matters when
    // the entry goes away under a drag and no leaving update follows.
    entry.hide();
    EXPECT_EQ(sent, (std::vector{consider(1), cleared()}));
}

TEST_F(GroupMoveDropTargetTest, TheEntryShowsItTakesTheDropWhileTheCoreAgrees) {
    NavigationLook look;
    look.color = view::color::AppColor::Partner;
    // A figure keeps the tile from being drawn as an empty slot, whose background and icon differ.
    look.count.value = CountModel::Count{2};
    const auto plain = tile_colors(look, entry.palette());
    look.drop_target = true;
    const auto dropping = tile_colors(look, entry.palette());
    EXPECT_NE(dropping.background, plain.background);
    EXPECT_EQ(dropping.text, plain.text);
    EXPECT_EQ(dropping.icon, plain.icon);
    look.selected = true;
    look.drop_target = false;
    const auto selected = tile_colors(look, entry.palette());
    look.drop_target = true;
    EXPECT_EQ(tile_colors(look, entry.palette()).background, selected.background)
        << "a selected entry keeps its look";

    // The callback asks `can_move()` anew at every change, so the entry follows both the hover and
    // the model without the test touching it again.
    target.set_changed([this] { entry.show_drop_target(target.can_move()); });
    target.apply(partner_target(false));
    start_drag(1);
    target.drag_updated(true, 1);
    // Hovering alone is not enough: the model has no candidate until the next `apply`.
    EXPECT_FALSE(entry.look().drop_target);
    target.apply(partner_target(true));
    EXPECT_TRUE(entry.look().drop_target);
    target.clear();
    EXPECT_FALSE(entry.look().drop_target);
}

}  // namespace
}  // namespace orvella::kit::sidebar
