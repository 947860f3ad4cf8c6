// The details of the occurrence the tasks screen's action details state holds: read from the
// workspace on every render, with the state's date picker and the refusal of the last edit.
#pragma once

#include <optional>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/action_details/action_details_view_model.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::domain::profile {
struct TasksProfile;
}  // namespace orvella::domain::profile

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::screens::tasks {
struct ActionEditFailure;
struct OccurrencePicker;
}  // namespace orvella::workspace_activity::screens::tasks

namespace orvella::view::authenticated::active::ready::task_summaries::action_details {

// The refusal's reason and its text in the locale.
ActionEditFailureViewModel action_edit_failure_view_model(
    const ::orvella::workspace_activity::screens::tasks::ActionEditFailure& failure,
    localization::Locale locale);

// None when the workspace no longer holds the occurrence. The action's delete and end commands
// come from the listed profile of the occurrence's task; without one they are absent.
std::optional<ActionDetailsViewModel> action_details_view_model(
    const ::orvella::workspace_activity::screens::tasks::OccurrencePicker& state,
    const ::orvella::workspace_activity::screens::tasks::ActionEditFailure* failure,
    const domain::workspace::WorkspaceReader& reader, const domain::profile::TasksProfile& tasks,
    const avatar::WorkspaceAvatarStatuses& avatars, temporal::date::Date today,
    localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::task_summaries::action_details
