/*
 * Picks the screen class for the step the model holds and fills it, keeping the present screen
 * when it is already of that class and swapping it otherwise. No step value is stored: the type of
 * screen_ tells which step is shown.
 */
#include "app/desktop/OrvellaKit/Views/Onboarding/onboarding_step_view.hpp"

#include "app/desktop/OrvellaKit/Views/Onboarding/goal_screen_view.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/people_screen_view.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/review_screen_view.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/user_screen_view.hpp"

namespace orvella::kit::onboarding {

namespace {

using Step =
    view::authenticated::active::ready::workspace_activity::onboard::OnboardingStepViewModel;

// The step's screen: `current` when it is of the step's kind, else a new one.
template <class Screen, class Model>
Screen* screen_for(QWidget* current, CoreUpdater& updater, const Model& model) {
    // A null current, as before the first step, also casts to null and gets a new screen.
    auto* screen = dynamic_cast<Screen*>(current);
    if (screen == nullptr) {
        screen = new Screen(updater);
    }
    // Applied before the screen is placed, so a new one is filled by the time it shows.
    screen->apply(model);
    return screen;
}

}  // namespace

OnboardingStepView::OnboardingStepView(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent), updater_(updater), layout_(new QVBoxLayout(this)) {
    setObjectName(onboarding_step_identifier);
    layout_->setContentsMargins(0, 0, 0, 0);
}

void OnboardingStepView::apply(const Step& model) {
    QWidget* current = screen_;
    QWidget* next = nullptr;
    if (const auto* user = orvella::get_if<Step::User>(&model.value)) {
        next = screen_for<UserScreenView>(current, updater_, *user->screen);
    } else if (const auto* goal = orvella::get_if<Step::Goal>(&model.value)) {
        next = screen_for<GoalScreenView>(current, updater_, *goal->screen);
    } else if (const auto* people = orvella::get_if<Step::People>(&model.value)) {
        next = screen_for<PeopleScreenView>(current, updater_, *people->screen);
    } else {
        // Review is what remains after the three tests, and its pointer is dereferenced unchecked;
        // another kind of step would need its own branch before this one.
        next = screen_for<ReviewScreenView>(current, updater_,
                                            *orvella::get_if<Step::Review>(&model.value)->screen);
    }
    // The same pointer means the screen was reused and is in the layout already.
    if (next == screen_) {
        return;
    }
    if (screen_ != nullptr) {
        // Out of the tree at once, deleted once whatever is under way with it has returned.
        layout_->removeWidget(screen_);
        screen_->hide();
        screen_->setParent(nullptr);
        screen_->deleteLater();
    }
    screen_ = next;
    layout_->addWidget(screen_);
    screen_->show();
}

}  // namespace orvella::kit::onboarding
