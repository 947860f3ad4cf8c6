#include "app/desktop/OrvellaKit/Views/Workspace/workspace_workflow_sheet.hpp"

#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit::workspace {

WorkspaceWorkflowSheet::WorkspaceWorkflowSheet(QWidget* parent)
    : QDialog(parent, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("workspace.activity.workflow.sheet"));
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(style::form_sheet_width);
}

void WorkspaceWorkflowSheet::apply(
    const ready_models::workspace_activity::WorkspaceActivityWorkflowViewModel* model) {
    if (model == nullptr) {
        if (isVisible()) {
            done(QDialog::Accepted);
        }
    } else if (!isVisible()) {
        open();
    }
}

}  // namespace orvella::kit::workspace
