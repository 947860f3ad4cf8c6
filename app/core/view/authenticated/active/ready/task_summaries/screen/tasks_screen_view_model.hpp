// The tasks screen's view model from its state: the section's page of tasks in their due,
// upcoming and completed sections, its controls, the selected task's details and the selected
// action's details.
#pragma once

#include <memory>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/error.hpp"

namespace orvella::temporal::timezone {
class Timezone;
}  // namespace orvella::temporal::timezone

namespace orvella::domain::profile {
struct TasksProfile;
struct WorkspaceProfile;
}  // namespace orvella::domain::profile

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::screens::tasks {
struct TasksScreen;
}  // namespace orvella::workspace_activity::screens::tasks

namespace orvella::view::authenticated::active::ready::task_summaries::screen {

// The error of a task date that `time_zone` cannot place; no partial view model. `projection`,
// when the caller holds `tasks` shared, lets the section keep its list in order and the rows of
// its tasks from one render to the next; without it both are made anew. `people`, the people
// snapshot as the projection cache shares it, lets the section keep its scope choices while it
// stays; without it they are listed every time.
Result<TasksViewModel, temporal::error::Error> tasks_view_model_from_reader(
    const ::orvella::workspace_activity::screens::tasks::TasksScreen& screen,
    const domain::workspace::WorkspaceReader& reader, const domain::profile::TasksProfile& tasks,
    const avatar::WorkspaceAvatarStatuses& avatars, temporal::date::Date today,
    const temporal::timezone::Timezone& time_zone, localization::Locale locale,
    const std::shared_ptr<const domain::profile::TasksProfile>& projection,
    const std::shared_ptr<const domain::profile::WorkspaceProfile>& people = nullptr);

}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen
