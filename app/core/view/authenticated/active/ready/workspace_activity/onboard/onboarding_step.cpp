/*
 * Turns the current onboarding step into the matching alternative of the step view model. The
 * visit picks a branch by the step's type, and each branch hands the step to its own screen's
 * builder. The people step gets one more pass, because refused pictures are held by the onboarding
 * activity and not by the step, so they are written onto the finished rows afterwards.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/onboarding_step.hpp"

#include <type_traits>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/goal/goal_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/not_saved.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/people/people_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/review/review_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/user/user_screen_view_model.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_activity.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard {

namespace {

// Each contact whose picture the disk refused says so on its row, where it was chosen.
people::PeopleScreenViewModel with_refused_pictures(
    people::PeopleScreenViewModel screen,
    const std::vector<::orvella::workspace_activity::onboard::RefusedPicture>& refused,
    localization::Locale locale) {
    using Target = ::orvella::workspace_activity::avatar::AvatarTarget;
    // Works on the finished screen: each refusal is matched to a row by contact id. If two entries
    // name the same contact, the later one overwrites the earlier, and an entry whose contact has
    // no row leaves the screen unchanged.
    for (const auto& picture : refused) {
        const auto* contact = orvella::get_if<Target::Contact>(
            &::orvella::workspace_activity::onboard::picture_owner(picture.edit).value);
        // A picture can belong to something other than a contact; such an owner has no row here.
        if (contact == nullptr) {
            continue;
        }
        // Rows keep their id as text, so the contact's id is converted once by the same to_string
        // that filled the rows and then compared as a string.
        const auto id = documents::id::to_string(documents::id::ContactId::from(contact->id));
        for (auto& group : screen.groups) {
            for (auto& row : group.contacts) {
                if (row.id == id) {
                    row.picture_refusal = not_saved(picture.reason, locale);
                }
            }
        }
    }
    return screen;
}

}  // namespace

OnboardingStepViewModel onboarding_step_view_model(
    const ::orvella::workspace_activity::onboard::OnboardingWorkspaceActivity& onboarding,
    const domain::workspace::WorkspaceReader& reader, temporal::date::Date today,
    localization::Locale locale) {
    namespace model_onboard = ::orvella::workspace_activity::onboard;
    // The lambda names its return type so that the branches, which build different alternatives,
    // agree on one result type as visit requires.
    return orvella::visit(
        [&](const auto& step) -> OnboardingStepViewModel {
            using Step = std::decay_t<decltype(step)>;
            // The branches are resolved at compile time, so each one may use members that only its
            // own step type has. The last else takes whatever type is left, so a newly added step
            // needs its own branch before it or it would be handed to the review builder.
            if constexpr (std::is_same_v<Step, model_onboard::user::UserScreen>) {
                return {OnboardingStepViewModel::User{user::UserScreenViewModel::make(
                    locale, step.first_name.content(), step.last_name.content(),
                    step.context.content(), step.can_submit(), not_saved(step.refusal, locale))}};
            } else if constexpr (std::is_same_v<Step, model_onboard::goal_screen::GoalScreen>) {
                return {OnboardingStepViewModel::Goal{
                    goal::GoalScreenViewModel::make(step, reader, locale)}};
            } else if constexpr (std::is_same_v<Step, model_onboard::people::PeopleScreen>) {
                return {OnboardingStepViewModel::People{with_refused_pictures(
                    people::people_screen_view_model_from_reader(step, reader, today, locale),
                    onboarding.refused_pictures(), locale)}};
            } else {
                return {OnboardingStepViewModel::Review{
                    review::review_screen_view_model_from_reader(step, reader, today, locale)}};
            }
        },
        onboarding.step());
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard
