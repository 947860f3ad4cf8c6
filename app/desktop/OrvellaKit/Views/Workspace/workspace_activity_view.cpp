/*
 * Switches a stacked widget between two pages according to the alternative the activity model
 * holds. apply() creates the page on first use, gives it the new model and only then raises it, so
 * a page has its content before it becomes current. The page left behind is not deleted and is
 * reused when its alternative returns.
 */
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_activity_view.hpp"

#include "app/desktop/OrvellaKit/Views/Onboarding/onboarding_step_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/active_workspace_view.hpp"

namespace orvella::kit::workspace {

WorkspaceActivityView::WorkspaceActivityView(CoreUpdater& updater, QWidget* parent)
    : QStackedWidget(parent), updater_(updater) {}

void WorkspaceActivityView::apply(const WorkspaceActivityModel& model) {
    QWidget* shown = nullptr;
    if (const auto* active = orvella::get_if<WorkspaceActivityModel::Active>(&model.value)) {
        if (active_ == nullptr) {
            active_ = new ActiveWorkspaceView(updater_, std::nullopt);
            addWidget(active_);
        }
        active_->apply(*active->workspace);
        shown = active_;
    } else {
        if (onboarding_ == nullptr) {
            onboarding_ = new onboarding::OnboardingStepView(updater_);
            addWidget(onboarding_);
        }
        // Whatever is not Active is taken to be Onboarding, so a third alternative in the model
        // would need its own branch before this dereference.
        onboarding_->apply(orvella::get_if<WorkspaceActivityModel::Onboarding>(&model.value)->step);
        shown = onboarding_;
    }
    if (currentWidget() != shown) {
        setCurrentWidget(shown);
    }
}

}  // namespace orvella::kit::workspace
