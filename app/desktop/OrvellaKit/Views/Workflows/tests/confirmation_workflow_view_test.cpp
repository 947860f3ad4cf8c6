// The workflows that delete or end an action, delete a contact or change its lifecycle show their
// confirmation through the shared view: the action's deletion and the lifecycle change under their
// root identifiers, the others without one, the workspace's button identifiers whichever case is
// shown, a failure drawn by a view of its own, and a sheet as tall as its review (screenshots in
// light and dark themes).
#include "app/desktop/OrvellaKit/Views/Workflows/confirmation_workflow_view.hpp"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Views/Account/tests/view_fixtures.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/active_workspace_workflow_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_workflow_sheet.hpp"

namespace orvella::kit::workflows {
namespace {

using capabilities::testing::run_for;
using capabilities::testing::run_until;
using view::components::command::Command;
using view::components::command::CommandAction;
using view::components::confirmation::ConfirmationCommandRole;
using view::components::confirmation::ConfirmationReviewViewModel;
using view::components::confirmation::ConfirmationUnavailableViewModel;
using namespace std::chrono_literals;
namespace active = view::authenticated::active::ready::workspace_activity::active;

// Two different alternatives of the event type, used only as markers: one rides on the confirm
// commands, the other on the cancel and dismiss commands. They must stay unequal, or a comparison
// could no longer tell which command an event came from.
const wire::Boxed<model::Event> confirming_event = model::Event{model::Event::TimeChanged{}};
const wire::Boxed<model::Event> dismissing_event =
    model::Event{model::Event::DefaultSelectionBehaviorChanged{
        workspace_activity::selection::DefaultSelectionBehavior::Automatic}};

// Builds the expected app event by passing a command through command_event, so the tests need not
// spell out how a model event is wrapped. The result is dereferenced without a check, so the
// command has to be one that yields an event, which is why it is made enabled.
app::Event shell_root_event(const wire::Boxed<model::Event>& event) {
    return *command_event(Command{"", std::nullopt, CommandAction::Cancel, event, true});
}

// One review serves all four workflows. Only the title and the confirm label vary, because those
// are what the tests read back; the confirm command keeps the EndAction kind even for a deletion,
// and nothing below compares that kind.
ConfirmationModel end_review(std::string title, std::string confirm) {
    ConfirmationReviewViewModel review;
    review.title = std::move(title);
    review.subject = {
        view::components::confirmation::ConfirmationSubjectViewModel::Account{"Lunch"}};
    review.message = "Removes the open occurrence.";
    review.impact_summary = "Affected items: occurrences: 1; tasks: 1; entries: 0.";
    review.input = {view::components::confirmation::ConfirmationInputViewModel::None{}};
    review.confirm =
        Command{std::move(confirm), std::nullopt, CommandAction::EndAction, confirming_event, true};
    review.cancel = Command{"Cancel", std::nullopt, CommandAction::Cancel, dismissing_event, true};
    review.role = ConfirmationCommandRole::Standard;
    return {ConfirmationModel::Review{std::move(review)}};
}

// The unavailable case carries a single command, its dismiss, and no confirm. That is why the
// tests that show it look for a "Done" button under the cancel identifier and expect no visible
// confirm button.
ConfirmationModel end_notice(std::string title) {
    return {ConfirmationModel::Unavailable{ConfirmationUnavailableViewModel{
        std::move(title), "This change is no longer available. Nothing was changed.",
        Command{"Done", std::nullopt, CommandAction::Cancel, dismissing_event, true}}}};
}

// The flag alone picks the alternative; the confirmation inside has the same type in both. The
// callers here pair false with end_review and true with end_notice, so a failure is shown with a
// notice rather than a question.
active::ActionEndWorkflowViewModel end_workflow_model(ConfirmationModel confirmation, bool failed) {
    if (failed) {
        return {active::ActionEndWorkflowViewModel::Failure{
            active::ActionEndFailureViewModel{std::move(confirmation), "id", {}}}};
    }
    return {active::ActionEndWorkflowViewModel::Confirmation{
        active::ActionEndConfirmationViewModel{std::move(confirmation), {}, {}}}};
}

active::ActionDeleteWorkflowViewModel delete_workflow_model(ConfirmationModel confirmation) {
    return {active::ActionDeleteWorkflowViewModel::Confirmation{
        active::ActionDeleteConfirmationViewModel{std::move(confirmation), {}, {}, false}}};
}

// Both alternatives name the same change, MakeInactive, so a review and the failure that follows
// it belong to one lifecycle change.
active::ContactLifecycleWorkflowViewModel lifecycle_workflow_model(ConfirmationModel confirmation,
                                                                   bool failed) {
    if (failed) {
        return {active::ContactLifecycleWorkflowViewModel::Failure{
            active::ContactLifecycleFailureViewModel{
                std::move(confirmation), "id", active::ContactLifecycleChange::MakeInactive, {}}}};
    }
    return {active::ContactLifecycleWorkflowViewModel::Confirmation{
        active::ContactLifecycleConfirmationViewModel{
            std::move(confirmation), active::ContactLifecycleChange::MakeInactive, {}, {}}}};
}

active::ContactDeleteWorkflowViewModel contact_delete_workflow_model(
    ConfirmationModel confirmation) {
    return {active::ContactDeleteWorkflowViewModel::Confirmation{
        active::ContactDeleteConfirmationViewModel{std::move(confirmation), {}, {}}}};
}

// Finds a button by identifier among those on screen. The identifiers are shared by the cases and
// the workflows, so a plain lookup by name could return one on a hidden page. Qt reports a widget
// visible only when its ancestors are shown too, so the view has to be shown before this is
// called; null means that no such button is offered.
QPushButton* visible_button(const QWidget& view, const char* identifier) {
    for (auto* button : view.findChildren<QPushButton*>(identifier)) {
        if (button->isVisible()) {
            return button;
        }
    }
    return nullptr;
}

class ConfirmationWorkflowViewTest : public ::testing::Test {
  protected:
    // The comma expression creates the application while the first member is initialised. Members
    // are initialised in declaration order, so it exists before the updater and before a test body
    // makes its widgets; the bool itself is not read.
    bool application = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    // The lambda writes to `sent` through the fixture, so `sent` is declared first and outlives
    // the updater. Views in the tests are given this updater, and what they send ends up in the
    // vector in order.
    CoreUpdater front{[this](const app::Event& event) { sent.push_back(event); }};
};

TEST_F(ConfirmationWorkflowViewTest, TheDeletionHasItsRootAndTheEndNone) {
    ActiveWorkspaceWorkflowView host(front);
    host.apply({WorkflowModel::ActionDelete{
        delete_workflow_model(end_review("Delete Task", "Delete Task"))}});
    host.show();
    auto* root = host.findChild<QWidget*>("action.delete.workflow");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->accessibleName(), "action.delete.workflow");
    EXPECT_EQ(host.title(), "Delete Task");

    host.apply({WorkflowModel::ActionEnd{
        end_workflow_model(end_review("End recurring action?", "End"), false)}});
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(host.title(), "End recurring action?");
    // The name is read from the page the host shows now. A lookup by name across the host could
    // also find a page that is no longer shown.
    EXPECT_EQ(qobject_cast<QWidget*>(host.currentWidget())->objectName(), "");
}

TEST_F(ConfirmationWorkflowViewTest, TheLifecycleChangeHasItsRootAndTheContactDeletionNone) {
    ActiveWorkspaceWorkflowView host(front);
    // Kept in a variable because the same model is both shown and asked for its close event, so
    // the two checks speak of one state.
    const WorkflowModel reviewing{WorkflowModel::ContactLifecycle{
        lifecycle_workflow_model(end_review("Make contact inactive?", "Make inactive"), false)}};
    host.apply(reviewing);
    host.show();
    auto* root = host.findChild<QWidget*>("contact.lifecycle.workflow");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->accessibleName(), "contact.lifecycle.workflow");
    EXPECT_EQ(host.title(), "Make contact inactive?");
    auto* confirm = visible_button(*root, "workspace.confirmation.confirm.button");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), "Make inactive");
    ASSERT_NE(visible_button(*root, "workspace.confirmation.cancel.button"), nullptr);
    // Closing without pressing a button counts as declining: the event is the review's cancel, not
    // its confirm.
    EXPECT_EQ(workspace_workflow_close_event(reviewing), shell_root_event(dismissing_event));

    const WorkflowModel refused{WorkflowModel::ContactLifecycle{
        lifecycle_workflow_model(end_notice("Make contact inactive?"), true)}};
    host.apply(refused);
    // The search starts from the root found before the failure was applied, so the notice has to
    // appear inside the same lifecycle view and not in a new one beside it.
    EXPECT_EQ(visible_button(*root, "workspace.confirmation.confirm.button"), nullptr);
    auto* dismiss = visible_button(*root, "workspace.confirmation.cancel.button");
    ASSERT_NE(dismiss, nullptr);
    EXPECT_EQ(dismiss->text(), "Done");
    EXPECT_EQ(workspace_workflow_close_event(refused), shell_root_event(dismissing_event));

    // A QPointer turns null when its widget is destroyed. The host may therefore delete the
    // lifecycle view or merely hide it when the workflow changes, and the check below accepts
    // either.
    const QPointer<QWidget> lifecycle(root);
    host.apply({WorkflowModel::ContactDelete{
        contact_delete_workflow_model(end_review("Delete contact?", "Delete"))}});
    EXPECT_TRUE(lifecycle.isNull() || !lifecycle->isVisible());
    EXPECT_EQ(host.title(), "Delete contact?");
    EXPECT_EQ(qobject_cast<QWidget*>(host.currentWidget())->objectName(), "");
    ASSERT_NE(visible_button(host, "workspace.confirmation.confirm.button"), nullptr);
}

TEST_F(ConfirmationWorkflowViewTest, TheSheetGrowsWithItsReviewSoWrappedTextsShowWhole) {
    QWidget window;
    window.resize(1200, 800);
    window.show();
    // The sheet is a local object that also has a parent, so it must be declared after the window.
    // It is then destroyed first and leaves the parent's child list; in the other order the window
    // would try to delete an object on the stack.
    workspace::WorkspaceWorkflowSheet sheet(front, &window);
    const WorkflowModel brief{WorkflowModel::ContactLifecycle{
        lifecycle_workflow_model(end_review("Make contact inactive?", "Make inactive"), false)}};
    sheet.apply(&brief);
    // Lets the sheet settle at the height of the short review, so that what follows tests growth
    // and not just the first sizing.
    run_for(50ms);
    // The review the core sends next says more than the first, in lines that wrap.
    auto model = end_review("Make contact inactive?", "Make inactive");
    // A reference into `model`, so the longer texts are written in place. It must not be used once
    // `model` is moved into the next workflow.
    auto& review = *orvella::get<ConfirmationModel::Review>(model.value).review;
    review.message =
        "All open tasks and draft journals are deleted, recurring work is stopped, and completed "
        "history is preserved.";
    // The same counts are given twice only to make the text long enough to wrap; no check reads
    // the numbers.
    review.impact_summary =
        "Actions to delete: 1; actions to end: 0. To remove: occurrences: 1; tasks: 1; entries: "
        "1. Completed entries to keep: 1. Actions to delete: 1; actions to end: 0. To remove: "
        "occurrences: 1; tasks: 1; entries: 1. Completed entries to keep: 1.";
    const WorkflowModel longer{
        WorkflowModel::ContactLifecycle{lifecycle_workflow_model(std::move(model), false)}};
    sheet.apply(&longer);
    auto* confirm = visible_button(sheet, "workspace.confirmation.confirm.button");
    ASSERT_NE(confirm, nullptr);
    auto* scroll = confirm->parentWidget();
    // Climbs from the button to the nearest enclosing scroll area, so no identifier is needed for
    // it. Running out of parents means the button does not sit in one, and the assertion below
    // stops the test.
    while (scroll != nullptr && qobject_cast<QScrollArea*>(scroll) == nullptr) {
        scroll = scroll->parentWidget();
    }
    ASSERT_NE(scroll, nullptr);
    auto* area = static_cast<QScrollArea*>(scroll);
    // The sheet follows on the loop's next turns, however busy the machine.
    EXPECT_TRUE(run_until(
        [area, confirm] {
            // The button's rectangle is moved into viewport coordinates and must fit whole: a
            // button 30 high placed at 590 in a viewport 600 high would reach 620 and fail. The
            // hidden scroll bar is asked for as well, because a visible button alone would not
            // show that the entire page fits.
            const QRect shown(confirm->mapTo(area->viewport(), QPoint(0, 0)), confirm->size());
            return area->viewport()->rect().contains(shown) &&
                   !area->verticalScrollBar()->isVisible();
        },
        2s))
        << "the sheet is " << sheet.height() << " high for a page of " << area->widget()->height();
    account::testing::save_screenshot(sheet, "contact-lifecycle-light");
    // Child widgets inherit the sheet's palette, so setting it here recolours the page too.
    // Pending events are then processed before the second picture is taken.
    sheet.setPalette(account::testing::dark_palette());
    sheet.setAutoFillBackground(true);
    QCoreApplication::processEvents();
    account::testing::save_screenshot(sheet, "contact-lifecycle-dark");
}

TEST_F(ConfirmationWorkflowViewTest, AFailureReplacesTheReviewWithItsOwnNotice) {
    ConfirmationWorkflowView view(front);
    view.apply(end_workflow_model(end_review("End recurring action?", "End"), false));
    view.show();
    auto* confirm = visible_button(view, "workspace.confirmation.confirm.button");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), "End");
    ASSERT_NE(visible_button(view, "workspace.confirmation.cancel.button"), nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
    // The comparison below is with the whole vector, so giving the loop time first lets a second
    // event sent on a later turn make it fail.
    run_for(20ms);
    EXPECT_EQ(sent, std::vector<app::Event>{shell_root_event(confirming_event)});
    auto* reviewing = view.currentWidget();

    view.apply(end_workflow_model(end_notice("End recurring action?"), true));
    // Compares addresses only; the earlier page is not dereferenced after the new model is
    // applied.
    EXPECT_NE(view.currentWidget(), reviewing);
    EXPECT_EQ(visible_button(view, "workspace.confirmation.confirm.button"), nullptr);
    auto* dismiss = visible_button(view, "workspace.confirmation.cancel.button");
    ASSERT_NE(dismiss, nullptr);
    EXPECT_EQ(dismiss->text(), "Done");
    // The close event is worked out from the model alone, without the view, so an equal model is
    // built again here.
    EXPECT_EQ(workspace_workflow_close_event({WorkflowModel::ActionEnd{
                  end_workflow_model(end_notice("End recurring action?"), true)}}),
              shell_root_event(dismissing_event));
}

}  // namespace
}  // namespace orvella::kit::workflows
