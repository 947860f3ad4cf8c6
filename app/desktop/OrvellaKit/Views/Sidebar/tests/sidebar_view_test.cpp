// The whole sidebar over decoded view models: choosing an entry sends its command's event while
// enabled and then reveals the selection; the contact list keeps its selection and the row at its
// top through applies that change other rows, and scrolls a newly selected contact into the
// middle; a contact's context menu offers its commands.
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_view.hpp"

#include <gtest/gtest.h>

#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaKit/Views/Account/tests/view_fixtures.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_contact_list.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_navigation.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/tests/sidebar_fixtures.hpp"

namespace orvella::kit::sidebar {
namespace {

using namespace testing;
using account::testing::through_bridge;

// Partners 1..count, named "Contact <n>".
std::vector<SectionModel> many(int first, int last) {
    // Both ends are included, so many(31, 300) yields 270 contacts and the contact numbered n sits
    // at index n - first of the one section returned.
    std::vector<ContactModel> contacts;
    for (int number = first; number <= last; ++number) {
        contacts.push_back(contact(number, "Contact " + std::to_string(number)));
    }
    return {section(ContactGroup::Partner, std::move(contacts))};
}

// Googletest builds a new fixture for each test, so every test starts with a fresh view, an empty
// sent and reveals at 0. Tests feed models in through apply, act on the widgets with simulated
// input, and read the outcome from sent, reveals and the list's own state.
class SidebarViewTest : public ::testing::Test {
  protected:
    // The view has to be on show before a test looks for visible children or clicks into row
    // rectangles. The width of 320 is the one at which DrawsTheWholeColumn saves its tiles; it
    // narrows the view to 260 to get rows.
    void SetUp() override {
        view.resize(320, 640);
        view.show();
    }
    // Qt frees a widget passed to deleteLater only when its DeferredDelete event is delivered,
    // which processEvents does not do for events posted at this loop level. Those events are
    // therefore sent by hand first, so that a lookup after an apply does not meet a widget on its
    // way out; processEvents then lets the pending layout work finish.
    void apply(const SidebarModel& model) {
        view.apply(through_bridge(model));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QWidget* visible(const char* identifier) {
        return capabilities::testing::visible_child(view, identifier);
    }
    SidebarContactList& list() { return view.contacts(); }
    // A contact listed in several sections has several rows; this gives the first of them. To
    // reach a later listing, a test asks the model's row_of with the group as well.
    QModelIndex row_of(int number) {
        return list().contacts().index(list().contacts().first_row_of(contact_id(number)));
    }
    // An item view takes its mouse input on the viewport, and visualRect is in the viewport's
    // coordinates. The row must be scrolled into view, since otherwise the centre of its rectangle
    // lies outside the viewport.
    void click_row(const QModelIndex& index) {
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().visualRect(index).center());
    }
    // The contact whose row is at the top of the list's view.
    std::string top_contact() {
        // One pixel in from the corner, so a row that is partly scrolled off at the top still
        // counts as the top row. A header there, or no row at all, gives an empty string.
        const auto index = list().indexAt(QPoint(1, 1));
        const auto* contact =
            index.isValid() ? list().contacts().row(index.row()).contact() : nullptr;
        return contact != nullptr ? contact->name : "";
    }
    std::string selected_name() {
        // No selection, or more than one selected row, gives an empty string. A single selected
        // row is expected to be a contact's, because its contact is dereferenced directly.
        const auto rows = list().selectionModel()->selectedIndexes();
        return rows.size() == 1 ? list().contacts().row(rows.front().row()).contact()->name : "";
    }

    // Members are initialised in the order they are declared, and a QWidget may only be
    // constructed once an application object exists, so this stays ahead of view. The comma
    // operator discards the helper's result and stores true.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    int reveals = 0;
    // The callbacks of updater and view write to sent and reveals, so both are declared earlier.
    // Destruction runs in reverse: the view goes first, while what it was given is still alive.
    CoreUpdater updater{[this](const app::Event& event) { sent.push_back(event); }};
    SidebarView view{updater, [this] { ++reveals; }};
};

TEST_F(SidebarViewTest, AnEntrySendsItsCommandWhileEnabledAndThenRevealsTheSelection) {
    const char* entries[] = {"sidebar.tasks.tile", "sidebar.group.guide.tile", "sidebar.user.row",
                             "sidebar.account.button"};
    // The second round applies the disabled model over the enabled one, so it also checks that an
    // existing entry takes over a changed enabled state.
    for (const bool enabled : {true, false}) {
        auto model = sidebar_model();
        model.tasks.open.enabled = enabled;
        model.contact_groups[2].open.enabled = enabled;
        model.user.open.enabled = enabled;
        model.user.account.enabled = enabled;
        apply(model);
        // Listed in the same order as the identifiers in entries, because sent is compared as a
        // sequence: tasks, the guide group, the user, the account.
        const std::vector<app::Event> expected{
            *command_event(model.tasks.open), *command_event(model.contact_groups[2].open),
            *command_event(model.user.open), *command_event(model.user.account)};
        // Cleared after the apply, so what is counted below comes from the four clicks alone.
        sent.clear();
        reveals = 0;
        for (const char* identifier : entries) {
            auto* entry = visible(identifier);
            ASSERT_NE(entry, nullptr) << identifier;
            QTest::mouseClick(entry, Qt::LeftButton);
        }
        if (enabled) {
            EXPECT_EQ(sent, expected);
            EXPECT_EQ(reveals, 4);
        } else {
            EXPECT_TRUE(sent.empty()) << "a disabled entry sends nothing";
            EXPECT_EQ(reveals, 0) << "and reveals nothing";
        }
    }
}

TEST_F(SidebarViewTest, TheCoresSelectionMarksItsEntryAndNothingElse) {
    // A null marked means that none of the four entries may be checked, and an empty row means
    // that no contact may be selected. Contact 99 is outside the listed 1 to 3, so its selection
    // marks neither.
    const struct {
        const char* name;
        std::optional<SelectionModel> selection;
        const char* marked;
        std::string row;
    } cases[] = {
        {"tasks", SelectionModel{SelectionModel::Tasks{}}, "sidebar.tasks.tile", ""},
        {"a group", SelectionModel{SelectionModel::Group{ContactGroup::Guide}},
         "sidebar.group.guide.tile", ""},
        {"the user", SelectionModel{SelectionModel::User{}}, "sidebar.user.row", ""},
        {"the account", SelectionModel{SelectionModel::Account{}}, "sidebar.account.button", ""},
        {"a contact", selected_contact(2), nullptr, "Contact 2"},
        {"a contact not listed", selected_contact(99), nullptr, ""},
        {"nothing", std::nullopt, nullptr, ""},
    };
    // The cases share one view, each applied over the last, so a mark left behind by the previous
    // selection fails the next case.
    for (const auto& [name, selection, marked, row] : cases) {
        SCOPED_TRACE(name);
        apply(sidebar_model(many(1, 3), selection));
        for (const char* entry : {"sidebar.tasks.tile", "sidebar.group.guide.tile",
                                  "sidebar.user.row", "sidebar.account.button"}) {
            auto* button = qobject_cast<QAbstractButton*>(visible(entry));
            ASSERT_NE(button, nullptr) << entry;
            // The null test comes first because a std::string must not be compared with a null
            // pointer. For "a group" the guide tile has to be checked and the other three
            // unchecked.
            EXPECT_EQ(button->isChecked(), marked != nullptr && std::string(entry) == marked)
                << entry;
        }
        EXPECT_EQ(selected_name(), row);
    }
    EXPECT_TRUE(sent.empty()) << "following the core sends nothing";
}

TEST_F(SidebarViewTest, ChoosingAContactSendsTheOpenOfItsFirstListingOrKeepsTheCoresSelection) {
    auto sections = many(1, 3);
    // Contact 2 is listed among the guides too, with a command of its own.
    auto again = contact(2, "Contact 2", ContactGroup::Guide);
    // A different command from the one in the partner section, so the event that is sent shows
    // which of the two listings it was taken from.
    again.open = opens(ContactGroup::Guide, "Other");
    sections.push_back(
        section(ContactGroup::Guide, {again, contact(7, "Contact 7", ContactGroup::Guide)}));
    // Index 1 of the guide section is contact 7, whose open is refused further down.
    sections.back().contacts[1]->open.enabled = false;
    auto model = sidebar_model(sections, selected_contact(1));
    apply(model);

    // Clicks the second listing of contact 2, under the guides, while the event expected below
    // belongs to the partner section's listing.
    click_row(
        list().contacts().index(list().contacts().row_of(ContactGroup::Guide, contact_id(2))));
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.front(), command_event(model.contact_sections[0].contacts[1]->open))
        << "the first listing's command";
    EXPECT_EQ(reveals, 1);

    sent.clear();
    // No model has been applied since the first click, so the core's selection is still contact 1,
    // although contact 2 was chosen in between.
    click_row(row_of(7));
    EXPECT_TRUE(sent.empty()) << "a disabled open sends nothing";
    EXPECT_EQ(selected_name(), "Contact 1") << "and the core's selection stays shown";

    // A header is not a choice.
    click_row(list().contacts().index(0));
    EXPECT_TRUE(sent.empty());
}

TEST_F(SidebarViewTest, SelectionAndTheTopRowSurviveAnApplyThatChangesOtherRows) {
    auto model = sidebar_model(many(1, 400), selected_contact(150));
    apply(model);
    EXPECT_EQ(selected_name(), "Contact 150");
    const auto selected = row_of(150);
    EXPECT_TRUE(list().viewport()->rect().contains(list().visualRect(selected).center()))
        << "the selection scrolled into view";
    // Moves away from where the selection put the view: contact 120 is now on top and contact 150
    // stays selected, so the two can be checked apart from each other.
    list().scrollTo(row_of(120), QAbstractItemView::PositionAtTop);
    // A persistent index follows its row through the inserts and removals a model announces, and
    // turns invalid when that row is removed. It thus shows whether contact 150's row was kept or
    // was taken out and put back.
    QPersistentModelIndex held(selected);
    ASSERT_EQ(top_contact(), "Contact 120");

    // Rows above go, rows below change, one row far away is renamed: the view stays put.
    model.contact_sections = many(31, 300);
    // Index 200 of a section that starts at 31 is contact 231, well away from both contact 120 and
    // contact 150.
    model.contact_sections[0].contacts[200]->name = "Renamed";
    apply(model);
    EXPECT_EQ(top_contact(), "Contact 120");
    EXPECT_EQ(selected_name(), "Contact 150");
    EXPECT_TRUE(held.isValid());
    EXPECT_EQ(held.row(), row_of(150).row());

    // And through a change too scattered for row-by-row updates.
    std::vector<ContactModel> odd;
    // Keeps the 200 odd numbers from 1 to 399 plus 120 and 150, the two even ones the checks need.
    // Against the 31 to 300 shown before, nearly every second row goes and others come in at both
    // ends.
    for (int number = 1; number <= 400; ++number) {
        if (number % 2 == 1 || number == 120 || number == 150) {
            odd.push_back(contact(number, "Contact " + std::to_string(number)));
        }
    }
    model.contact_sections = {section(ContactGroup::Partner, odd)};
    apply(model);
    EXPECT_EQ(top_contact(), "Contact 120");
    EXPECT_EQ(selected_name(), "Contact 150");
    EXPECT_TRUE(sent.empty());
    account::testing::save_screenshot(view, "sidebar-contacts");
}

TEST_F(SidebarViewTest, ANewlySelectedContactScrollsIntoTheMiddle) {
    // Starts with the selection at the top of the list, so that the second apply has to scroll a
    // long way to reach contact 300.
    apply(sidebar_model(many(1, 400), selected_contact(1)));
    apply(sidebar_model(many(1, 400), selected_contact(300)));
    const auto rect = list().visualRect(row_of(300));
    const int middle = list().viewport()->height() / 2;
    // One row's height of tolerance, since the row's centre need not fall exactly on the middle of
    // the viewport.
    EXPECT_LE(std::abs(rect.center().y() - middle), rect.height());

    // The same selection again leaves the position the user scrolled to.
    list().verticalScrollBar()->setValue(0);
    apply(sidebar_model(many(1, 400), selected_contact(300)));
    EXPECT_EQ(list().verticalScrollBar()->value(), 0);
}

// The chosen row's buttons stand over its right end: its name is drawn in the room they leave, so
// a long name ends in "…" before them instead of being cut under them.
TEST_F(SidebarViewTest, AChosenRowsLongNameEndsBeforeItsButtons) {
    // 120 wide letters cannot fit a column of 320, so the name has to be shortened whatever the
    // font.
    apply(sidebar_model({section(ContactGroup::Partner, {contact(1, std::string(120, 'W'))})},
                        selected_contact(1)));
    auto* buttons = list().findChild<QWidget*>("row.actions");
    ASSERT_NE(buttons, nullptr);
    // The buttons may appear only some time after the apply, so the test waits for them before it
    // reads their geometry.
    ASSERT_TRUE(capabilities::testing::run_until([&] { return buttons->isVisible(); }));
    QCoreApplication::processEvents();
    const auto row = list().visualRect(row_of(1));
    const auto covered = buttons->geometry();
    // The loops below use the buttons' geometry and the row's rectangle together, which works only
    // if both are in the same coordinates; equal tops confirm it.
    ASSERT_EQ(covered.top(), row.top());
    // What the row itself draws where the buttons stand.
    buttons->hide();
    // grab also renders child widgets, so the buttons are hidden by now and the image holds only
    // what the row paints. Their geometry was saved beforehand.
    const auto image = list().viewport()->grab().toImage();
    // The reference colour comes from the row's top right corner, where no text is expected; each
    // pixel that differs from it counts as drawn. The rows scanned keep two pixels clear of the
    // top and bottom edges.
    const QColor fill = image.pixelColor(covered.right() - 1, row.top() + 1);
    int drawn = 0;
    for (int x = covered.left(); x < covered.right(); ++x) {
        for (int y = row.top() + 2; y < row.bottom() - 2; ++y) {
            drawn += image.pixelColor(x, y) != fill ? 1 : 0;
        }
    }
    EXPECT_EQ(drawn, 0) << "the name was drawn under the buttons";
}

TEST_F(SidebarViewTest, ScrolledNearItsEndAPagedListAsksOnceForALongerPage) {
    using workspace_activity::activity::ContactLifecycleFilter;
    using workspace_activity::activity::SidebarContactsEvent;
    using workspace_activity::activity::SidebarContactsFilter;
    namespace tasks = workspace_activity::screens::tasks;
    // The request expected for a given limit. It starts again at offset 0, so a longer page
    // replaces the shown one instead of adding to it, and it repeats the filter in force, with the
    // search text " ad a  " trimmed to "ad a".
    const auto page = [](std::uint64_t limit) {
        SidebarContactsFilter filter;
        filter.group = ContactGroup::Guide;
        filter.lifecycle = ContactLifecycleFilter::All;
        filter.search = tasks::ListSearch{"ad a"};
        filter.pagination = {{tasks::PaginationPolicy::Limited{{limit}}}, {0}};
        return into(SidebarContactsEvent{SidebarContactsEvent::Filter{filter}});
    };
    auto model = sidebar_model(many(1, 100));
    // 500 matches, from offset 0, at most 100 on a page. With 100 contacts listed there is more to
    // fetch, and the limit asked for doubles: 100 leads to 200, and 200 to 400.
    model.contact_pagination = {500, 0, 100};
    auto& filter = model.contact_filter;
    // The choices are set to match what page() expects: index 1 is the guide group, and index 1 of
    // the lifecycles is all.
    filter.group_choices[0].selected = false;
    filter.group_choices[1].selected = true;
    filter.lifecycle_choices[1].selected = true;
    filter.search.content = {" ad a  ", forms::forms::text::content::ContentSource::User};
    apply(model);
    EXPECT_TRUE(sent.empty()) << "the top of the page";
    auto* bar = list().verticalScrollBar();
    bar->setValue(bar->maximum());
    EXPECT_EQ(sent, std::vector<app::Event>{page(200)});
    // Leaving the end and coming back must not ask again while the same page is still shown.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    EXPECT_EQ(sent.size(), 1U) << "once per page";

    // The longer page arrives: near its end, the next one is asked for.
    model.contact_sections = many(1, 200);
    model.contact_pagination = {500, 0, 200};
    // The bar keeps its value while its maximum grows with the 100 added rows, so the old end is
    // no longer near the new one.
    apply(model);
    EXPECT_EQ(sent.size(), 1U) << "the view kept its place, far from the new end";
    bar->setValue(bar->maximum());
    EXPECT_EQ(sent, (std::vector<app::Event>{page(200), page(400)}));

    // Every match shown, or no limit at all: nothing more to ask for.
    for (const PaginationModel pagination :
         {PaginationModel{200, 0, 400}, PaginationModel{500, 0, std::nullopt}}) {
        // With {200, 0, 400} the limit already exceeds the 200 matches; with no limit the page is
        // not cut short at all.
        model.contact_pagination = pagination;
        apply(model);
        // A scroll bar signals only a change of value, so it goes back to 0 first to make the move
        // to the maximum a real one.
        bar->setValue(0);
        bar->setValue(bar->maximum());
        EXPECT_EQ(sent.size(), 2U);
    }
}

TEST_F(SidebarViewTest, AContactsContextMenuOffersEditMovesAndLifecycleInSections) {
    // Ada has all the optional commands, with the middle move disabled; Bob has none of them, so
    // his menu shows what remains without them.
    auto moving = contact(1, "Ada");
    moving.move_group_commands = {opens(ContactGroup::Align, "Move to Align"),
                                  opens(ContactGroup::Guide, "Move to Guide", false),
                                  opens(ContactGroup::Network, "Move to Network")};
    moving.lifecycle_command = {{opens(ContactGroup::Partner, "Deactivate"), "", std::nullopt}};
    auto plain = contact(2, "Bob");
    apply(sidebar_model({section(ContactGroup::Partner, {moving, plain})}));

    // Flattens a menu to object names with "--" for a separator, so that one comparison checks the
    // items, their order and where the sections divide.
    const auto items = [](QMenu& menu) {
        std::vector<std::string> names;
        for (auto* action : menu.actions()) {
            names.push_back(action->isSeparator() ? "--" : action->objectName().toStdString());
        }
        return names;
    };
    const auto ada = "sidebar.contact." + contact_id(1);
    auto menu = list().context_menu(row_of(1).row());
    ASSERT_NE(menu, nullptr);
    // The moves are numbered by their position in move_group_commands, so 1 is the disabled move
    // to Guide: it stays in the menu and is not left out.
    EXPECT_EQ(items(*menu), (std::vector<std::string>{
                                ada + ".edit.menu", "--", ada + ".row.move-group.0.button",
                                ada + ".row.move-group.1.button", ada + ".row.move-group.2.button",
                                "--", ada + ".lifecycle.menu"}));
    auto* disabled =
        menu->findChild<QAction*>(QString::fromStdString(ada + ".row.move-group.1.button"));
    EXPECT_FALSE(disabled->isEnabled());
    // Triggering a disabled QAction emits nothing, so no event may arrive.
    disabled->trigger();
    EXPECT_TRUE(sent.empty());
    menu->findChild<QAction*>(QString::fromStdString(ada + ".lifecycle.menu"))->trigger();
    EXPECT_EQ(sent, std::vector<app::Event>{*command_event(moving.lifecycle_command->command)});

    auto edit_only = list().context_menu(row_of(2).row());
    // With no moves and no lifecycle command there is a single item, and no separator is left
    // standing after it.
    EXPECT_EQ(items(*edit_only),
              std::vector<std::string>{"sidebar.contact." + contact_id(2) + ".edit.menu"});
    EXPECT_EQ(list().context_menu(0), nullptr) << "a header has no menu";
}

TEST_F(SidebarViewTest, TheUsersRowShowsItsPhotoAndOffersEditingInItsContextMenu) {
    auto model = sidebar_model();
    apply(model);
    auto* row = visible("sidebar.user.row");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->accessibleName(), "Ada Lovelace");
    auto* photo = visible("sidebar.person.user.photo");
    ASSERT_NE(photo, nullptr) << "the photo is reachable on its own";
    EXPECT_EQ(photo->accessibleName(), "Avatar");
    // The row carries exactly one action, which front() then takes as the edit command.
    ASSERT_EQ(row->actions().size(), 1);
    auto* edit = row->actions().front();
    EXPECT_EQ(edit->objectName(), "sidebar.user.edit.menu");
    EXPECT_EQ(edit->text(), "Edit Profile");
    edit->trigger();
    EXPECT_EQ(sent, std::vector<app::Event>{*command_event(model.user.edit)});
    EXPECT_EQ(reveals, 0) << "editing is no selection";
}

TEST_F(SidebarViewTest, DrawsTheWholeColumn) {
    auto sections = many(1, 6);
    // Index 2 is Contact 3, which puts an inactive contact among the active ones in the picture.
    sections[0].contacts[2]->lifecycle = {models::ContactLifecycle::Inactive, "Inactive"};
    sections.push_back(
        section(ContactGroup::Guide, {contact(9, "Grace Hopper", ContactGroup::Guide)}));
    auto model = sidebar_model(sections, selected_contact(2));
    model.status.connection_status =
        view::authenticated::cloud_session::ConnectionStatusViewModel::Online;
    model.status.sync_status = models::WorkspaceConductorSyncStatusViewModel::Synced;
    model.status.sync_label = "Synced";
    model.status.sync_cursor = 7;
    apply(model);
    // The footer's identifier carries the sync cursor, so finding it shows that the 7 from the
    // model has arrived there.
    EXPECT_NE(visible("sidebar.status.footer.synced.cursor.7"), nullptr);
    account::testing::save_screenshot(view, "sidebar-tiles");
    // Below some width between 260 and 320 the navigation changes from tiles to rows. Events are
    // processed so that the new layout is in place before it is checked and saved.
    view.resize(260, 640);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.navigation().shows_rows());
    account::testing::save_screenshot(view, "sidebar-rows");

    // With the background filled, the view paints the dark palette's own window colour behind its
    // children, and the width of 320 brings the tiles back.
    view.setPalette(account::testing::dark_palette());
    view.setAutoFillBackground(true);
    view.resize(320, 640);
    QCoreApplication::processEvents();
    account::testing::save_screenshot(view, "sidebar-dark");
}

}  // namespace
}  // namespace orvella::kit::sidebar
