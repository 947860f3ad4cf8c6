// A workspace whose onboarding is not finished: the user, goal, people and review steps in that
// order, each committing what the user decided through the workspace store before the next step.
#pragma once

#include <optional>
#include <string>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/workspace_activity/onboard/activity/goal_screen.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_event.hpp"
#include "app/core/workspace_activity/onboard/activity/people_screen.hpp"
#include "app/core/workspace_activity/onboard/activity/user_screen.hpp"
#include "app/core/workspace_activity/onboard/review_screen.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"

namespace orvella::workspace_activity::onboard {

// "user step (…)", "goal step (…)", "people step (…)", "review step (…)".
std::string to_string(const OnboardingEvent& event);

runtime::Command<OnboardingEvent> map_user_command(runtime::Command<user::UserScreenEvent> command);
runtime::Command<OnboardingEvent> map_goal_command(
    runtime::Command<goal_screen::GoalScreenEvent> command);
runtime::Command<OnboardingEvent> map_people_command(
    runtime::Command<people::PeopleScreenEvent> command);
runtime::Command<OnboardingEvent> map_review_command(
    runtime::Command<review::ReviewScreenEvent> command);

class OnboardingWorkspaceActivity {
  public:
    using Step = Variant<user::UserScreen, goal_screen::GoalScreen, people::PeopleScreen,
                         review::ReviewScreen>;

    explicit OnboardingWorkspaceActivity(Step step) : step_(std::move(step)) {}

    // The user step over the stored profile.
    static OnboardingWorkspaceActivity from_workspace(
        const domain::workspace::WorkspaceReader& reader);

    // `refusing_disk`: why the last local save was refused, while none has succeeded since; a
    // finish is then refused with it, as the refused save would take it back with every step.
    runtime::Command<OnboardingEvent> update(
        OnboardingEvent event, WorkspaceStore& store, temporal::date::Date today,
        localization::Locale locale,
        std::optional<effects::storage::StorageFailureKind> refusing_disk = std::nullopt);

    // Leaving now would lose what the user typed or chose.
    bool has_unsaved_edits(const documents::workspace::WorkspaceDocument& stored_user) const;

    const Step& step() const { return step_; }
    // A save stored the steps: the review step no longer says the finish was not saved.
    void settle_unsaved_finish();

  private:
    Step step_;
};

// "user step (…)", "goal step (goal)", "people step (people)", "review step (review)".
std::string to_string(const OnboardingWorkspaceActivity& activity);

}  // namespace orvella::workspace_activity::onboard
