// The goal step: the goal cards on their shelf under the heading, and the back and continue
// buttons. Which goal is selected is the core's: the shelf first rests on the selected card and
// afterwards scrolls only when the user moves it.
#pragma once

#include "app/desktop/OrvellaKit/Components/keyed_list.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/goal_page_view.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/goal_shelf.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/onboarding_stage_view.hpp"

namespace orvella::kit::onboarding {

class GoalScreenView final : public OnboardingStageView {
  public:
    explicit GoalScreenView(CoreUpdater& updater, QWidget* parent = nullptr);
    void apply(const goal_models::GoalScreenViewModel& model);
    GoalShelf& shelf() { return *shelf_; }

  private:
    CoreUpdater& updater_;
    GoalShelf* shelf_;
    KeyedList<std::string, GoalPageView> pages_;
    CommandButton* back_;
    CommandButton* continue_;
    bool placed_ = false;
};

}  // namespace orvella::kit::onboarding
