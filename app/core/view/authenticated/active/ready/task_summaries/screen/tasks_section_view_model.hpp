// The tasks section's controls from its state: whose tasks it shows, the filter controls with
// their choices and one-line summary, the sort control and the selection.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/documents/id.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::commands::individual {
struct IndividualTarget;
}  // namespace orvella::commands::individual

namespace orvella::documents::workspace {
struct WorkspaceDocument;
}  // namespace orvella::documents::workspace

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::screens::tasks {
struct TasksSection;
struct TasksSectionScope;
}  // namespace orvella::workspace_activity::screens::tasks

namespace orvella::view::authenticated::active::ready::task_summaries::screen {

// The user, or a contact; one the workspace no longer holds reads "Unknown contact".
target::TargetViewModel individual_target_view_model(
    const commands::individual::IndividualTarget& target,
    const domain::workspace::WorkspaceReader& reader,
    const avatar::WorkspaceAvatarStatuses& avatars, localization::Locale locale);

using IndividualChoices = std::vector<wire::Shared<TasksScopeFilterChoiceViewModel>>;

// Whether the scope is that contact.
bool scopes_contact(const ::orvella::workspace_activity::screens::tasks::TasksSectionScope& scope,
                    const documents::id::ContactId& contact);

// A contact as a scope choice, selected when it is the scope.
TasksScopeFilterChoiceViewModel individual_choice(
    const documents::id::ContactId& contact, const std::string& first_name,
    const std::string& last_name,
    const ::orvella::workspace_activity::screens::tasks::TasksSectionScope& scope,
    localization::Locale locale);

// The choices' order: by label, then by id.
bool individual_choice_before(const TasksScopeFilterChoiceViewModel& left,
                              const TasksScopeFilterChoiceViewModel& right);

// Every contact as a scope choice, in that order, the scoped one selected.
IndividualChoices individual_choices(
    const documents::workspace::WorkspaceDocument& document,
    const ::orvella::workspace_activity::screens::tasks::TasksSectionScope& scope,
    localization::Locale locale);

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
