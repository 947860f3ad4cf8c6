// The current onboarding step: the one screen of that step, replaced at once by a new one when
// the core moves to another step, so a step shown again starts afresh.
#pragma once

#include <QVBoxLayout>
#include <QWidget>

#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

namespace orvella::kit::onboarding {

inline const QString onboarding_step_identifier = QStringLiteral("onboarding.step");

class OnboardingStepView final : public QWidget {
  public:
    explicit OnboardingStepView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const view::authenticated::active::ready::workspace_activity::onboard::
                   OnboardingStepViewModel& model);
    // The screen shown now; null before the first step.
    QWidget* screen() const { return screen_; }

  private:
    CoreUpdater& updater_;
    QVBoxLayout* layout_;
    QWidget* screen_ = nullptr;
};

}  // namespace orvella::kit::onboarding
