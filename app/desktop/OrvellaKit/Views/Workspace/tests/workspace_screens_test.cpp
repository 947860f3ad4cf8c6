// The individual and group screens: identifiers by whose screen it is, the group link, the move
// menus and what their items send, the group's two bodies and its member tiles.
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_screens.hpp"

#include <gtest/gtest.h>

#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Views/Account/tests/view_fixtures.hpp"
#include "app/desktop/OrvellaKit/Views/Profile/tests/profile_fixtures.hpp"

namespace orvella::kit::workspace {
namespace {

using account::testing::through_bridge;
using documents::people::group::ContactGroup;
using profile::testing::numbered_command;
using profile::testing::sent_event;

active_models::IndividualDetailsScreenViewModel person(std::optional<std::string> id) {
    // Lifecycle, group, group command, tip, recent entries and move commands stay at their
    // defaults, so a test sees the screen without them until it adds them. The identifier decides
    // whose screen it is: none for the user.
    active_models::IndividualDetailsScreenViewModel model;
    model.id = std::move(id);
    model.name = "Ada Lovelace";
    model.profile = profile::testing::section();
    model.recent_entries_title = "Recent entries";
    return model;
}

// Names come back in the menu's own order, so comparing the whole list checks the position of the
// items as well as their identifiers.
std::vector<std::string> item_identifiers(QMenu& menu) {
    std::vector<std::string> identifiers;
    for (auto* action : menu.actions()) {
        identifiers.push_back(action->objectName().toStdString());
    }
    return identifiers;
}

class WorkspaceScreensTest : public ::testing::Test {
  protected:
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    // Declared ahead of the updater, whose callback writes to it, so the list is built first and
    // destroyed last.
    std::vector<app::Event> sent;
    CoreUpdater updater{[this](const app::Event& event) { sent.push_back(event); }};
};

TEST_F(WorkspaceScreensTest, APersonsScreenIsIdentifiedByWhoseItIs) {
    IndividualDetailsScreenView screen(updater);
    screen.apply(through_bridge(person(std::nullopt)));
    screen.show();
    // The label's object name ends in "user" when the model has no identifier, and in the
    // identifier itself otherwise, as the lookup of ".c1" below shows.
    EXPECT_NE(screen.findChild<QLabel*>("profile.individual.name.user"), nullptr);
    EXPECT_EQ(screen.findChild<QWidget*>("profile.individual.screen")->accessibleDescription(), "");
    EXPECT_TRUE(screen.move_menu()->isEmpty());
    // Neither the group link nor the recent entries without their values.
    EXPECT_FALSE(screen.findChild<QWidget*>("profile.individual.group.button")->isVisible());
    EXPECT_FALSE(screen.findChild<QWidget*>("profile.recent-entries")->isVisible());

    auto contact = person("c1");
    contact.lifecycle = view::authenticated::active::ready::sidebar::ContactLifecycleValue{
        documents::people::contact::ContactLifecycle::Inactive, "Inactive"};
    contact.group = view::authenticated::active::ready::contact_group::ContactGroupViewModel{
        ContactGroup::Partner, "Partner", std::nullopt, view::icon::AppIcon::Partner,
        view::color::AppColor::Partner};
    contact.recent_journal_entries = {profile::testing::recent_entry("e1", 1)};
    // The same view goes from the user to a contact, so `apply` has to rename the label and bring
    // out the lifecycle and the recent entries on widgets that already exist, not just when the
    // screen is built.
    screen.apply(through_bridge(contact));
    EXPECT_NE(screen.findChild<QLabel*>("profile.individual.name.c1"), nullptr);
    EXPECT_EQ(screen.findChild<QWidget*>("profile.individual.screen")->accessibleDescription(),
              "Inactive");
    // A group without its command still has no link.
    EXPECT_FALSE(screen.findChild<QWidget*>("profile.individual.group.button")->isVisible());
    EXPECT_TRUE(screen.findChild<QWidget*>("profile.recent-entries")->isVisible());

    // A disabled command must still show the link, greyed out; it is the lack of a command that
    // hides it.
    contact.open_group = numbered_command("Partner", 7, false);
    contact.group_info = view::components::info_tip::InfoTipViewModel{};
    contact.group_info->text = "People you build with.";
    screen.apply(through_bridge(contact));
    auto* link = screen.findChild<QAbstractButton*>("profile.individual.group.button");
    EXPECT_TRUE(link->isVisible());
    EXPECT_FALSE(link->isEnabled());
    EXPECT_EQ(link->text(), "Partner  ›");
    EXPECT_EQ(link->toolTip(), "People you build with.");
    contact.open_group->enabled = true;
    // `link` was looked up before this call and is clicked after it, so `apply` has to update the
    // button in place. Replacing it would leave the pointer dangling.
    screen.apply(through_bridge(contact));
    QTest::mouseClick(link, Qt::LeftButton);
    // The whole list is compared, so this also checks that none of the earlier calls to `apply`
    // sent anything.
    EXPECT_EQ(sent, std::vector{sent_event(7)});
}

TEST_F(WorkspaceScreensTest, TheHeaderPutsTheAvatarAboveTheNameWhenTheyDoNotFitSideBySide) {
    auto contact = person("c1");
    contact.name = "Augusta Ada King, Countess of Lovelace";
    IndividualDetailsScreenView screen(updater);
    screen.apply(through_bridge(contact));
    screen.resize(900, 600);
    screen.show();
    // Showing and resizing leave layout work in the event queue. Without this call the geometry
    // read below could be from before the layout ran.
    QCoreApplication::processEvents();
    auto* name = screen.findChild<QLabel*>("profile.individual.name.c1");
    auto* avatar =
        screen.findChild<QWidget*>("profile.individual.screen")->layout()->itemAt(0)->widget();
    ASSERT_NE(avatar, nullptr);
    // `right()` is the last column inside the rectangle, left + width - 1. An avatar 64 wide at 0
    // ends at 63, so a name that starts at 64 right beside it passes. `bottom()` below works the
    // same way.
    EXPECT_LT(avatar->geometry().right(), name->geometry().left()) << "side by side";
    screen.resize(300, 600);
    QCoreApplication::processEvents();
    // Changing the arrangement can queue further layout work during the first pass, and a second
    // pass gives that work its turn before the geometry is read.
    QCoreApplication::processEvents();
    EXPECT_LE(avatar->geometry().bottom(), name->geometry().top()) << "the avatar above";
}

// A name too long for the screen ends in "…", never cut inside a letter; the whole name stays
// its accessible name and shows on hover.
TEST_F(WorkspaceScreensTest, ANameTooLongForTheScreenEndsInAnEllipsis) {
    auto contact = person("c1");
    contact.name = "Maximiliana-Theodora Wolfeschlegelsteinhausenbergerdorff";
    IndividualDetailsScreenView screen(updater);
    screen.apply(through_bridge(contact));
    screen.show();
    // One view goes from wide to narrow with no `apply` in between, so the text has to be
    // shortened again on resize. At 1400 the full name shows and there is no tooltip; at 320 the
    // text ends in "…" and the tooltip is set.
    for (const auto& [width, shortened] : {std::pair{1400, false}, std::pair{320, true}}) {
        screen.resize(width, 600);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        auto* name = screen.findChild<QLabel*>("profile.individual.name.c1");
        ASSERT_NE(name, nullptr);
        // The text is measured in the label's own font against the space inside its margins.
        // Finding an ellipsis would not be enough, since a shortened text could still be too wide
        // and get cut.
        EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->contentsRect().width())
            << width << ": the shown text fits";
        EXPECT_EQ(name->text().endsWith(QChar(0x2026)), shortened) << width;
        EXPECT_EQ(name->text() == QString::fromStdString(contact.name), !shortened) << width;
        EXPECT_EQ(name->accessibleName().toStdString(), contact.name);
        EXPECT_EQ(name->toolTip().isEmpty(), !shortened) << width;
    }
}

TEST_F(WorkspaceScreensTest, MoveMenusListTheCommandsByPositionAndSendTheChosenOne) {
    auto contact = person("c1");
    // The commands are numbered from 1 and the items from 0, so the item at position 2 must send
    // event 3. An event taken from the position instead of the command would show up.
    contact.move_group_commands = {numbered_command("Move to Align", 1),
                                   numbered_command("Move to Guide", 2, false),
                                   numbered_command("Move to Network", 3)};
    IndividualDetailsScreenView screen(updater);
    screen.apply(through_bridge(contact));
    auto menu = screen.move_menu();
    EXPECT_EQ(item_identifiers(*menu),
              (std::vector<std::string>{"profile.individual.screen.move-group.0.button",
                                        "profile.individual.screen.move-group.1.button",
                                        "profile.individual.screen.move-group.2.button"}));
    // A disabled command keeps its place in the menu. Leaving it out would shift the items after
    // it and change their identifiers.
    EXPECT_FALSE(menu->actions()[1]->isEnabled());
    menu->actions()[2]->trigger();
    EXPECT_EQ(sent, std::vector{sent_event(3)});
}

TEST_F(WorkspaceScreensTest, AGroupShowsItsEmptyStateOrItsMembersAsTheCoreChooses) {
    using Content = active_models::group_screen_content_view_model::GroupScreenContentViewModel;
    active_models::GroupScreenViewModel model;
    // The kind is Guide but the name is "Mentors": the label is looked up under "guide" and must
    // read "Mentors", so identifiers follow the kind and stay the same when a group is renamed.
    model.group.group = ContactGroup::Guide;
    model.group.name = "Mentors";
    model.group.purpose_label = "Guide";
    model.contact_count_label = "No people";
    // The content holds one alternative at a time, and that choice decides which body shows. The
    // "No people" label is set separately, so the view does not have to work it out from a count.
    model.content.value =
        Content::Empty{profile::testing::section().context,
                       active_models::group_empty_state_view_model::GroupEmptyStateViewModel{
                           "Nobody here yet.", numbered_command("Add Someone", 4)}};
    GroupScreenView screen(updater);
    screen.resize(900, 700);
    screen.apply(through_bridge(model));
    screen.show();
    EXPECT_EQ(screen.findChild<QLabel*>("profile.group.guide.name")->text(), "Mentors");
    EXPECT_TRUE(screen.findChild<QWidget*>("profile.group.empty")->isVisible());
    QTest::mouseClick(screen.findChild<QWidget*>("profile.group.empty.add-contact.button"),
                      Qt::LeftButton);
    EXPECT_EQ(sent, std::vector{sent_event(4)});

    // Both members are copies of this one and differ in identifier and open command, the second
    // also in name. Their commands have numbers of their own, 5 and 6 to open and 8 and 9 to move,
    // so a tile that sent the wrong one would be noticed.
    active_models::GroupScreenContactViewModel member;
    member.name = "Ben";
    member.sentiment_trend.accessibility_label = "2 positive";
    member.move_group_commands = {numbered_command("Move to Align", 8),
                                  numbered_command("Move to Partner", 9)};
    auto first = member;
    first.id = "c1";
    first.open = numbered_command("Open", 5);
    auto second = member;
    second.id = "c2";
    second.name = "Cleo";
    second.open = numbered_command("Open", 6, false);
    // The purpose label goes away and the content changes on the same view, so `apply` has to
    // clear what the empty group left behind as well as add the tiles.
    model.group.purpose_label.reset();
    model.contact_count_label = "2 people";
    model.content.value =
        Content::Populated{profile::testing::section(), "People", {first, second}};
    screen.apply(through_bridge(model));
    EXPECT_FALSE(screen.findChild<QWidget*>("profile.group.empty")->isVisible());
    auto* tile = screen.findChild<QPushButton*>("profile.group.member.c1.button");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->accessibleName(), "Ben");
    EXPECT_EQ(tile->accessibleDescription(), "2 positive");
    EXPECT_EQ(tile->toolTip(), "Ben");
    // The second member's open command is disabled, and its tile has to be there all the same,
    // just not enabled.
    EXPECT_FALSE(screen.findChild<QWidget*>("profile.group.member.c2.button")->isEnabled());
    // The list still holds event 4 from the empty state's button. Clearing it lets the next
    // comparison expect event 5 alone.
    sent.clear();
    QTest::mouseClick(tile, Qt::LeftButton);
    EXPECT_EQ(sent, std::vector{sent_event(5)});
    // The members stand side by side in list order, once the grid knows its width.
    QCoreApplication::processEvents();
    EXPECT_LT(tile->x(), screen.findChild<QWidget*>("profile.group.member.c2.button")->x());
    screen.resize(900, 1100);
    QCoreApplication::processEvents();
    account::testing::save_screenshot(screen, "profile-group-light");
    // Child widgets inherit the palette, and filling the background makes the screen paint its own
    // area in the dark colour too. No expectation follows; the rest of the test just renders the
    // two themes.
    screen.setPalette(account::testing::dark_palette());
    screen.setAutoFillBackground(true);
    QCoreApplication::processEvents();
    account::testing::save_screenshot(screen, "profile-group-dark");
}

TEST_F(WorkspaceScreensTest, APersonsWholeScreenInLightAndDarkThemes) {
    auto contact = person("c1");
    contact.group = view::authenticated::active::ready::contact_group::ContactGroupViewModel{
        ContactGroup::Partner, "Partner", std::nullopt, view::icon::AppIcon::Partner,
        view::color::AppColor::Partner};
    contact.open_group = numbered_command("Partner", 7);
    // The recent entries part is hidden while there are no entries, so the order check below needs
    // some here to have a visible last part to measure.
    contact.recent_journal_entries = {profile::testing::recent_entry("e1", 1),
                                      profile::testing::recent_entry("e2", 2)};
    IndividualDetailsScreenView screen(updater);
    screen.resize(1000, 1400);
    screen.apply(through_bridge(contact));
    screen.show();
    QCoreApplication::processEvents();
    // Every part stands below the one before it, none overlapping.
    int bottom = 0;
    // The list is in the order expected from top to bottom, and `bottom` carries the lower edge of
    // the last part checked. If a part at 0 is 120 high, the next may start at 120 or lower, so
    // gaps are allowed and overlaps are not.
    for (const auto* identifier :
         {"profile.individual.screen", "profile.upcoming.button", "profile.history.button",
          "profile.heatmap", "profile.recent-entries"}) {
        auto* part = screen.findChild<QWidget*>(identifier);
        ASSERT_NE(part, nullptr) << identifier;
        // Positions are mapped to the screen because a widget's own `y()` counts from its parent,
        // and parts with different parents could not be compared by it.
        const auto top = part->mapTo(&screen, QPoint(0, 0)).y();
        EXPECT_GE(top, bottom) << identifier;
        bottom = top + part->height();
    }
    account::testing::save_screenshot(screen, "profile-individual-light");
    screen.setPalette(account::testing::dark_palette());
    screen.setAutoFillBackground(true);
    QCoreApplication::processEvents();
    account::testing::save_screenshot(screen, "profile-individual-dark");
}

}  // namespace
}  // namespace orvella::kit::workspace
