// A contact dragged in the open workspace's window: the drag session state the window shares
// records the running drag and its contact and ignores the end of another drag and equal writes;
// the payload carries the contact's identifier as JSON; and a drag from a sidebar row is recorded
// in the frame's state while it runs, then forgotten, and its end asks the core to forget any
// proposed move.
#include "app/desktop/OrvellaKit/Views/Workspace/contact_drag.hpp"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/avatar_view.hpp"
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaKit/Views/Account/tests/view_fixtures.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/tests/sidebar_fixtures.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/contact_drag_session.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/ready_workspace_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/tests/workspace_fixtures.hpp"
#include "app/desktop/OrvellaWireMirror/active_workspace_event.hpp"

namespace orvella::kit::workspace {
namespace {

using documents::people::group::ContactGroup;
using Recorded = std::pair<std::optional<std::uint64_t>, std::optional<std::string>>;

// Every state the observers were told of, in order.
struct Observed {
    // Registers with the state for as long as this object lives. The callback reads both values at
    // each notice, so a change made in two writes leaves two records, the first with only one
    // value changed.
    explicit Observed(ContactDragSessionState& state) : state_(state) {
        // The callback holds this object's address, so an Observed must stay where it was
        // constructed and not be copied or moved.
        key_ = state.observe([this] { seen.emplace_back(state_.id(), state_.contact_id()); });
    }
    // Unregisters before `seen` is destroyed. The state is held by reference and has to outlive
    // its observer.
    ~Observed() { state_.forget(key_); }
    std::vector<Recorded> seen;

  private:
    ContactDragSessionState& state_;
    std::size_t key_ = 0;
};

// next_session only hands out a number; nothing is recorded until begin. An end counts only when
// its number matches the recorded one, so a late end from the first drag cannot clear the second.
TEST(ContactDragSession, RecordsTheRunningDragAndKeepsItThroughTheEndOfAnother) {
    ContactDragSessionState state;
    const auto first = state.next_session();
    const auto second = state.next_session();
    EXPECT_NE(first, second);
    state.end(first);
    EXPECT_EQ(state.id(), std::nullopt) << "an end with nothing recorded does nothing";
    EXPECT_EQ(state.contact_id(), std::nullopt);

    state.begin(first, "a");
    // A second begin without an end in between replaces both the number and the contact.
    state.begin(second, "b");
    state.end(first);
    EXPECT_EQ(state.id(), second) << "the end of an older drag leaves the newer one";
    EXPECT_EQ(state.contact_id(), "b");
    state.end(second);
    EXPECT_EQ(state.id(), std::nullopt);
    EXPECT_EQ(state.contact_id(), std::nullopt);
}

// begin writes the number and then the contact, and each write is announced only if it changes
// something. A first begin therefore gives two notices, the same begin none, and the same session
// with another contact just one.
TEST(ContactDragSession, TellsItsObserversOfEachChangeAndOfNoEqualWrite) {
    ContactDragSessionState state;
    const auto session = state.next_session();
    {
        // The inner block ends the observer's life before the last end(session), so that call has
        // nobody to tell; a callback left behind would write into a destroyed object.
        Observed observed(state);
        state.begin(session, "a");
        EXPECT_EQ(observed.seen, (std::vector<Recorded>{{session, std::nullopt}, {session, "a"}}))
            << "the drag, then its contact";
        observed.seen.clear();
        state.begin(session, "a");
        state.end(session + 1);
        EXPECT_TRUE(observed.seen.empty()) << "the same drag again, or another's end";
        state.begin(session, "b");
        EXPECT_EQ(observed.seen, (std::vector<Recorded>{{session, "b"}}));
    }
    // Forgotten observers are told nothing.
    state.end(session);
}

TEST(ContactDragPayload, CarriesTheContactsIdentifierAsJson) {
    const std::string id = "00000000-0000-4000-8000-000000000042";
    // Compares the exact text, so the member's spelling "contactID" and the absence of spaces are
    // part of what is fixed here.
    EXPECT_EQ(contact_drag_payload(id), R"({"contactID":"00000000-0000-4000-8000-000000000042"})");
    EXPECT_EQ(dragged_contact_id(contact_drag_payload(id)), id);
    EXPECT_EQ(dragged_contact_id(R"({"other":1,"contactID":"x"})"), "x")
        << "other members are ignored";
    // Each of these gives no contact: empty text, text that is not JSON, an array, an object
    // without the member, a member that is a number and not a string, and a member that differs
    // only in letter case.
    for (const char* payload :
         {"", "not json", "[]", "{}", R"({"contactID":42})", R"({"contactId":"x"})"}) {
        EXPECT_EQ(dragged_contact_id(payload), std::nullopt) << payload;
    }
}

TEST(ContactDragPreview, ShowsTheAvatarBesideTheWholeNameOnOneLine) {
    capabilities::testing::ensure_qt_application();
    const std::string name = "Grace Brewster Murray Hopper of the Harvard Computation Laboratory";
    const auto preview = contact_drag_preview(name, {});
    const int avatar = avatar_dimension(AvatarSize::Detail);
    // The preview is as high as the avatar, so even a very long name has to fit in that height on
    // one line.
    EXPECT_EQ(preview.height(), avatar);
    // The bound is the avatar plus the name measured in the application's font. A preview that cut
    // or wrapped the name would come out narrower.
    EXPECT_GT(
        preview.width(),
        avatar + QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromStdString(name)))
        << "the name in a larger type, never wrapped";
}

// Follows one drag from mouse to core: the press and moves in the list start it, the window's
// session state records it, and its end clears that state and sends the event.
TEST(ContactDragSource, ASidebarRowsDragIsRecordedInTheFramesStateUntilItEnds) {
    capabilities::testing::ensure_qt_application();
    std::vector<app::Event> sent;
    CoreUpdater updater{[&sent](const app::Event& event) { sent.push_back(event); }};
    ReadyWorkspaceView view(updater);
    view.resize(1000, 640);
    view.show();
    auto model = testing::ready_workspace(testing::active_activity(testing::active_workspace({})));
    model.sidebar.contact_sections = {sidebar::testing::section(
        ContactGroup::Partner, {sidebar::testing::contact(7, "Grace Hopper")})};
    view.apply(account::testing::through_bridge(model));
    // Lets the list lay itself out; the row's rectangle, used for the press below, is only right
    // after that.
    QCoreApplication::processEvents();
    auto* list = qobject_cast<QAbstractItemView*>(
        capabilities::testing::visible_child(view, "sidebar.contacts.list"));
    ASSERT_NE(list, nullptr);
    // Row 0 is taken up by the section, so its one contact is at row 1; the assertion on the name
    // below guards that.
    const auto row = list->model()->index(1, 0);
    ASSERT_EQ(row.data(Qt::AccessibleTextRole).toString(), "Grace Hopper");

    // Registered after the view model is applied, so only changes made by the drag are recorded.
    Observed observed(view.contact_drag_session());
    const auto start = list->visualRect(row).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, start);
    // The first move makes the press a drag, the next one past the distance starts it.
    for (const int step : {1, 2}) {
        // Each step goes two pixels past a multiple of the drag distance: with a distance of 10
        // the moves land 12 and 24 pixels below the press.
        QTest::mouseMove(list->viewport(),
                         start + QPoint(0, step * (QApplication::startDragDistance() + 2)));
    }
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, start);

    const auto id = sidebar::testing::contact_id(7);
    ASSERT_EQ(observed.seen.size(), 4U) << "the drag ran";
    // The session's number is chosen inside the drag, so it is taken from the first record and the
    // others are compared with it. It must hold a value, or the comparison would also accept a
    // drag that was never numbered.
    const auto session = observed.seen.front().first;
    ASSERT_TRUE(session.has_value());
    // The end clears the number before the contact, the same order in which begin sets them. An
    // observer can therefore see a contact with no running drag, and has to go by the number to
    // tell whether one is running.
    EXPECT_EQ(observed.seen, (std::vector<Recorded>{{session, std::nullopt},
                                                    {session, id},
                                                    {std::nullopt, id},
                                                    {std::nullopt, std::nullopt}}))
        << "recorded with its contact while it ran, forgotten when it ended";
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(),
              into(app::ActiveWorkspaceEvent{app::ActiveWorkspaceEvent::ClearMoveCandidate{}}))
        << "its end asks the core to forget a proposed move";
    // Other events may have been sent along the way, so the test asks for the last one and for its
    // count, not for the whole list.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), sent.back()), 1) << "once";
}

// Whether the name can be dragged depends on the screen's contact identifier. The user's own
// screen has none: its name label ends in "user" and there is nothing a drag could carry.
TEST(ContactDragSource, AContactsNameOnItsScreenDragsTheContactAndTheUsersDoesNot) {
    capabilities::testing::ensure_qt_application();
    std::vector<app::Event> sent;
    CoreUpdater updater{[&sent](const app::Event& event) { sent.push_back(event); }};
    ReadyWorkspaceView view(updater);
    view.resize(1000, 640);
    view.show();
    const auto id = sidebar::testing::contact_id(7);
    struct Case {
        std::optional<std::string> id;
        const char* name;
        bool drags;
    };
    for (const auto& [contact, name, drags] :
         {Case{id, "profile.individual.name.00000000-0000-4000-8000-000000000007", true},
          Case{std::nullopt, "profile.individual.name.user", false}}) {
        SCOPED_TRACE(name);
        active_models::IndividualDetailsScreenViewModel screen;
        screen.id = contact;
        screen.name = "Grace Hopper";
        auto model = testing::ready_workspace(testing::active_activity(
            testing::active_workspace({}, {WorkspaceScreenModel::Individual{std::move(screen)}})));
        // Both cases go through the same view, so the second also checks that a name label does
        // not keep the drag of the contact shown before it.
        view.apply(account::testing::through_bridge(model));
        QCoreApplication::processEvents();
        auto* label = capabilities::testing::visible_child(view, name);
        ASSERT_NE(label, nullptr);
        // Made anew in each round and unregistered at its end, and `sent` is emptied too, so
        // applying the model or the round before cannot add to what is counted.
        Observed observed(view.contact_drag_session());
        sent.clear();
        const auto start = label->rect().center();
        QTest::mousePress(label, Qt::LeftButton, {}, start);
        // A single move past the drag distance is enough on the label, where the sidebar's list
        // needs a second one.
        QTest::mouseMove(label, start + QPoint(QApplication::startDragDistance() + 4, 0));
        QTest::mouseRelease(label, Qt::LeftButton, {}, start);
        EXPECT_EQ(observed.seen.empty(), !drags);
        if (drags) {
            ASSERT_EQ(observed.seen.size(), 4U) << "the drag ran";
            // The first record has the number alone, so the contact is looked for in the second.
            EXPECT_EQ(observed.seen[1].second, id) << "carrying the contact";
            // Here the whole list is compared: a press on the name sends nothing else, and the
            // drag's end sends its event once.
            EXPECT_EQ(sent, std::vector{into(app::ActiveWorkspaceEvent{
                                app::ActiveWorkspaceEvent::ClearMoveCandidate{}})});
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
}

}  // namespace
}  // namespace orvella::kit::workspace
