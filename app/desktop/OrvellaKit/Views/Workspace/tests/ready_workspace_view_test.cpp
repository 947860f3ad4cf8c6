// The ready workspace's frame over decoded view models: the onboarding step alone or the sidebar
// beside the detail column; the detail stack following the core's path, going back only by the
// entry that comes to the top; and the one workflow's sheet, on screen exactly while it is open.
#include "app/desktop/OrvellaKit/Views/Workspace/ready_workspace_view.hpp"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QSplitter>
#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/view/authenticated/active/ready/workflow/lock/lock.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Views/Account/ready_workflow_sheet.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/onboarding_step_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/active_workspace_workflow_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/navigation_path.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/tests/workspace_fixtures.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_workflow_sheet.hpp"

namespace orvella::kit::workspace {
namespace {

using account::testing::through_bridge;
using namespace testing;
using Workflow = ready_models::ReadyActiveWorkflowViewModel;

// return_command takes the identifiers the stack would keep and returns the command that gets the
// core there, or null. If n identifiers are kept and they are a shorter prefix of the stacked
// ones, entry n of the path comes to the top, as entry 0 is the root: keeping one gives
// path[1].return_to, keeping none gives path[0].return_to.
TEST(NavigationPath, GoingBackSendsTheReturnOfTheNewTopOnlyForAPopToAPrefix) {
    const auto path = root_a_b();
    // The root is not part of the stacked identifiers, so three entries give two and a path with
    // only its root gives none.
    EXPECT_EQ(stacked_ids(path), (std::vector<std::string>{"1:group:partner", "2:group:guide"}));
    EXPECT_TRUE(stacked_ids({path.front()}).empty());
    const struct {
        const char* name;
        std::vector<std::string> kept;
        const Command* sends;
    } cases[] = {
        {"back to a", {"1:group:partner"}, &path[1].return_to},
        {"back to the root", {}, &path[0].return_to},
        {"the same list", {"1:group:partner", "2:group:guide"}, nullptr},
        {"a push", {"1:group:partner", "2:group:guide", "3:account"}, nullptr},
        {"not a prefix", {"2:group:guide"}, nullptr},
    };
    for (const auto& [name, kept, sends] : cases) {
        // Compares pointers: the result has to point at the command inside `path`, not at an equal
        // one, and is valid only while the path lives.
        EXPECT_EQ(return_command(path, kept), sends) << name;
    }
    // The path is a temporary here, so the result is only compared with null and not kept.
    EXPECT_EQ(return_command(root_a_b(false), {"1:group:partner"}), nullptr)
        << "a disabled return sends nothing";
}

// Holds a complete workspace frame and records what it sends, so a test can apply a model, look at
// the widgets and check the events sent to the core.
class ReadyWorkspaceViewTest : public ::testing::Test {
  protected:
    // The frame has to be shown before a test asks what is visible, and the fixed size leaves room
    // for the sidebar beside the detail column.
    void SetUp() override {
        view.resize(1000, 640);
        view.show();
    }
    // Sends the model through the bridge and then delivers pending deferred deletions, so that a
    // level taken off the stack is really gone when a test looks for it or checks a QPointer.
    void apply(const ready_models::ReadyWorkspaceViewModel& model) {
        view.apply(through_bridge(model));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // For tests that care only about the path; the workspace around it is the fixture's default.
    void apply_path(std::vector<NavigationEntryModel> path) {
        apply(ready_workspace(active_activity(active_workspace(std::move(path)))));
    }
    // Null stands for both a missing widget and a hidden one. Tests that must tell these apart use
    // findChild or a QPointer as well.
    QWidget* visible(const char* identifier) {
        return capabilities::testing::visible_child(view, identifier);
    }

    // Members are initialised in the order they are declared. `view` is a widget, so this has to
    // come before it; `sent` and the updater come before it too, as the view reports through them.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    CoreUpdater updater{[this](const app::Event& event) { sent.push_back(event); }};
    ReadyWorkspaceView view{updater};
};

// The same frame goes from onboarding to the active workspace, so the second half also checks that
// the step gives way to the sidebar and the detail column.
TEST_F(ReadyWorkspaceViewTest, OnboardingShowsTheStepAloneAndActiveTheSidebarBesideTheDetail) {
    apply(ready_workspace({WorkspaceActivityModel::Onboarding{}}));
    EXPECT_NE(visible("onboarding.step"), nullptr);
    EXPECT_EQ(visible("workspace.active.root"), nullptr);
    EXPECT_EQ(visible("sidebar.root"), nullptr);

    // With an empty path the detail column shows the workspace's own screen, with no stack.
    apply(ready_workspace(active_activity(active_workspace({}, tasks_screen("Today")))));
    EXPECT_EQ(visible("onboarding.step"), nullptr);
    EXPECT_NE(visible("workspace.active.root"), nullptr);
    EXPECT_NE(visible("sidebar.root"), nullptr);
    EXPECT_NE(visible("workspace.tasks.screen"), nullptr);
    EXPECT_EQ(visible("workspace.navigation.back.button"), nullptr);
}

TEST_F(ReadyWorkspaceViewTest, TheDetailStackFollowsThePathAndItsRoot) {
    auto path = root_a_b();
    apply_path({path[0]});
    // A QPointer turns null when its widget is destroyed, which lets the test tell a level that is
    // kept beneath others from one that is rebuilt.
    QPointer<QWidget> root_screen = visible("workspace.tasks.screen");
    ASSERT_FALSE(root_screen.isNull());
    EXPECT_EQ(visible("workspace.navigation.back.button"), nullptr) << "nowhere to go back to";

    // The same root with a longer path pushes: the root's level stays, under the new top.
    apply_path(path);
    // Still alive but not visible: a push covers the root's level and does not destroy it.
    EXPECT_FALSE(root_screen.isNull());
    EXPECT_FALSE(root_screen->isVisible());
    EXPECT_NE(visible("profile.group.guide.name"), nullptr);
    EXPECT_EQ(visible("profile.group.partner.name"), nullptr);
    EXPECT_NE(visible("workspace.navigation.back.button"), nullptr);
    account::testing::save_screenshot(view, "frame-stack");

    // The core pops: the levels follow its path.
    path.pop_back();
    apply_path(path);
    EXPECT_NE(visible("profile.group.partner.name"), nullptr);
    // findChild also finds hidden widgets, so null here means that the popped level was destroyed,
    // not merely hidden.
    EXPECT_EQ(view.findChild<QWidget*>("profile.group.guide.name"), nullptr);

    // Another root replaces the whole stack.
    apply_path({entry("0:account", account_screen(), opens(ContactGroup::Network))});
    // Levels are kept only while the root stays the same. "0:account" is another root, so the old
    // root's screen has to be destroyed along with its stack.
    EXPECT_TRUE(root_screen.isNull());
    EXPECT_NE(visible("account.root"), nullptr);
    EXPECT_NE(visible("account.device.d0"), nullptr);
    account::testing::save_screenshot(view, "frame-account-screen");

    // A path that empties and comes back with the same root gets a stack of its own.
    QPointer<QWidget> account_level = visible("account.root");
    // The empty path between the two ends the stack. The root that returns has the same
    // identifier, but the old level is destroyed and a new one is made.
    apply_path({});
    apply_path({entry("0:account", account_screen(), opens(ContactGroup::Network))});
    EXPECT_TRUE(account_level.isNull());
    EXPECT_NE(visible("account.root"), nullptr);
    EXPECT_TRUE(sent.empty()) << "following the core sends nothing";
}

TEST_F(ReadyWorkspaceViewTest, TheToolbarHoldsTheTopScreensCommandsBesideBack) {
    auto model = active_workspace(root_a_b());
    model.screen_commands = {opens(ContactGroup::Align, "Edit", true, CommandAction::EditGroup)};
    model.primary_screen_command = opens(ContactGroup::Guide, "Add Action");
    apply(ready_workspace(active_activity(model)));
    // Looks through hidden widgets too. The path has three levels, and only the top one may have
    // made the button; a second match would mean that a covered level also fills its toolbar.
    EXPECT_EQ(view.findChildren<QWidget*>("profile.group.edit.button").size(), 1);
    auto* back = visible("workspace.navigation.back.button");
    auto* edit = visible("profile.group.edit.button");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_NE(visible("app.screen.command.primary.toolbar.button"), nullptr);
    // The buttons may have different parents, so both places are mapped to the view before they
    // are compared.
    EXPECT_EQ(back->mapTo(&view, QPoint()).y(), edit->mapTo(&view, QPoint()).y()) << "one row";
    account::testing::save_screenshot(view, "frame-toolbar");

    // Without a path, the workspace's own screen is the active destination.
    model.navigation_path.clear();
    apply(ready_workspace(active_activity(model)));
    EXPECT_NE(visible("profile.group.edit.button"), nullptr);
    EXPECT_EQ(visible("workspace.navigation.back.button"), nullptr);
}

// The path is root, partner, guide. Going back from guide brings partner to the top, so the
// command sent is the return_to of path[1], not that of the entry being left.
TEST_F(ReadyWorkspaceViewTest, BackSendsTheReturnOfTheEntryThatComesToTheTopWhileEnabled) {
    const auto path = root_a_b();
    apply_path(path);
    auto* back = visible("workspace.navigation.back.button");
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.front(), command_event(path[1].return_to));
    // The click only sends the command. The level stays until the core answers with a shorter
    // path, so a refused return leaves the screen and the model in agreement.
    EXPECT_NE(visible("profile.group.guide.name"), nullptr) << "the stack waits for the core";

    sent.clear();
    // The same entries with their returns disabled keep the stack and its Back button, so the
    // pointer taken above still serves; only the enabled state changes.
    apply_path(root_a_b(false));
    EXPECT_FALSE(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(sent.empty());
}

// The workflow alone decides which sheet shows: a Ready workflow opens the account sheet, a
// Workspace one opens the workspace sheet, and the two are never expected together.
TEST_F(ReadyWorkspaceViewTest, PresentsASheetExactlyWhileAWorkflowIsOpen) {
    using Lock = ready_models::workflow::lock::LockStageViewModel;
    const Workflow account{Workflow::Ready{{ready_models::workflow::ReadyWorkflowViewModel::Lock{
        ready_models::workflow::lock::LockWorkflowViewModel{
            "Lock Orvella", {Lock::Locking{"Locking…"}}, std::nullopt, std::nullopt}}}}};
    const Workflow workspace{Workflow::Workspace{}};
    const auto activity = active_activity(active_workspace(root_a_b()));
    const struct {
        const char* name;
        std::optional<Workflow> workflow;
        bool account_sheet;
        bool workspace_sheet;
    } steps[] = {
        {"none", std::nullopt, false, false},
        {"an account workflow", account, true, false},
        {"the account workflow gives way to a workspace one", workspace, false, true},
        {"closed by the core", std::nullopt, false, false},
    };
    // The order of the steps matters. The third one goes from an account workflow to a workspace
    // one with no closed state between, so one sheet has to leave and the other appear within a
    // single apply.
    for (const auto& [name, workflow, account_sheet, workspace_sheet] : steps) {
        SCOPED_TRACE(name);
        apply(ready_workspace(activity, workflow));
        EXPECT_EQ(view.account_sheet().isVisible(), account_sheet);
        EXPECT_EQ(view.workspace_sheet().isVisible(), workspace_sheet);
    }
    // While onboarding too.
    apply(ready_workspace({WorkspaceActivityModel::Onboarding{}}, account));
    EXPECT_TRUE(view.account_sheet().isVisible());
    // Sheets that open and close because the core says so must not send a close event back, or the
    // core would be told to close what it has already closed.
    EXPECT_TRUE(sent.empty());

    // Dismissing the workspace workflow sends its close event (a form's cancel); the sheet stays
    // until the core closes it.
    apply(ready_workspace(activity, workspace));
    // Escape is the usual key to dismiss a dialog. Here it must only ask the core, so the sheet is
    // still visible afterwards.
    QTest::keyClick(&view.workspace_sheet(), Qt::Key_Escape);
    EXPECT_TRUE(view.workspace_sheet().isVisible());
    // The expected event is worked out from the same workflow value that was applied. Comparing
    // the whole list also checks that one key press sends one event.
    EXPECT_EQ(sent, std::vector<app::Event>{*workflows::workspace_workflow_close_event(
                        orvella::get<Workflow::Workspace>(workspace.value).workflow)});
}

TEST_F(ReadyWorkspaceViewTest, TheSheetOpensCentredAndGrowsDownFromWhereItStands) {
    // A window the screen holds whole, so nothing but the window decides where the sheet goes.
    view.resize(720, 560);
    apply(ready_workspace(active_activity(active_workspace(root_a_b())),
                          Workflow{Workflow::Workspace{}}));
    auto& sheet = view.workspace_sheet();
    ASSERT_TRUE(sheet.isVisible());
    // The distance adds the horizontal and the vertical offset; two pixels allow for rounding when
    // an odd size is halved.
    EXPECT_LE((sheet.frameGeometry().center() - view.frameGeometry().center()).manhattanLength(),
              2);
    // A copy of the geometry from before the content grows, to compare with afterwards.
    const auto opened = sheet.frameGeometry();

    // The workflow's content grows while the sheet shows, as a form does when a section opens:
    // the buttons near its top stay under the pointer.
    auto* grown = new QWidget;
    // The fixed size forces the layout to widen the sheet by at least 80 pixels. A sheet that
    // centred itself again would move its left edge by about 40, which the comparison below would
    // catch.
    grown->setFixedSize(sheet.width() + 80, 120);
    sheet.layout()->addWidget(grown);
    // The sheet takes its new size through the event loop, so the test waits for it and does not
    // read the geometry at once.
    EXPECT_TRUE(capabilities::testing::run_until([&] { return sheet.height() >= 120; }));
    EXPECT_EQ(sheet.frameGeometry().topLeft(), opened.topLeft())
        << sheet.width() << "x" << sheet.height();
}

// The model is applied twice, first without Add Contact and then with it, to check the focus order
// of widgets that arrive late. After that the tiles are clicked with the detail column folded
// away.
TEST_F(ReadyWorkspaceViewTest, TheSidebarsTilesSendTheirCommandsAndBringTheDetailBack) {
    auto model = ready_workspace(active_activity(active_workspace(root_a_b())));
    auto& sidebar = model.sidebar;
    sidebar.tasks.open = opens(ContactGroup::Align, "Tasks");
    sidebar.user.open = opens(ContactGroup::Partner, "Me");
    sidebar.user.account = opens(ContactGroup::Guide, "Account", false);
    // Replaced by two known groups, so that the tiles and their order, Network before Align, are
    // settled by the test.
    sidebar.contact_groups.clear();
    for (const auto group : {ContactGroup::Network, ContactGroup::Align}) {
        sidebar.contact_groups.push_back(
            {{group, "Group", std::nullopt}, std::nullopt, {}, opens(group, "Group"), {}});
    }
    sidebar.add_contact.reset();
    apply(model);
    EXPECT_EQ(visible("sidebar.add-contact.button"), nullptr) << "absent from the view model";
    EXPECT_FALSE(visible("sidebar.account.button")->isEnabled());
    ASSERT_NE(visible("sidebar.group.network.tile"), nullptr);
    // The group tiles made now stand between the tasks tile and the user's row.
    sidebar.add_contact = opens(ContactGroup::Guide, "Add Contact");
    apply(model);
    // Walks the focus chain as Tab would, passing over hidden widgets and those that take no
    // focus. The chain is a ring, so the walk ends at the starting widget at the latest, as long
    // as that one is itself shown and focusable.
    const auto next_shown = [](QWidget* widget) {
        do {
            widget = widget->nextInFocusChain();
        } while (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus);
        return widget;
    };
    // The button is made by the second apply, after the filter field, so it comes before that
    // field only because it was moved within the chain.
    EXPECT_EQ(next_shown(visible("sidebar.add-contact.button")),
              visible("sidebar.contacts.filter"));
    EXPECT_EQ(next_shown(visible("sidebar.tasks.tile")), visible("sidebar.group.network.tile"));
    EXPECT_EQ(next_shown(visible("sidebar.group.network.tile")),
              visible("sidebar.group.align.tile"));
    EXPECT_EQ(next_shown(visible("sidebar.group.align.tile")), visible("sidebar.user.row"));

    auto* split = view.findChild<QSplitter*>("workspace.active.root");
    // Gives the whole width to the sidebar, so the detail column starts at zero and any width it
    // has later comes from a click.
    split->setSizes({1000, 0});
    for (const char* tile : {"sidebar.tasks.tile", "sidebar.user.row", "sidebar.group.network.tile",
                             "sidebar.account.button"}) {
        QTest::mouseClick(visible(tile), Qt::LeftButton);
    }
    // Four clicks give three events in the order of the clicks: the account button is disabled and
    // sends nothing. The group tile stands for contact_groups[0], the Network group.
    EXPECT_EQ(sent, (std::vector<app::Event>{*command_event(sidebar.tasks.open),
                                             *command_event(sidebar.user.open),
                                             *command_event(sidebar.contact_groups[0].open)}));
    EXPECT_GT(split->sizes()[1], 0) << "opening a tile reveals the detail column";
}

}  // namespace
}  // namespace orvella::kit::workspace
