// What the opened workspace is doing: the onboarding step, or the active workspace's own screen
// (outside any navigation stack, so it is the active destination). Each page is made the first
// time it is shown.
#pragma once

#include <QStackedWidget>

#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_models.hpp"

namespace orvella::kit::onboarding {
class OnboardingStepView;
}  // namespace orvella::kit::onboarding

namespace orvella::kit::workspace {

class ActiveWorkspaceView;

class WorkspaceActivityView final : public QStackedWidget {
  public:
    explicit WorkspaceActivityView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const WorkspaceActivityModel& model);

  private:
    CoreUpdater& updater_;
    onboarding::OnboardingStepView* onboarding_ = nullptr;
    ActiveWorkspaceView* active_ = nullptr;
};

}  // namespace orvella::kit::workspace
