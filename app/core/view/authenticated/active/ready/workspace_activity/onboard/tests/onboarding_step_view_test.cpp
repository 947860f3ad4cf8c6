// The onboarding step the opened workspace shows: the current step's screen, also before the
// workspace has any contact.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/goal/goal_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/onboarding_step.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/people/people_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/review/review_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/tests/onboarding_workspace.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/user/user_screen_view_model.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_activity.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard {
namespace {

namespace model_onboard = ::orvella::workspace_activity::onboard;
using forms::forms::text::content::ContentSource;
using localization::Locale;
using model_onboard::OnboardingWorkspaceActivity;

// Passed as today in each call, so the expected screens do not depend on the clock. The unchecked
// parse relies on the literal being a valid date.
const auto kStepDay = temporal::date::Date::from_str_unchecked("2026-03-02");

TEST(OnboardingStepView, EachStepShowsItsOwnScreenWithoutContacts) {
    const auto document = testing::new_workspace();
    const domain::workspace::WorkspaceReader reader(document);
    // The index is the position of the step's case in the view model's variant, and the heading
    // shows that the matching screen was filled in.
    struct Case {
        std::string name;
        OnboardingWorkspaceActivity::Step step;
        std::size_t index;
        std::string heading;
    };
    // Filled by push_back, which moves each case in. A braced initializer list would copy the
    // cases and so demand a copyable step.
    std::vector<Case> cases;
    cases.push_back({"User", model_onboard::user::UserScreen::from_workspace(reader), 0,
                     "Let's start with you"});
    cases.push_back(
        {"Goal", model_onboard::goal_screen::GoalScreen{}, 1, "What are you working toward?"});
    cases.push_back({"People", model_onboard::people::PeopleScreen{}, 2, "People"});
    cases.push_back({"Review", model_onboard::review::ReviewScreen::from_workspace(Locale::English),
                     3, "Review your plan"});
    // The reference is not const because the step is moved into the activity below. After that
    // only the index and the heading of the case may be read.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OnboardingWorkspaceActivity activity(std::move(c.step));
        const auto step = onboarding_step_view_model(activity, reader, kStepDay, Locale::English);
        ASSERT_EQ(step.value.index(), c.index);
        // The generic lambda works for each alternative because they all hold their view model
        // behind a pointer named screen, and each of those has a heading.
        const std::string heading =
            orvella::visit([](const auto& screen) { return screen.screen->heading; }, step.value);
        EXPECT_EQ(heading, c.heading);
    }
}

TEST(OnboardingStepView, TheUserStepCopiesItsFieldsAndItsSubmitRule) {
    // The expected text is made from this same error further down, so the random contact id inside
    // it does no harm.
    const domain::error::Error refused{
        domain::error::Error::ContactNotFound{documents::id::ContactId::generate()}};
    // The refusal defaults to absent, so only the last row has to name one.
    struct Case {
        std::string first;
        std::string last;
        std::string context;
        bool can_submit;
        std::optional<domain::error::Error> refusal = std::nullopt;
    };
    // Each of the three fields is blank in one row, and a last name of one space counts as blank.
    // The last row repeats the first with a refusal and still expects Continue to be enabled, so
    // the user can try again.
    const std::vector<Case> cases{
        {"Ada", "Lovelace", "Engines", true},
        {"Ada", " ", "Engines", false},
        {"Ada", "Lovelace", "", false},
        {"", "Lovelace", "Engines", false},
        // The texts were submitted and the rules refused to store them: the reason stands above
        // Continue, the texts stay.
        {"Ada", "Lovelace", "Engines", true, refused},
    };
    const auto document = testing::new_workspace();
    const domain::workspace::WorkspaceReader reader(document);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + "|" + c.last + "|" + c.context);
        model_onboard::user::UserScreen state;
        // The last name below is marked System and the other two User, so both content sources
        // pass through the mapping.
        state.first_name.set_content({c.first, ContentSource::User});
        state.last_name.set_content({c.last, ContentSource::System});
        state.context.set_content({c.context, ContentSource::User});
        // Set directly on the state, without submitting anything, so the test covers only how a
        // refusal is shown.
        state.refusal = c.refusal;
        // The state is passed as an lvalue and not moved, because the checks below still read its
        // contents.
        const OnboardingWorkspaceActivity activity(state);
        const auto step = onboarding_step_view_model(activity, reader, kStepDay, Locale::English);
        // get_if gives null for any other step, and the assertion after it stops the test before
        // the pointer is used.
        const auto* user = orvella::get_if<OnboardingStepViewModel::User>(&step.value);
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->screen->first_name.content, state.first_name.content());
        EXPECT_EQ(user->screen->last_name.content, state.last_name.content());
        EXPECT_EQ(user->screen->context.content, state.context.content());
        EXPECT_EQ(user->screen->continue_command.enabled, c.can_submit);
        // Both branches become an optional string. Without a refusal the failure must be absent,
        // not an empty text.
        EXPECT_EQ(user->screen->failure,
                  c.refusal ? std::optional("Not saved. " + domain::error::to_string(*c.refusal))
                            : std::nullopt);
    }
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard
