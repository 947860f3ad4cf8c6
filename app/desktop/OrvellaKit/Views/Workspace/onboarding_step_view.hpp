// The current onboarding step. Its view model carries no fields yet (the steps' forms arrive with
// the onboarding screens' view models), so the page only marks where the step stands.
#pragma once

#include <QWidget>

namespace orvella::kit::workspace {

inline const QString onboarding_step_identifier = QStringLiteral("onboarding.step");

class OnboardingStepView final : public QWidget {
  public:
    explicit OnboardingStepView(QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(onboarding_step_identifier);
    }
};

}  // namespace orvella::kit::workspace
