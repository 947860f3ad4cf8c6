// The content of the workspace's workflow sheet: the one view of the open workflow's case, kept
// while the case stays (so typing and focus survive new view models) and dropped once another
// case shows, so the sheet takes that view's size alone.
// Also the events every workflow of the active workspace goes out with, and the event that closes a
// workflow the user dismisses.
#pragma once

#include <QStackedWidget>
#include <optional>

#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_removal.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_delete.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle_workflow.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/view/components/confirmation/confirmation.hpp"
#include "app/core/workspace_activity/workflows/router/workflow_event.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/action_workflow_view.hpp"

namespace orvella::kit::workflows {

class ActionWorkflowView;
class ConfirmationWorkflowView;
class ContactWorkflowView;
class EditCompletedEntryWorkflowView;
class GroupWorkflowView;
class RecordInteractionWorkflowView;
class UserWorkflowView;
}  // namespace orvella::kit::workflows

namespace orvella::kit::workflows {

using WorkflowModel =
    view::authenticated::active::ready::workspace_activity::WorkspaceActivityWorkflowViewModel;
using ContactDeleteModel =
    view::authenticated::active::ready::workspace_activity::active::ContactDeleteWorkflowViewModel;

// The root event that carries a workflow event of the active workspace.
app::Event active_workspace_event(
    workspace_activity::workflows::ActiveWorkspaceWorkflowEvent event);
// The root event of a contact workflow event in the active workspace.
app::Event active_contact_event(workspace_activity::workflows::contact::ContactWorkflowEvent event);

// What dismissing a confirmation sends: the review's cancel or the notice's dismiss event; none
// while the change is under way.
std::optional<app::Event> confirmation_close_event(
    const view::components::confirmation::ConfirmationViewModel& confirmation);

// What dismissing the workflow's sheet sends: a form's cancel command's event, a confirmation's
// close event; none for a workflow without one.
std::optional<app::Event> workspace_workflow_close_event(const WorkflowModel& workflow);

class ActiveWorkspaceWorkflowView final : public QStackedWidget {
  public:
    explicit ActiveWorkspaceWorkflowView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const WorkflowModel& workflow);
    // No workflow is open: every view goes, so the next one starts afresh, untouched.
    void clear();
    // The open workflow's title; empty for a workflow without one.
    QString title() const;

  private:
    // Shows the page and drops the views of the other cases.
    void show_page(QWidget* page);
    QWidget* show_action(ActionWorkflowView*& view, const ActionWorkflowModel& model, bool editing);
    // The view of a form workflow that needs nothing but the updater, made on its first showing.
    template <class View, class Model>
    QWidget* shown(View*& view, const Model& model);
    // Removes the view unless it is the one shown.
    template <class View>
    void drop_unless_shown(View*& view);
    template <class Workflow>
    QWidget* show_confirmation(ConfirmationWorkflowView*& view, const Workflow& workflow,
                               const QString& root_identifier = {});

    CoreUpdater& updater_;
    QWidget* empty_;
    ContactWorkflowView* contact_ = nullptr;
    UserWorkflowView* user_ = nullptr;
    GroupWorkflowView* group_ = nullptr;
    // Adding and editing an action send their form's edits on routes of their own.
    ActionWorkflowView* action_ = nullptr;
    ActionWorkflowView* edit_action_ = nullptr;
    // The confirmations, one view per kind of change.
    ConfirmationWorkflowView* contact_delete_ = nullptr;
    ConfirmationWorkflowView* contact_lifecycle_ = nullptr;
    ConfirmationWorkflowView* action_delete_ = nullptr;
    ConfirmationWorkflowView* action_end_ = nullptr;
    RecordInteractionWorkflowView* record_interaction_ = nullptr;
    EditCompletedEntryWorkflowView* edit_completed_entry_ = nullptr;
};

}  // namespace orvella::kit::workflows
