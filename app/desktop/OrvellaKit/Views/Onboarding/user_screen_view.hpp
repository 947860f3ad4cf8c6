// The user step: the user's context in one tall field that has the keyboard focus from the
// start, and the continue button. The names the view model also carries were asked at sign-up and
// are not drawn here.
#pragma once

#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/user/user_screen_view_model.hpp"
#include "app/desktop/OrvellaKit/Components/text_input_editor.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/onboarding_stage_view.hpp"

namespace orvella::kit::onboarding {

namespace user_models = view::authenticated::active::ready::workspace_activity::onboard::user;

class UserScreenView final : public OnboardingStageView {
  public:
    explicit UserScreenView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const user_models::UserScreenViewModel& model);
    TextInputEditor& context() { return *context_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TextInputEditor* context_;
    CommandButton* continue_;
    bool focused_ = false;
};

}  // namespace orvella::kit::onboarding
