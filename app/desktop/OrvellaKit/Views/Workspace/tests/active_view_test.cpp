// The signed-in window's workspace slot follows the decoded view model: the opening progress, the
// opening that cannot reach the server with its Sign Out, the update notice, then the workspace
// frame whose sheet shows an account workflow while one is open.
#include "app/desktop/OrvellaKit/Views/Workspace/active_view.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/view/authenticated/active.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/active/ready/workflow/lock/lock.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/desktop/OrvellaKit/Views/Account/ready_workflow_sheet.hpp"
#include "app/desktop/OrvellaKit/Views/Account/tests/view_fixtures.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/ready_active_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/ready_workspace_view.hpp"

namespace orvella::kit::workspace {
namespace {

using account::testing::through_bridge;
using view::authenticated::active::ActiveViewModel;
namespace ready = view::authenticated::active::ready;

// Nests the given workflow in an otherwise default workspace and wraps that in the Ready
// alternatives, so each test states only the workflow. With nullopt no sheet is open. The
// workspace's activity stays at its default, which is why the frame beneath shows the onboarding
// step in the tests that use this.
ActiveViewModel workspace_with(std::optional<ready::ReadyActiveWorkflowViewModel> workflow) {
    ready::ReadyWorkspaceViewModel workspace;
    workspace.workflow = std::move(workflow);
    return {ActiveViewModel::Ready{
        ready::ReadyActiveViewModel{ready::ReadyActiveViewModel::Workspace{workspace}}}};
}

// One view is taken through opening, update notice, workspace with a sheet and workspace without
// one, so each step also checks that the screen before it went away. The unreachable server is
// tried on a second view, which records what it sends.
TEST(ActiveView, FollowsTheOpeningTheNoticeAndTheAccountWorkflow) {
    capabilities::testing::ensure_qt_application();
    CoreUpdater updater{[](const app::Event&) {}};
    ActiveView view(updater);
    view.resize(640, 400);
    view.show();
    // Answers false both for a widget that does not exist and for one that is hidden, so an
    // absence check holds whichever way the view drops a screen. QWidget::isVisible also needs
    // every ancestor shown, hence the show() above.
    const auto visible = [&view](const char* identifier) {
        const auto* widget = view.findChild<QWidget*>(QString::fromLatin1(identifier));
        return widget != nullptr && widget->isVisible();
    };

    view.apply(through_bridge(ActiveViewModel{ActiveViewModel::Bootstrapping{"Opening…"}}));
    EXPECT_TRUE(visible("workspace.opening"));
    EXPECT_FALSE(visible("workspace.active.root"));
    EXPECT_FALSE(visible("app.logout.button")) << "no way out is offered while it opens";

    // The server cannot be reached: the wait says so, and Sign Out sends the sign-out, in the room
    // kept for it, so the message does not move.
    std::vector<app::Event> sent;
    // The recorder writes into `sent` by reference, so `sent` is declared first and outlives both
    // the updater and the view.
    CoreUpdater recording{[&sent](const app::Event& event) { sent.push_back(event); }};
    ActiveView waiting(recording);
    waiting.resize(640, 400);
    waiting.show();
    waiting.apply(through_bridge(ActiveViewModel{ActiveViewModel::Bootstrapping{"Opening…"}}));
    // Qt applies layouts from posted events, so the loop runs briefly before the message's place
    // is read; a place read earlier could be one from before the layout.
    capabilities::testing::run_for(std::chrono::milliseconds(20));
    QLabel* waiting_message = nullptr;
    // The label is found by its text and its pointer kept. The checks after the next apply read
    // the same label, so the new message must be written into it; a fresh label would leave this
    // one with the old text.
    for (auto* label : waiting.findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == QStringLiteral("Opening…")) {
            waiting_message = label;
        }
    }
    ASSERT_NE(waiting_message, nullptr);
    // Mapped to the window, because a label's own position is relative to its parent and would
    // hide a move of the parent.
    const auto waiting_place = waiting_message->mapTo(&waiting, QPoint(0, 0));
    waiting.apply(through_bridge(ActiveViewModel{ActiveViewModel::Unreachable{
        "Orvella cannot reach the server.", view::authenticated::logout_command("en")}}));
    capabilities::testing::run_for(std::chrono::milliseconds(20));
    EXPECT_EQ(waiting_message->text(), "Orvella cannot reach the server.");
    // Only the vertical place is compared, with two pixels of slack for rounding; the two messages
    // differ in length, so their horizontal extent may differ.
    EXPECT_LE(std::abs(waiting_message->mapTo(&waiting, QPoint(0, 0)).y() - waiting_place.y()), 2)
        << "the message stays where it was";
    auto* sign_out = waiting.findChild<QPushButton*>(QStringLiteral("app.logout.button"));
    ASSERT_NE(sign_out, nullptr);
    EXPECT_TRUE(sign_out->isVisible() && sign_out->isEnabled());
    EXPECT_EQ(sign_out->text(), "Sign Out");
    sign_out->click();
    EXPECT_EQ(sent.size(), 1U);
    // The button's pointer is read again after this apply, so the button has to survive the
    // change, at least until the event loop next runs.
    waiting.apply(through_bridge(ActiveViewModel{ActiveViewModel::Bootstrapping{"Opening…"}}));
    EXPECT_FALSE(sign_out->isVisible()) << "gone once the server answers";

    // Back on the first view, which still shows the opening, so the notice has to take the place
    // of a screen already up.
    view.apply(through_bridge(ActiveViewModel{ActiveViewModel::Ready{ready::ReadyActiveViewModel{
        ready::ReadyActiveViewModel::UpdateRequired{"Update Orvella to open this workspace."}}}}));
    ASSERT_TRUE(visible("workspace.update_required.message"));
    EXPECT_EQ(view.findChild<QLabel*>("workspace.update_required.message")->text(),
              "Update Orvella to open this workspace.");
    account::testing::save_screenshot(view, "update-required");

    using Lock = ready::workflow::lock::LockStageViewModel;
    // The lock workflow at its Locking stage stands for any account workflow here; it belongs to
    // the Ready branch of the workflow model, which is the one the account sheet shows.
    const ready::workflow::lock::LockWorkflowViewModel lock{
        "Lock Orvella", {Lock::Locking{"Locking…"}}, std::nullopt, std::nullopt};
    view.apply(through_bridge(workspace_with(
        ready::ReadyActiveWorkflowViewModel{ready::ReadyActiveWorkflowViewModel::Ready{
            {ready::workflow::ReadyWorkflowViewModel::Lock{lock}}}})));
    // A new workspace onboards: the frame shows its step, under the sheet.
    EXPECT_TRUE(visible("onboarding.step"));
    EXPECT_FALSE(visible("workspace.opening"));
    // Taken once and read again after the workflow closes: the sheet is one object that is shown
    // and hidden, not made anew for each workflow.
    auto& sheet = view.ready().workspace().account_sheet();
    EXPECT_TRUE(sheet.isVisible());

    view.apply(through_bridge(workspace_with(std::nullopt)));
    EXPECT_TRUE(visible("onboarding.step"));
    EXPECT_FALSE(sheet.isVisible());
}

// A default workspace with the lock workflow at its Locking stage: the account sheet is open at
// the moment the session is about to become locked.
ActiveViewModel workspace_locking() {
    using Lock = ready::workflow::lock::LockStageViewModel;
    const ready::workflow::lock::LockWorkflowViewModel lock{
        "Lock Orvella", {Lock::Locking{"Locking…"}}, std::nullopt, std::nullopt};
    return workspace_with(
        ready::ReadyActiveWorkflowViewModel{ready::ReadyActiveWorkflowViewModel::Ready{
            {ready::workflow::ReadyWorkflowViewModel::Lock{lock}}}});
}

// Locking, or any kind that closes the workspace, takes the workspace's open sheet with it: the
// locked screen beneath stays reachable, and closing the sheet sends nothing the core would
// refuse. Lock, unlock, lock again behaves the same.
TEST(ActiveView, ASheetLeavesWithTheWorkspaceWhenTheSessionLocks) {
    capabilities::testing::ensure_qt_application();
    std::vector<app::Event> sent;
    CoreUpdater updater{[&sent](const app::Event& event) { sent.push_back(event); }};
    // The change from Active to Locked happens one level above ActiveView, so this test drives the
    // signed-in screen, with the workspace plugged in as its active content.
    session::AuthenticatedView screen(updater, active_workspace_content());
    screen.resize(640, 400);
    screen.show();
    using Kind = view::authenticated::AuthenticatedViewModelKind;
    const auto signed_in = [](Kind kind) {
        view::authenticated::AuthenticatedViewModel model;
        model.kind = std::move(kind);
        return through_bridge(model);
    };
    view::authenticated::locked::UnlockStageViewModel enter{
        view::authenticated::locked::UnlockStageViewModel::EnterPassphrase{}};
    const auto locked = signed_in(Kind{Kind::Locked{{"Enter your passphrase", enter}}});

    // Each round first shows the workspace without a workflow and then opens the sheet over it.
    // The second round starts from the locked screen, so it also checks that a workspace coming
    // back can open a sheet again.
    for (int round = 0; round < 2; ++round) {
        screen.apply(signed_in(Kind{Kind::Active{workspace_with(std::nullopt)}}));
        screen.apply(signed_in(Kind{Kind::Active{workspace_locking()}}));
        // Looked up in each round, so the test does not depend on whether the workspace and its
        // sheet are kept or rebuilt after a lock.
        auto* sheet = screen.findChild<account::ReadyWorkflowSheet*>();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->isVisible()) << "round " << round;

        screen.apply(locked);
        EXPECT_FALSE(sheet->isVisible()) << "round " << round;
        // A modal widget left active would block input to the locked screen even though its
        // passphrase field looks visible and enabled, so this is checked apart from the sheet's
        // own visibility.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "round " << round;
        const auto* input = screen.findChild<QWidget*>("auth.locked.passphrase.input");
        ASSERT_NE(input, nullptr);
        EXPECT_TRUE(input->isVisible() && input->isEnabled()) << "round " << round;
    }
    // Checked after both rounds, so it covers opening the sheet, losing it to the lock and
    // returning to the workspace.
    EXPECT_TRUE(sent.empty()) << "closing a sheet with its workspace sends nothing";
}

}  // namespace
}  // namespace orvella::kit::workspace
