// The sheet over the workspace that shows an open workflow of the workspace activity. Its view
// model carries no fields yet (each workflow's form and its cancel command arrive with the
// workflows' view models), so the sheet stays empty and, having no close event to
// send, ignores the platform's ways of dismissing it: only the core closes it.
#pragma once

#include <QDialog>

#include "app/desktop/OrvellaKit/Views/Workspace/workspace_models.hpp"

namespace orvella::kit::workspace {

class WorkspaceWorkflowSheet final : public QDialog {
  public:
    explicit WorkspaceWorkflowSheet(QWidget* parent);
    // Shows the workflow, or closes the sheet when there is none.
    void apply(const ready_models::workspace_activity::WorkspaceActivityWorkflowViewModel* model);
    void reject() override {}
};

}  // namespace orvella::kit::workspace
