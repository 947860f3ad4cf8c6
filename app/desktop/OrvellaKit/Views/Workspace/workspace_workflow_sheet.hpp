// The sheet over the workspace that shows the open workflow of the workspace activity: the
// workflow's own view, titled with its title, shown exactly while the core keeps the workflow
// open. Dismissing it (Escape, the window's close button) sends the workflow's close event (its
// cancel command's) and leaves closing to the core; a workflow without one cannot be dismissed.
// A workflow the core opened again because a refused save took its change back says why above it.
#pragma once

#include <optional>
#include <string>

class QLabel;

#include "app/desktop/OrvellaKit/Components/sheet.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_models.hpp"

namespace orvella::kit::workflows {
class ActiveWorkspaceWorkflowView;
}  // namespace orvella::kit::workflows

namespace orvella::kit::workspace {

class WorkspaceWorkflowSheet final : public Sheet {
  public:
    WorkspaceWorkflowSheet(CoreUpdater& updater, QWidget* parent);
    // Shows the workflow, or closes the sheet when there is none.
    void apply(const ready_models::workspace_activity::WorkspaceActivityWorkflowViewModel* model,
               const std::optional<std::string>& save_refusal = std::nullopt);
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    CoreUpdater& updater_;
    QLabel* save_refusal_;
    workflows::ActiveWorkspaceWorkflowView* content_;
    std::optional<app::Event> close_event_;
};

}  // namespace orvella::kit::workspace
