// One level of the detail column: which screen it shows and whether it contributes the toolbar,
// by its navigation entry; the toolbar's buttons, their identifiers, roles and order.
#include "app/desktop/OrvellaKit/Views/Workspace/active_workspace_view.hpp"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/screen_toolbar.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/tests/workspace_fixtures.hpp"

namespace orvella::kit::workspace {
namespace {

using account::testing::through_bridge;
using namespace testing;

// Both functions take the level's navigation entry. Without an entry the level stands outside a
// stack, shows the workspace's own screen and is active even if the model has a path. With an
// entry it shows that entry's screen and is active only when the entry is the last of the path. An
// entry that the path does not hold falls back to the workspace's own screen and is not active.
TEST(ActiveWorkspaceLevel, PicksItsScreenAndWhetherItIsTheActiveDestinationByItsEntry) {
    const auto path = active_workspace(root_a_b());
    const auto bare = active_workspace({}, group_screen(ContactGroup::Network, "Network"));
    struct Case {
        const char* name;
        const ActiveWorkspaceModel& model;
        std::optional<std::string> entry;
        bool active;
        const WorkspaceScreenModel& screen;
    };
    // The path has three entries, so index 2 is the top. The cases keep references into `path` and
    // `bare`, which therefore have to outlive this list.
    const std::vector<Case> cases = {
        {"outside a stack", path, std::nullopt, true, path.screen},
        {"the root", path, "0:tasks", false, path.navigation_path[0].screen},
        {"the middle", path, "1:group:partner", false, path.navigation_path[1].screen},
        {"the top", path, "2:group:guide", true, path.navigation_path[2].screen},
        {"an unknown entry", path, "3:account", false, path.screen},
        {"an entry on an empty path", bare, "0:tasks", false, bare.screen},
    };
    for (const auto& [name, model, entry_id, active, screen] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(is_active_destination(model, entry_id), active);
        // Compares addresses, not values: the function has to return a reference into the model. A
        // copy, or an equal screen from another place in the path, would not pass.
        EXPECT_EQ(&displayed_screen(model, entry_id), &screen);
    }
}

// An action with an identifier of its own ignores the position: DeleteContact at 3 is still the
// contact's delete button. NavigateTasks has none, so at position 2 it becomes
// "app.screen.command.2.toolbar.button". Deactivating and activating share one identifier, yet
// only deactivating counts as destructive.
TEST(ScreenToolbar, IdentifiesEachCommandByItsActionElseByItsPosition) {
    const struct {
        CommandAction action;
        std::size_t index;
        const char* identifier;
        bool destructive;
    } cases[] = {
        {CommandAction::AddAction, 0, "workspace.action.add.button", false},
        {CommandAction::EditGroup, 1, "profile.group.edit.button", false},
        {CommandAction::RecordInteraction, 0, "workspace.entry.capture.add.button", false},
        {CommandAction::DeleteContact, 3, "profile.contact.delete.button", true},
        {CommandAction::DeactivateContact, 1, "profile.contact.lifecycle.button", true},
        {CommandAction::ActivateContact, 1, "profile.contact.lifecycle.button", false},
        {CommandAction::NavigateTasks, 2, "app.screen.command.2.toolbar.button", false},
    };
    for (const auto& [action, index, identifier, destructive] : cases) {
        // Group, title and enabled state are the same for each case, so only the action and the
        // position can account for a different result.
        const auto command = opens(ContactGroup::Align, "Do", true, action);
        EXPECT_EQ(screen_command_identifier(command, index), identifier);
        EXPECT_EQ(is_destructive(command), destructive) << identifier;
    }
}

// Gives each test an application object and an updater that records what is sent; the tests build
// their own toolbars or levels on it.
class ActiveWorkspaceViewTest : public ::testing::Test {
  protected:
    // The toolbar's visible buttons' identifiers, left to right, "|" for the spacer.
    static std::vector<std::string> shown(ScreenToolbar& toolbar) {
        std::vector<std::string> identifiers;
        // Walks the layout and not the list of children, because children are listed in creation
        // order while the layout holds them as they stand on screen. Items that hold no widget are
        // skipped, and a visible widget without a name is taken for the spacer.
        auto* row = toolbar.layout();
        for (int index = 0; index < row->count(); ++index) {
            auto* widget = row->itemAt(index)->widget();
            // isVisibleTo asks whether the widget would show if the toolbar did, so a button
            // hidden on purpose is left out even when the toolbar itself is not on screen.
            if (widget != nullptr && widget->isVisibleTo(&toolbar)) {
                identifiers.push_back(
                    widget->objectName().isEmpty() ? "|" : widget->objectName().toStdString());
            }
        }
        return identifiers;
    }

    // The comma expression runs the Qt setup while the fixture is constructed, before a test body
    // makes its first widget; a QWidget cannot be created without a QApplication.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    // The recorder appends to `sent` through this, so `sent` is declared before the updater and is
    // destroyed after it.
    CoreUpdater updater{[this](const app::Event& event) { sent.push_back(event); }};
};

TEST_F(ActiveWorkspaceViewTest, ADeletionShowsTheWarningColourOnlyWhileItCanBeChosen) {
    ScreenToolbar toolbar(updater);
    // The delete command is disabled and there is no primary command, so the toolbar has just this
    // one button to colour.
    toolbar.apply(
        {{{3, opens(ContactGroup::Align, "Delete", false, CommandAction::DeleteContact), {}}},
         std::nullopt});
    auto* button = toolbar.findChild<QToolButton*>("profile.contact.delete.button");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    const auto& palette = button->palette();
    // The two palette groups are read directly, so the colour for the enabled state can be checked
    // while the button is disabled. Setting the warning colour on all groups would make a delete
    // that cannot be chosen look as if it could.
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::ButtonText), style::error_color(palette));
    EXPECT_NE(palette.color(QPalette::Disabled, QPalette::ButtonText), style::error_color(palette));
}

// A contact whose history keeps it from being deleted: the toolbar's Delete says why, in the
// words the contact's screen carries with its delete command, on hover and to a screen reader.
TEST_F(ActiveWorkspaceViewTest, ARefusedDeleteOfAContactSaysWhy) {
    const std::string why = "Completed history exists. Make this contact inactive instead.";
    // The same command goes into the contact's screen and into the toolbar's list. The reason is
    // held only by the screen's delete command, so toolbar_items has to bring the two together.
    const auto remove = opens(ContactGroup::Align, "Delete", false, CommandAction::DeleteContact);
    active_models::IndividualDetailsScreenViewModel contact;
    contact.name = "Grace Hopper";
    contact.delete_command = active_models::ContactDeleteCommandViewModel{
        remove, "Delete", std::nullopt,
        active_models::ContactDeleteUnavailableReasonViewModel{
            active_models::ContactDeleteUnavailableReasonViewModel::CompletedHistory{}},
        why};
    auto model = through_bridge(
        active_workspace({}, WorkspaceScreenModel{WorkspaceScreenModel::Individual{contact}}));
    // Add Action is disabled as well but comes with no reason. Its tool tip must stay its title,
    // which shows that the delete's reason is not spread over every disabled command.
    model.screen_commands = {
        opens(ContactGroup::Guide, "Add Action", false, CommandAction::AddAction), remove};
    ScreenToolbar toolbar(updater);
    toolbar.apply(toolbar_items(model, true));
    auto* button = toolbar.findChild<QToolButton*>("profile.contact.delete.button");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->toolTip().toStdString(), why) << "not its own title";
    // The reason goes into the accessible description and the title stays the accessible name, so
    // a screen reader can tell both what the button is and why it is off.
    EXPECT_EQ(button->accessibleDescription().toStdString(), why);
    EXPECT_EQ(button->accessibleName(), "Delete");
    auto* add = toolbar.findChild<QToolButton*>("workspace.action.add.button");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->toolTip(), "Add Action") << "a command the core gives no reason for";
}

// Two toolbars get items from the same model and differ only in the entry asked about, as two
// levels of one stack do. The later steps change the model and apply it again to the top one.
TEST_F(ActiveWorkspaceViewTest, OnlyTheActiveDestinationPutsItsCommandsInTheToolbar) {
    auto model = through_bridge(active_workspace(root_a_b()));
    model.screen_commands = {
        opens(ContactGroup::Align, "Add Action", true, CommandAction::AddAction),
        opens(ContactGroup::Partner, "Tasks", true, CommandAction::NavigateTasks)};
    model.primary_screen_command = opens(ContactGroup::Guide, "Record", false);
    QWidget window;
    // The window owns both toolbars and is shown before they are filled, so a toolbar that is not
    // visible afterwards has hidden itself.
    auto* top = new ScreenToolbar(updater, &window);
    auto* below = new ScreenToolbar(updater, &window);
    window.show();
    // "2:group:guide" ends the path, so this toolbar gets the commands; "1:group:partner" lies
    // beneath it, so the other gets nothing to show and goes away.
    top->apply(toolbar_items(model, is_active_destination(model, "2:group:guide")));
    below->apply(toolbar_items(model, is_active_destination(model, "1:group:partner")));
    // Group, fixed space, primary, in this order; the disabled primary still shows, disabled.
    EXPECT_EQ(shown(*top), (std::vector<std::string>{"workspace.action.add.button",
                                                     "app.screen.command.1.toolbar.button", "|",
                                                     "app.screen.command.primary.toolbar.button"}));
    EXPECT_FALSE(
        top->findChild<QWidget*>("app.screen.command.primary.toolbar.button")->isEnabled());
    EXPECT_TRUE(shown(*below).empty());
    EXPECT_FALSE(below->isVisible());
    top->resize(720, 48);
    account::testing::save_screenshot(*top, "screen-toolbar");

    QTest::mouseClick(top->findChild<QWidget*>("workspace.action.add.button"), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1U);
    // The click has to send the event made from the first command, so a button must stay tied to
    // its own command and not merely to some enabled one.
    EXPECT_EQ(sent.front(), command_event(model.screen_commands[0]));

    // Commands alone: no spacer; the primary alone: no spacer either.
    auto primary = model.primary_screen_command;
    model.primary_screen_command.reset();
    top->apply(toolbar_items(model, true));
    EXPECT_EQ(shown(*top), (std::vector<std::string>{"workspace.action.add.button",
                                                     "app.screen.command.1.toolbar.button"}));
    model.primary_screen_command = primary;
    model.screen_commands.clear();
    top->apply(toolbar_items(model, true));
    // A widget given to deleteLater stays a child until its DeferredDelete event is delivered.
    // Without this line the lookup below could still find the removed button.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown(*top), (std::vector<std::string>{"app.screen.command.primary.toolbar.button"}));
    EXPECT_EQ(top->findChild<QWidget*>("workspace.action.add.button"), nullptr);
}

// Qt puts a new widget at the end of the focus chain. The primary button is made by the first
// apply and Edit by the second, so without reordering Edit would be tabbed to after the primary
// button although it stands before it.
TEST_F(ActiveWorkspaceViewTest, KeepsTheToolbarsButtonsInTheirOrderInTheTabChain) {
    auto model = active_workspace(root_a_b());
    model.primary_screen_command = opens(ContactGroup::Guide, "Record");
    ScreenToolbar toolbar(updater);
    toolbar.apply(toolbar_items(model, true));
    // Commands that arrive after the primary one still come before it when tabbing.
    model.screen_commands = {opens(ContactGroup::Align, "Edit", true, CommandAction::EditGroup)};
    toolbar.apply(toolbar_items(model, true));
    toolbar.show();
    // Asks for the direct neighbour, so no other widget, not even one that takes no focus, may
    // stand between the two in the chain.
    EXPECT_EQ(toolbar.findChild<QWidget*>("profile.group.edit.button")->nextInFocusChain(),
              toolbar.findChild<QWidget*>("app.screen.command.primary.toolbar.button"));
}

// The level is made without a navigation entry, so it shows the workspace's own screen. It is then
// given another screen, to check that one level can change what it hosts.
TEST_F(ActiveWorkspaceViewTest, ShowsTheAccountScreenWithThisDevice) {
    ActiveWorkspaceView level(updater, std::nullopt);
    level.apply(through_bridge(active_workspace({}, account_screen())));
    level.resize(900, 700);
    level.show();
    ASSERT_NE(level.findChild<QWidget*>("account.root"), nullptr);
    EXPECT_TRUE(level.findChild<QWidget*>("account.root")->isVisible());
    EXPECT_TRUE(level.findChild<QWidget*>("account.device.d0")->isVisible());
    account::testing::save_screenshot(level, "hosted-account-screen");

    level.apply(through_bridge(active_workspace({}, tasks_screen("Today"))));
    // The lookup is used without a null check: right after the change the account screen has to be
    // still there and hidden, not already destroyed.
    EXPECT_FALSE(level.findChild<QWidget*>("account.root")->isVisible());
    EXPECT_TRUE(level.findChild<QWidget*>("workspace.tasks.screen")->isVisible());
}

}  // namespace
}  // namespace orvella::kit::workspace
