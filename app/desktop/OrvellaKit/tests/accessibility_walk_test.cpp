// Every window, drawn from decoded view models of each stage, and the menu bar: an interactive
// widget has an identifier and an accessible name and is reached by Tab; a menu item has an
// identifier and a label.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/view/authenticated/activating.hpp"
#include "app/core/view/authenticated/active.hpp"
#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_view_model.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workflow/admit/admit.hpp"
#include "app/core/view/authenticated/active/ready/workflow/delete_account/delete_account.hpp"
#include "app/core/view/authenticated/active/ready/workflow/lock/lock.hpp"
#include "app/core/view/authenticated/active/ready/workflow/rotate/rotate.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/core/view/authenticated/failed.hpp"
#include "app/core/view/authenticated/locked.hpp"
#include "app/core/view/authenticating/activity.hpp"
#include "app/core/view/authenticating/registration/screens.hpp"
#include "app/core/view/authenticating/verify/screens.hpp"
#include "app/core/view/commands/commands_view_model.hpp"
#include "app/desktop/OrvellaKit/Scene/app_scene.hpp"
#include "app/desktop/OrvellaKit/Views/Account/account_screen_view.hpp"
#include "app/desktop/OrvellaKit/Views/Account/tests/view_fixtures.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/tests/onboarding_fixtures.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/active_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/tests/workspace_fixtures.hpp"

namespace orvella::kit {
namespace {

using account::testing::command;
using account::testing::through_bridge;
using forms::forms::text::content::ContentSource;
using view::Stage;
using view::authenticated::AuthenticatedViewModel;
using view::authenticated::AuthenticatedViewModelKind;
using view::authenticating::AuthenticatingStageViewModel;
using view::components::command::CommandAction;
namespace ready = view::authenticated::active::ready;
namespace workflow = model::initialized::authenticated::active::ready::workflow;

// What is wrong with the window's interactive widgets, one line each; `walked` counts them.
std::vector<std::string> widget_faults(QWidget& window, int& walked) {
    std::set<QWidget*> chain;
    for (QWidget* next = window.nextInFocusChain(); next != &window && !chain.contains(next);
         next = next->nextInFocusChain()) {
        chain.insert(next);
    }
    std::vector<std::string> faults;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const bool takes_tab = (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        const bool interactive = takes_tab || qobject_cast<QAbstractButton*>(widget) != nullptr;
        // A dialog over the window is walked as a window of its own.
        if (!interactive || widget->window() != &window || !widget->isVisibleTo(&window) ||
            !widget->isEnabled() || qobject_cast<QMenu*>(widget) != nullptr ||
            qobject_cast<QMenuBar*>(widget) != nullptr) {
            continue;
        }
        ++walked;
        const std::string name = widget->objectName().isEmpty()
                                     ? std::string(widget->metaObject()->className())
                                     : widget->objectName().toStdString();
        if (widget->objectName().isEmpty()) {
            faults.push_back(name + " has no identifier");
        }
        if (widget->accessibleName().isEmpty()) {
            faults.push_back(name + " has no accessible name");
        }
        if (!takes_tab || !chain.contains(widget)) {
            faults.push_back(name + " is outside the Tab chain");
        }
    }
    return faults;
}

void collect_menu_faults(const QList<QAction*>& actions, std::vector<std::string>& faults) {
    for (const QAction* action : actions) {
        if (action->isSeparator()) {
            continue;
        }
        if (action->menu() != nullptr) {
            collect_menu_faults(action->menu()->actions(), faults);
            continue;
        }
        if (action->objectName().isEmpty() || action->text().isEmpty()) {
            faults.push_back("menu item \"" + action->text().toStdString() + "\" (" +
                             action->objectName().toStdString() + ") lacks a label or identifier");
        }
    }
}

view::ViewModel root(view::scene::SceneViewModel scene, Stage stage) {
    view::ViewModel model;
    model.scene = scene;
    model.stage = std::move(stage);
    model.title = "Orvella";
    model.commands =
        view::commands::commands_view_model(model.stage, {true, true}, "en", std::nullopt);
    return through_bridge(model);
}

view::ViewModel signing_in(AuthenticatingStageViewModel stage) {
    return root(view::scene::SceneViewModel::Authenticating,
                Stage{Stage::Authenticating{
                    view::authenticating::AuthenticatingActivityViewModel::from_stage(
                        std::move(stage), {}, std::nullopt)}});
}

view::ViewModel signed_in(AuthenticatedViewModelKind kind) {
    return root(
        view::scene::SceneViewModel::Active,
        Stage{Stage::Authenticated{AuthenticatedViewModel{view::authenticated::logout_command("en"),
                                                          {},
                                                          {},
                                                          std::nullopt,
                                                          {},
                                                          std::nullopt,
                                                          std::move(kind)}}});
}

view::ViewModel ready_workspace(ready::ReadyWorkspaceViewModel workspace) {
    return signed_in(
        {AuthenticatedViewModelKind::Active{{view::authenticated::active::ActiveViewModel::Ready{
            ready::ReadyActiveViewModel{ready::ReadyActiveViewModel::Workspace{workspace}}}}}});
}

// A new workspace, onboarding at `step` (its first step by default).
ready::ReadyWorkspaceViewModel onboarding(
    ready::workspace_activity::onboard::OnboardingStepViewModel step = {
        ready::workspace_activity::onboard::OnboardingStepViewModel::User{
            onboarding::testing::user_screen(false)}}) {
    ready::ReadyWorkspaceViewModel workspace;
    workspace.activity = {
        ready::workspace_activity::WorkspaceActivityViewModel::Onboarding{std::move(step)}};
    // The account command the sidebar offers (and the menu bar copies), disabled until the
    // workspace is active and no workflow is open.
    workspace.sidebar.user.account = view::authenticated::account_status::view_account_command(
        localization::Locale::English, false);
    return workspace;
}

view::ViewModel with_workflow(ready::workflow::ReadyWorkflowViewModel workflow_model) {
    auto workspace = onboarding();
    workspace.workflow = ready::ReadyActiveWorkflowViewModel{
        ready::ReadyActiveWorkflowViewModel::Ready{std::move(workflow_model)}};
    return ready_workspace(std::move(workspace));
}

// The active workspace with its sidebar, two screens on the stack (the account screen on top) and
// the top screen's commands in the toolbar.
view::ViewModel active_workspace() {
    namespace active = ready::workspace_activity::active;
    using Screen = active::ActiveWorkspaceScreenViewModel;
    ready::ReadyWorkspaceViewModel workspace;
    auto& sidebar = workspace.sidebar;
    sidebar.title = "Workspace";
    sidebar.tasks.label = "Tasks";
    sidebar.user.label = "Me";
    sidebar.user.name = "You";
    sidebar.contacts_label = "Others";
    sidebar.contact_filter.label = "Filter";
    sidebar.contact_filter.search.label = "Search";
    sidebar.tasks.open = command("Tasks", CommandAction::NavigateTasks);
    sidebar.user.open = command("Me", CommandAction::NavigateUser);
    sidebar.user.edit = command("Edit", CommandAction::EditUser);
    sidebar.user.account = command("Account", CommandAction::ManageAccount);
    sidebar.add_contact = command("Add Contact", CommandAction::AddContact);
    for (const auto group : {documents::people::group::ContactGroup::Align,
                             documents::people::group::ContactGroup::Partner}) {
        sidebar.contact_groups.push_back({{group, "Group", std::nullopt},
                                          std::nullopt,
                                          {},
                                          command("Group", CommandAction::NavigateGroup),
                                          {}});
    }
    active::ActiveWorkspaceViewModel model;
    model.screen = Screen{Screen::Account{workspace::testing::account_model()}};
    model.navigation_path = {
        {"0:tasks", Screen{Screen::TaskSummaries{{}}}, command("Tasks", CommandAction::Back)},
        {"1:account", model.screen, command("Account", CommandAction::Back)}};
    model.screen_commands = {command("Add Action", CommandAction::AddAction)};
    model.primary_screen_command = command("Record", CommandAction::RecordInteraction);
    workspace.activity = {ready::workspace_activity::WorkspaceActivityViewModel::Active{model}};
    return ready_workspace(std::move(workspace));
}

struct StageCase {
    std::string name;
    view::ViewModel model;
    // Waits offer nothing to use.
    bool interactive = true;
};

std::vector<StageCase> every_stage() {
    namespace verify = view::authenticating::verify;
    namespace registration = view::authenticating::registration;
    using Step = ready::workspace_activity::onboard::OnboardingStepViewModel;
    using onboarding::testing::goal_screen;
    using onboarding::testing::people_screen;
    using onboarding::testing::review_screen;
    using Lock = ready::workflow::lock::LockStageViewModel;
    const forms::forms::text::content::TextContent empty{"", ContentSource::System};
    const auto event = view::authenticated::active::ready::workflow_root_event(
        {workflow::ReadyWorkflowEvent::Dismiss{}});
    const ready::workflow::lock::LockWorkflowViewModel lock{
        "Lock Orvella",
        {Lock::EnterPassphrase{
            {"Choose a passphrase.",
             {"Passphrase", std::nullopt, empty, view::components::text::TextInputKind::SingleLine,
              view::components::text::TextInputDisplay::Masked},
             std::nullopt,
             std::nullopt,
             command("Lock", CommandAction::LockWorkspace)}}},
        std::nullopt,
        command("Not Now", CommandAction::ReturnWithoutLocking)};
    return {
        {"enter-email",
         signing_in({AuthenticatingStageViewModel::EnterEmail{
             verify::EnterEmailScreenViewModel::make("en", empty, std::nullopt, false)}})},
        {"verify-code", signing_in({AuthenticatingStageViewModel::VerifyCode{
                            verify::VerifyCodeScreenViewModel::make(
                                localization::Locale::English, empty, std::nullopt,
                                verify::VerifyCodeSource::EnterEmail,
                                verify::VerifyCodeEventRoute::Authentication)}})},
        {"enter-name", signing_in({AuthenticatingStageViewModel::EnterName{
                           registration::EnterNameScreenViewModel::make(
                               localization::Locale::English, empty, empty, false)}})},
        {"recovery-key", signing_in({AuthenticatingStageViewModel::RecoveryKey{
                             registration::RecoveryKeyScreenViewModel::make(
                                 "en", "AGE-SECRET-KEY-1EXAMPLE", registration::KeyCopy::Ready,
                                 {event, event, event}, std::nullopt)}})},
        {"locked",
         signed_in({AuthenticatedViewModelKind::Locked{
             view::authenticated::locked::LockedActivityViewModel::make(
                 "en", {view::authenticated::locked::UnlockStageViewModel::EnterPassphrase{
                           {"Passphrase", std::nullopt, empty},
                           std::nullopt,
                           view::authenticated::locked::default_submit("en")}})}})},
        {"activating",
         signed_in({AuthenticatedViewModelKind::Activating{
             view::authenticated::ActivatingActivityViewModel::make(
                 "en", api::client::ClientAccessState::Pending)}}),
         false},
        {"failed", signed_in({AuthenticatedViewModelKind::Failed{
                       view::authenticated::failed::FailedActivityViewModel::make(
                           "en", "The disk is full.")}})},
        {"opening",
         signed_in({AuthenticatedViewModelKind::Active{
             {view::authenticated::active::ActiveViewModel::Bootstrapping{"Opening…"}}}}),
         false},
        {"lock-workflow", with_workflow({ready::workflow::ReadyWorkflowViewModel::Lock{lock}})},
        {"onboarding", ready_workspace(onboarding())},
        {"onboarding-goal", ready_workspace(onboarding({Step::Goal{goal_screen(4, 1)}}))},
        {"onboarding-people", ready_workspace(onboarding({Step::People{people_screen(
                                  {{documents::people::group::ContactGroup::Partner,
                                    "Peers",
                                    {onboarding::testing::contact("c1", "Grace Hopper")}}})}}))},
        {"onboarding-review", ready_workspace(onboarding({Step::Review{review_screen(true)}}))},
        {"active-workspace", active_workspace()},
    };
}

TEST(AccessibilityWalk, EveryWindowOfEveryStage) {
    capabilities::testing::ensure_qt_application();
    std::vector<app::Event> sent;
    CoreUpdater updater{[&sent](const app::Event& event) { sent.push_back(event); }};
    AppScene scene(updater, workspace::active_workspace_content());
    // The start-up opens its first window only after a moment.
    auto settle = std::chrono::milliseconds(400);
    for (const auto& [name, model, interactive] : every_stage()) {
        SCOPED_TRACE(name);
        scene.apply(model);
        capabilities::testing::run_for(std::exchange(settle, std::chrono::milliseconds(20)));
        std::vector<std::string> faults;
        int walked = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                const auto found = widget_faults(*window, walked);
                faults.insert(faults.end(), found.begin(), found.end());
            }
        }
        collect_menu_faults(scene.active().menuBar()->actions(), faults);
        EXPECT_EQ(faults, std::vector<std::string>{});
        EXPECT_EQ(walked > 0, interactive);
    }
    // The walk saw the window's own menu bar with the core's items.
    const auto* bar = scene.active().menuBar();
    EXPECT_NE(bar->findChild<QAction*>(QStringLiteral("app.help.orvella.menu.button")), nullptr);
    EXPECT_NE(bar->findChild<QAction*>(QStringLiteral("app.logout.button")), nullptr);
}

TEST(AccessibilityWalk, AccountScreen) {
    capabilities::testing::ensure_qt_application();
    CoreUpdater updater{[](const app::Event&) {}};
    account::AccountScreenView screen(updater);
    screen.apply(through_bridge(workspace::testing::account_model()));
    screen.show();
    int walked = 0;
    EXPECT_EQ(widget_faults(screen, walked), std::vector<std::string>{});
    EXPECT_GE(walked, 5);
}

}  // namespace
}  // namespace orvella::kit
