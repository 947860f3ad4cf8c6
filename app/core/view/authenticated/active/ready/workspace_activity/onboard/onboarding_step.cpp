#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/onboarding_step.hpp"

#include <type_traits>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/goal/goal_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/not_saved.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/people/people_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/review/review_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/user/user_screen_view_model.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_activity.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard {

OnboardingStepViewModel onboarding_step_view_model(
    const ::orvella::workspace_activity::onboard::OnboardingWorkspaceActivity& onboarding,
    const domain::workspace::WorkspaceReader& reader, temporal::date::Date today,
    localization::Locale locale) {
    namespace model_onboard = ::orvella::workspace_activity::onboard;
    return orvella::visit(
        [&](const auto& step) -> OnboardingStepViewModel {
            using Step = std::decay_t<decltype(step)>;
            if constexpr (std::is_same_v<Step, model_onboard::user::UserScreen>) {
                return {OnboardingStepViewModel::User{user::UserScreenViewModel::make(
                    locale, step.first_name.content(), step.last_name.content(),
                    step.context.content(), step.can_submit(), not_saved(step.refusal, locale))}};
            } else if constexpr (std::is_same_v<Step, model_onboard::goal_screen::GoalScreen>) {
                return {OnboardingStepViewModel::Goal{
                    goal::GoalScreenViewModel::make(step, reader, locale)}};
            } else if constexpr (std::is_same_v<Step, model_onboard::people::PeopleScreen>) {
                return {OnboardingStepViewModel::People{
                    people::people_screen_view_model_from_reader(step, reader, today, locale)}};
            } else {
                return {OnboardingStepViewModel::Review{
                    review::review_screen_view_model_from_reader(step, reader, today, locale)}};
            }
        },
        onboarding.step());
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard
