// The form that plans a new action or edits one in the active workspace: why the core refused the
// last save, in red beside a warning mark, above the action's form (recipient, kind, name, date,
// owner, repetition with its custom editor), then Cancel and Save. The form's edits go out through
// the route the host gives for the open case (adding or editing). Return in the name saves while
// the core allows saving; so does Save.
#pragma once

#include <QWidget>
#include <functional>

#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_workflow_view_model.hpp"
#include "app/core/workspace_activity/workflows/action/action_form_event.hpp"
#include "app/desktop/OrvellaKit/Components/action_form_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/workflow_form_frame.hpp"

namespace orvella::kit::workflows {

using ActionWorkflowModel =
    view::authenticated::active::ready::workspace_activity::active::ActionWorkflowViewModel;

class ActionWorkflowView final : public QWidget {
  public:
    using Route = std::function<app::Event(workspace_activity::workflows::action::ActionFormEvent)>;

    ActionWorkflowView(CoreUpdater& updater, Route event, QWidget* parent = nullptr);
    void apply(const ActionWorkflowModel& model);
    const QString& title() const { return title_; }

  private:
    QString title_;
    ActionFormView* form_;
    WorkflowFormFrame* frame_;
};

}  // namespace orvella::kit::workflows
