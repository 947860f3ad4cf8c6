// The tasks section's controls from its state: whose tasks it shows, the filter controls with
// their choices and one-line summary, the sort control and the selection.
#pragma once

#include <cstdint>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::commands::individual {
struct IndividualTarget;
}  // namespace orvella::commands::individual

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::screens::tasks {
struct TasksSection;
}  // namespace orvella::workspace_activity::screens::tasks

namespace orvella::view::authenticated::active::ready::task_summaries::screen {

// The user, or a contact; one the workspace no longer holds reads "Unknown contact".
target::TargetViewModel individual_target_view_model(
    const commands::individual::IndividualTarget& target,
    const domain::workspace::WorkspaceReader& reader,
    const avatar::WorkspaceAvatarStatuses& avatars, localization::Locale locale);

using IndividualChoices = wire::Shared<std::vector<TasksScopeFilterChoiceViewModel>>;

// Every contact as a scope choice, sorted by name, the scoped one selected.
std::vector<TasksScopeFilterChoiceViewModel> individual_choices(
    const ::orvella::workspace_activity::screens::tasks::TasksSection& section,
    const domain::workspace::WorkspaceReader& reader,
    const avatar::WorkspaceAvatarStatuses& avatars, localization::Locale locale);

// `total`: the tasks matching before paging, counted in the summary; `individuals`: the section's
// individual_choices.
TasksFilterControlViewModel tasks_filter_control_view_model(
    const ::orvella::workspace_activity::screens::tasks::TasksSection& section,
    const domain::workspace::WorkspaceReader& reader,
    const avatar::WorkspaceAvatarStatuses& avatars, std::uint64_t total,
    localization::Locale locale, temporal::date::Date today, IndividualChoices individuals);

TasksSectionViewModel tasks_section_view_model(
    const ::orvella::workspace_activity::screens::tasks::TasksSection& section,
    const domain::workspace::WorkspaceReader& reader,
    const avatar::WorkspaceAvatarStatuses& avatars, std::uint64_t total,
    localization::Locale locale, temporal::date::Date today, IndividualChoices individuals);

}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen
