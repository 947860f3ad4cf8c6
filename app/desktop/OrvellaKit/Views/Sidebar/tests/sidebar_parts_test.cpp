// The sidebar's parts on their own: the figures, the tiles' colours, the navigation's switch
// between cards and rows, the status footer's states and identifier, and the toolbar's filter
// menu and search field.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_count.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_navigation.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_status_footer.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_tiles.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_toolbar.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/tests/sidebar_fixtures.hpp"

namespace orvella::kit::sidebar {
namespace {

using namespace testing;
using Connection = view::authenticated::cloud_session::ConnectionStatusViewModel;
using Sync = models::WorkspaceConductorSyncStatusViewModel;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;

class SidebarPartsTest : public ::testing::Test {
  protected:
    // Set up with the fixture, before a test body creates its first widget, because Qt needs the
    // application object by then.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    // The updater hands events to a plain list in the order they were sent, so a test can check
    // both their number and their content.
    CoreUpdater updater{[this](const app::Event& event) { sent.push_back(event); }};
};

TEST_F(SidebarPartsTest, AFigureIsTheLocalesNumberAndOnlyTheEmptyCaseHasNone) {
    // The expected texts use the comma of US English, so the test must not depend on the locale of
    // the machine it runs on.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        CountModel count;
        bool empty;
        const char* text;
        const char* read;
    } cases[] = {
        {count(0), false, "0", "0"},
        {count(1234), false, "1,234", "1,234"},
        {empty_count(), true, "", "No contacts"},
    };
    // Zero counts as a figure and reads "0". The empty case has no text to show, but a screen
    // reader still gets its "No contacts".
    for (const auto& [figure, empty, text, read] : cases) {
        EXPECT_EQ(is_empty(figure), empty) << text;
        EXPECT_EQ(count_text(figure), text);
        EXPECT_EQ(count_accessibility_label(figure), read);
    }
    // The default locale belongs to the whole process, so leaving US English in place would carry
    // over into the tests that run after this one.
    QLocale::setDefault(QLocale::c());
}

TEST_F(SidebarPartsTest, ATilesColoursFollowItsSelectionAndFigure) {
    // The palette is fixed to a white window, which keeps the colours independent of the desktop's
    // theme.
    QPalette light;
    light.setColor(QPalette::Window, Qt::white);
    const auto group = style::color(view::color::AppColor::Guide, light);
    const auto surface = style::sidebar_tile_surface(light);
    // Takes the colour by value, so `group` itself stays opaque. The expected colours get their
    // alpha through the same Qt call, which rounds it to Qt's own precision, as the comparison
    // below is exact.
    const auto faint = [](QColor color, float alpha) {
        color.setAlphaF(alpha);
        return color;
    };
    const struct {
        const char* name;
        bool selected;
        CountModel figure;
        QColor background;
        QColor icon;
        std::optional<QColor> outline;
    } cases[] = {
        {"counted", false, count(3), surface, group, std::nullopt},
        {"empty: a dashed slot", false, empty_count(), Qt::transparent, faint(group, 0.4F),
         faint(group, 0.6F)},
        {"selected", true, count(3), group, surface, std::nullopt},
        {"selected and empty: no outline", true, empty_count(), group, surface, std::nullopt},
    };
    // Selecting a tile swaps its two colours: the group's colour moves from the icon to the
    // background and the surface colour takes its place. The swap also wins over the empty look,
    // so the faint icon and the dashed outline are gone.
    for (const auto& [name, selected, figure, background, icon, outline] : cases) {
        SCOPED_TRACE(name);
        const NavigationLook look{view::icon::AppIcon::Guide,
                                  view::color::AppColor::Guide,
                                  "Guide",
                                  figure,
                                  selected,
                                  true};
        const auto colors = tile_colors(look, light);
        EXPECT_EQ(colors.background, background);
        EXPECT_EQ(colors.icon, icon);
        EXPECT_EQ(colors.outline, outline);
    }
}

// While a workflow is open the core disables every entry: each keeps its look, the selected and the
// empty ones as the counted ones, as cards and as rows, and only ignores clicks.
TEST_F(SidebarPartsTest, ADisabledEntryKeepsItsLook) {
    const struct {
        const char* name;
        bool selected;
        CountModel figure;
    } looks[] = {{"counted", false, count(3)},
                 {"empty", false, empty_count()},
                 {"selected", true, count(3)}};
    // Draws an entry into an image without showing it. The entry is first resized to its own size
    // hint, so a look that changed the hint would give an image of another size, and the
    // comparison would fail on that too.
    const auto drawn = [](NavigationEntry& entry, const NavigationLook& look) {
        entry.apply(look);
        entry.resize(entry.sizeHint());
        return entry.grab().toImage();
    };
    for (const auto& [name, selected, figure] : looks) {
        SCOPED_TRACE(name);
        NavigationLook look{view::icon::AppIcon::Guide,
                            view::color::AppColor::Guide,
                            "Guide",
                            figure,
                            selected,
                            true};
        SidebarTile tile(QStringLiteral("tile"));
        SidebarNavigationRow row(QStringLiteral("row"));
        // The enabled images are taken first, from the same two widgets that are then drawn
        // disabled, so the flag is the one thing that differs between the pairs.
        const auto enabled_tile = drawn(tile, look);
        const auto enabled_row = drawn(row, look);
        look.enabled = false;
        EXPECT_EQ(drawn(tile, look), enabled_tile);
        EXPECT_EQ(drawn(row, look), enabled_row);
        // Equal pictures alone would also result if the flag were ignored. This check and the
        // click below show that the tile really is disabled.
        EXPECT_FALSE(tile.isEnabled());
        bool clicked = false;
        QObject::connect(&tile, &QAbstractButton::clicked, [&clicked] { clicked = true; });
        QTest::mouseClick(&tile, Qt::LeftButton);
        EXPECT_FALSE(clicked);
    }
}

TEST_F(SidebarPartsTest, TheNavigationShowsCardsUnlessTheColumnIsNarrowerThanAPairOfThem) {
    int chosen = 0;
    SidebarNavigation navigation(updater, nullptr, [&chosen](const Command&) { ++chosen; });
    navigation.apply(sidebar_model());
    // Without a width to go by, the navigation starts with cards.
    EXPECT_FALSE(navigation.shows_rows()) << "not measured yet";
    // Shown before it is resized, since `visible_child` looks for entries that are visible.
    navigation.show();
    const struct {
        // 296 is the narrowest width that still shows cards, and 295 already shows rows. The last
        // step goes from 1200 down to 200, so the switch is checked in both directions.
        int width;
        bool rows;
    } widths[] = {{295, true}, {296, false}, {1200, false}, {200, true}};
    for (const auto [width, rows] : widths) {
        navigation.resize(width, navigation.height());
        // Gives the event loop a turn, so that a switch or a layout waiting there is done before
        // the check.
        QCoreApplication::processEvents();
        EXPECT_EQ(navigation.shows_rows(), rows) << width;
        // The identifier ends in "tile" for cards and rows alike, so whatever looks up an entry
        // need not know which form is on screen.
        const auto* tile =
            capabilities::testing::visible_child(navigation, "sidebar.group.guide.tile");
        ASSERT_NE(tile, nullptr) << "one entry per group, cards or rows";
        EXPECT_EQ(tile->toolTip(), "Help for the group");
    }
    EXPECT_EQ(chosen, 0) << "switching sends nothing";
    // Looked up again after the last switch. The width is 200 by now, so this clicks an entry in
    // its row form.
    QTest::mouseClick(capabilities::testing::visible_child(navigation, "sidebar.tasks.tile"),
                      Qt::LeftButton);
    EXPECT_EQ(chosen, 1);
}

TEST_F(SidebarPartsTest, TheStatusStateRanksARefusingDiskThenOfflineThenAFailedSync) {
    // The rows pair conditions that compete. Offline with a full disk is a failure, because
    // changes cannot be kept at all, but offline with a failed sync is just offline. Reconnecting
    // ranks lower still: together with a failed sync it gives a failure.
    const struct {
        Connection connection;
        std::optional<Sync> sync;
        StatusState state;
    } cases[] = {
        {Connection::Offline, Sync::DiskFull, StatusState::Failure},
        {Connection::Offline, Sync::CannotSave, StatusState::Failure},
        {Connection::Reconnecting, Sync::DiskFull, StatusState::Failure},
        {Connection::Online, Sync::CannotSave, StatusState::Failure},
        {Connection::Offline, Sync::Failed, StatusState::Offline},
        {Connection::Offline, Sync::Syncing, StatusState::Offline},
        {Connection::Online, Sync::Failed, StatusState::Failure},
        {Connection::Reconnecting, Sync::Failed, StatusState::Failure},
        {Connection::Online, Sync::Unreadable, StatusState::Failure},
        {Connection::Offline, Sync::Unreadable, StatusState::Offline},
        {Connection::Online, Sync::ServerDisagrees, StatusState::Failure},
        {Connection::Online, std::nullopt, StatusState::Healthy},
        {Connection::Online, Sync::Synced, StatusState::Healthy},
        {Connection::Online, Sync::Saving, StatusState::Progress},
        {Connection::Online, Sync::Syncing, StatusState::Progress},
        {Connection::Online, Sync::Rekeying, StatusState::Progress},
        {Connection::Online, Sync::WaitingForRingRefresh, StatusState::Progress},
        {Connection::Connecting, Sync::Synced, StatusState::Progress},
        {Connection::Reconnecting, std::nullopt, StatusState::Progress},
    };
    // A missing sync status prints as -1 in the failure message. With no sync status the
    // connection decides alone: online is healthy and reconnecting is progress.
    for (const auto& [connection, sync, state] : cases) {
        StatusModel status;
        status.connection_status = connection;
        status.sync_status = sync;
        EXPECT_EQ(status_state(status), state)
            << static_cast<int>(connection) << " " << (sync ? static_cast<int>(*sync) : -1);
    }
}

TEST_F(SidebarPartsTest, TheFootersIdentifierCarriesTheSyncWordAndCursorOnlyWithBoth) {
    // A cursor of 0 is a real position and is written out, unlike a missing one. 4294967295 is the
    // largest 32-bit unsigned value and would print as a negative number if it went through a
    // signed type.
    const struct {
        std::optional<Sync> sync;
        std::optional<std::uint32_t> cursor;
        const char* identifier;
    } cases[] = {
        {Sync::Syncing, 7, "sidebar.status.footer.syncing.cursor.7"},
        {Sync::WaitingForRingRefresh, 0, "sidebar.status.footer.waiting.cursor.0"},
        {Sync::Failed, 4294967295U, "sidebar.status.footer.failed.cursor.4294967295"},
        {Sync::Synced, std::nullopt, "sidebar.status.footer"},
        {std::nullopt, 7, "sidebar.status.footer"},
    };
    // The sync word or the cursor on its own leaves the bare identifier, so a lookup by the longer
    // form can count on finding both parts.
    for (const auto& [sync, cursor, identifier] : cases) {
        StatusModel status;
        status.sync_status = sync;
        status.sync_cursor = cursor;
        EXPECT_EQ(status_identifier(status), identifier);
    }
}

TEST_F(SidebarPartsTest, TheFooterShowsItsTextsAndNothingWithoutThem) {
    QWidget window;
    // The window is the parent and deletes the footer. It also has to be shown, because a child
    // widget does not count as visible while its window is hidden.
    auto* footer = new SidebarStatusFooter(&window);
    window.show();
    StatusModel status;
    status.connection_status = Connection::Offline;
    status.sync_status = Sync::Failed;
    footer->apply(status);
    // Both statuses are set to something worth reporting, and the footer still stays hidden: the
    // labels decide whether it appears, not the states.
    EXPECT_FALSE(footer->isVisible()) << "no text: nothing";

    status.connection_label = "Offline";
    status.sync_label = "Sync failed";
    status.sync_cursor = 3;
    footer->apply(status);
    EXPECT_TRUE(footer->isVisible());
    // The identifier follows the sync status and cursor, while the state and the accessible name
    // follow the ranking. That is why "failed" in the identifier goes together with Offline in the
    // next two checks.
    EXPECT_EQ(footer->objectName(), "sidebar.status.footer.failed.cursor.3");
    EXPECT_EQ(footer->state(), StatusState::Offline);
    EXPECT_EQ(footer->accessibleName(), "Offline");
}

// One status at a time, the one its indicator shows, and the foot keeps its height whichever it
// is, so the list above it never moves.
TEST_F(SidebarPartsTest, TheFooterShowsOneStatusAtATimeAtOneHeight) {
    QWidget window;
    auto* footer = new SidebarStatusFooter(&window);
    // A narrow window, so the longer labels below put the fixed height to the test.
    window.resize(240, 200);
    window.show();
    const struct {
        Connection connection;
        std::optional<std::string> connection_label;
        Sync sync;
        std::string sync_label;
        std::string read;
    } cases[] = {
        {Connection::Online, std::nullopt, Sync::Synced, "Synced", "Synced"},
        {Connection::Offline, "Offline", Sync::Syncing, "Syncing...", "Offline"},
        {Connection::Reconnecting, "Reconnecting to the server", Sync::Saving,
         "Saving the latest changes", "Reconnecting to the server"},
        {Connection::Reconnecting, "Reconnecting…", Sync::Failed, "Sync failed", "Sync failed"},
        {Connection::Offline, "Offline", Sync::Failed, "Sync failed", "Offline"},
        {Connection::Offline, "Offline", Sync::DiskFull, "Disk full – changes not saved",
         "Disk full – changes not saved"},
        {Connection::Offline, "Offline", Sync::CannotSave, "Changes can't be saved",
         "Changes can't be saved"},
        {Connection::Online, std::nullopt, Sync::Syncing, "Syncing...", "Syncing..."},
        {Connection::Online, std::nullopt, Sync::Unreadable,
         "A change from another device can't be read",
         "A change from another device can't be read"},
    };
    // Empty on the first pass, where the height is compared with itself. After that each height is
    // compared with the one before, so a single change anywhere in the list fails.
    std::optional<int> height;
    for (const auto& [connection, connection_label, sync, sync_label, read] : cases) {
        StatusModel status;
        status.connection_status = connection;
        status.connection_label = connection_label;
        status.sync_status = sync;
        status.sync_label = sync_label;
        footer->apply(status);
        // Takes the height the footer asks for at this status, then lets the layout settle before
        // the labels are read.
        footer->resize(240, footer->sizeHint().height());
        QCoreApplication::processEvents();
        EXPECT_EQ(footer->accessibleName().toStdString(), read);
        QStringList shown;
        // Collects the text of each visible label that has one. The list must hold exactly the
        // winning status in full, so a second label left over from the previous case would fail
        // the check, and so would a shortened text.
        for (const auto* label : footer->findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty()) {
                shown << label->text();
            }
        }
        EXPECT_EQ(shown, QStringList{QString::fromStdString(read)}) << read;
        EXPECT_EQ(footer->sizeHint().height(), height.value_or(footer->sizeHint().height()))
            << read;
        // Carries this status's height over to the next pass.
        height = footer->sizeHint().height();
    }
}

TEST_F(SidebarPartsTest, TheFilterSelectionNamesTheFirstSelectedChoiceOfEachSection) {
    // Sets the selected flags by position: lifecycle is Active then All, groups are All Groups
    // then Guide. The lists must not be longer than the two choices the fixture has, as the index
    // is not checked.
    const auto filter = [](std::vector<bool> lifecycle, std::vector<bool> groups) {
        // A new copy for each case. Both group flags are overwritten, which matters because the
        // fixture starts with All Groups selected.
        auto model = sidebar_model().contact_filter;
        for (std::size_t index = 0; index < lifecycle.size(); ++index) {
            model.lifecycle_choices[index].selected = lifecycle[index];
        }
        for (std::size_t index = 0; index < groups.size(); ++index) {
            model.group_choices[index].selected = groups[index];
        }
        return model;
    };
    // Lifecycle is named before group, and a section without a selection is left out. With both
    // lifecycle choices selected the first one wins: {true, true} reads "Status, Active".
    const struct {
        FilterModel model;
        const char* read;
    } cases[] = {
        {filter({true, false}, {false, true}), "Status, Active. Group, Guide"},
        {filter({false, false}, {true, false}), "Group, All Groups"},
        {filter({false, true}, {false, false}), "Status, All"},
        {filter({true, true}, {false, false}), "Status, Active"},
        {filter({false, false}, {false, false}), ""},
    };
    for (const auto& [model, read] : cases) {
        EXPECT_EQ(filter_selection(model), read);
    }
}

TEST_F(SidebarPartsTest, FilterChoicesSendTheirEventsAlsoWhenAlreadySelected) {
    SidebarToolbar toolbar(updater);
    // Kept in a variable because the table below points at the events inside it. The model must
    // outlive the loop, and its choices must not be added to or removed until then.
    auto model = sidebar_model();
    toolbar.apply(model);
    auto* menu = &toolbar.filter_menu();
    const struct {
        const char* identifier;
        const wire::Boxed<model::Event>* event;
        bool checked;
    } choices[] = {
        {"sidebar.contacts.filter.group.all", &model.contact_filter.group_choices[0].select, true},
        {"sidebar.contacts.filter.group.guide", &model.contact_filter.group_choices[1].select,
         false},
        {"sidebar.contacts.filter.lifecycle.active",
         &model.contact_filter.lifecycle_choices[0].select, false},
        {"sidebar.contacts.filter.lifecycle.all", &model.contact_filter.lifecycle_choices[1].select,
         false},
    };
    for (const auto& [identifier, event, checked] : choices) {
        auto* action = menu->findChild<QAction*>(identifier);
        ASSERT_NE(action, nullptr) << identifier;
        EXPECT_EQ(action->isChecked(), checked) << identifier;
        // Cleared for each choice, so the size check below counts the events of this one trigger.
        sent.clear();
        // Triggering a checkable action flips its check mark in Qt. The last check of the loop
        // therefore needs the toolbar to keep the mark as the model has it until the core sends a
        // new one. The first choice is already checked and must send its event all the same.
        action->trigger();
        ASSERT_EQ(sent.size(), 1U) << identifier;
        EXPECT_EQ(sent.front(), root_event(*event)) << identifier;
        EXPECT_EQ(action->isChecked(), checked) << "the check mark stays the core's";
    }
    auto* filter = toolbar.findChild<QWidget*>("sidebar.contacts.filter");
    // Still the selection from the model, although four choices have been triggered since: the
    // description changes with `apply`, not with a click.
    EXPECT_EQ(filter->accessibleDescription(), "Group, All Groups");
    EXPECT_EQ(filter->toolTip(), "Filter");

    model.add_contact.reset();
    // Shown before the lookup, since in a hidden toolbar the button would not be visible either
    // and the check would pass for the wrong reason.
    toolbar.show();
    toolbar.apply(model);
    EXPECT_EQ(capabilities::testing::visible_child(toolbar, "sidebar.add-contact.button"), nullptr);
}

TEST_F(SidebarPartsTest, TheSearchFieldSendsTheLatestTypingOnceAndTakesOnlyTheCoresOwnText) {
    SidebarToolbar toolbar(updater);
    auto model = sidebar_model();
    // System marks a text as the core's own, User one that was typed. The field treats the two
    // differently, as the last part of this test shows.
    model.contact_filter.search.content = {"ad", ContentSource::System};
    toolbar.apply(model);
    toolbar.show();
    // The cast gives null if the widget with this name is not a line edit, so the next check
    // covers both a missing field and one of another type.
    auto* field = qobject_cast<QLineEdit*>(toolbar.findChild<QWidget*>("sidebar.contacts.search"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "ad");
    EXPECT_EQ(field->placeholderText(), "Search") << "the label is the prompt";
    // Sending waits for a turn of the event loop, so the list is checked after one. Before it, an
    // unwanted event might simply not have gone out yet.
    QCoreApplication::processEvents();
    EXPECT_TRUE(sent.empty()) << "the first content is shown without an event";

    // Three keystrokes after "ad" make "ada l". Each of them changes the text, but the turn of the
    // loop that follows sends one event with the final text.
    QTest::keyClicks(field, "a l");
    QCoreApplication::processEvents();
    ASSERT_EQ(sent.size(), 1U) << "one event per turn of the main loop";
    using workspace_activity::activity::SidebarContactsEvent;
    EXPECT_EQ(
        sent.front(),
        into(SidebarContactsEvent{SidebarContactsEvent::Search{{"ada l", ContentSource::User}}}));

    // The core's echo of the typing leaves the field; its own text replaces it.
    model.contact_filter.search.content = {"ada", ContentSource::User};
    // The echo "ada" is older than the "ada l" in the field. Writing it back would delete what the
    // user has typed in the meantime, so text marked as User is not taken over.
    toolbar.apply(model);
    EXPECT_EQ(field->text(), "ada l");
    model.contact_filter.search.content = {"", ContentSource::System};
    // Text marked as System replaces what was typed, here with nothing, which is how the core can
    // clear the search.
    toolbar.apply(model);
    EXPECT_EQ(field->text(), "");
    // Still the one event from the typing: applying the echo and then the core's own text added
    // none.
    EXPECT_EQ(sent.size(), 1U);
}

}  // namespace
}  // namespace orvella::kit::sidebar
