// A workspace whose onboarding is not finished: the user, goal, people and review steps in that
// order, each committing what the user decided through the workspace store before the next step.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/workspace_activity/avatar.hpp"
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

// A picture chosen on a step whose files the disk refused, and why: set again from its bytes once
// the disk takes writes.
struct RefusedPicture {
    avatar::AvatarEvent edit;
    effects::storage::StorageFailureKind reason;
};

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

    // Leaving now would lose what the user typed or chose (a refused picture included).
    bool has_unsaved_edits(const documents::workspace::WorkspaceDocument& stored_user) const;

    const Step& step() const { return step_; }
    // A save stored the steps: the review step no longer says the finish was not saved.
    void settle_unsaved_finish();

    // Kept across the steps, told where the picture's owner is listed; a later picture of the
    // same owner replaces it.
    void keep_refused_picture(RefusedPicture picture);
    const std::vector<RefusedPicture>& refused_pictures() const { return refused_pictures_; }
    std::vector<RefusedPicture> take_refused_pictures() {
        return std::exchange(refused_pictures_, {});
    }

  private:
    Step step_;
    std::vector<RefusedPicture> refused_pictures_;
};

// Whose picture the edit changes.
const avatar::AvatarTarget& picture_owner(const avatar::AvatarEvent& edit);

// "user step (…)", "goal step (goal)", "people step (people)", "review step (review)".
std::string to_string(const OnboardingWorkspaceActivity& activity);

}  // namespace orvella::workspace_activity::onboard
