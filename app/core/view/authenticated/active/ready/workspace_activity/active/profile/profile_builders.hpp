// The builders of a profile's body, all pure: the context block's content, the heat-map, the
// sentiment trend, the latest journal entries, the upcoming work and the section that holds them.
#pragma once

#include <string>
#include <vector>

#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/work/action_kind.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/profile_view_model.hpp"
#include "app/core/workspace_activity/screens/tasks/people_scope.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/error.hpp"

namespace orvella::domain::profile {
struct HistorySnapshot;
struct HistoryHeatmapSnapshot;
struct TaskListSnapshot;
}  // namespace orvella::domain::profile

namespace orvella::temporal::timezone {
class Timezone;
}  // namespace orvella::temporal::timezone

namespace orvella::view::authenticated::active::ready::avatar {
struct WorkspaceAvatarStatuses;
}  // namespace orvella::view::authenticated::active::ready::avatar

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::view::authenticated::active::ready::workspace_activity::active::profile {

using documents::people::individual::IndividualId;
using ::orvella::workspace_activity::screens::tasks::PeopleScope;

// Prose of the text when anything but white space is left of it, else the placeholder.
ContextContent context_content(std::string text, std::string placeholder,
                               localization::Locale locale);
// Always expandable, with the "more" and "less" captions.
ProseTextViewModel expandable_prose(std::string text, localization::Locale locale);

std::string action_kind_label(documents::work::action_kind::ActionKind kind,
                              localization::Locale locale);

// Week columns from the one of the first completed day up to today's; `empty` without a
// completed day on or before today.
HistoryHeatmapViewModel history_heatmap_view_model(
    const domain::profile::HistoryHeatmapSnapshot& snapshot, temporal::date::Date today,
    const PeopleScope& scope, localization::Locale locale);

// The individual's completed entries of `history`, counted by sentiment; none counts as neutral.
SentimentTrendViewModel sentiment_trend_view_model(const domain::profile::HistorySnapshot& history,
                                                   const IndividualId& target,
                                                   localization::Locale locale);
// The three latest completed entries, latest first, each dated by its day in `zone`.
std::vector<RecentJournalEntryViewModel> recent_journal_entries_view_model(
    const domain::profile::HistorySnapshot& history, const PeopleScope& scope,
    const temporal::timezone::Timezone& zone, localization::Locale locale);

// The upcoming work of a profile, soonest first, at most five of each.
struct WorkItems {
    std::vector<task_summaries::tasks::TaskSummaryViewModel> events;
    std::vector<task_summaries::tasks::TaskSummaryViewModel> commitments;
    std::vector<task_summaries::tasks::TaskSummaryViewModel> schedule;
};

// Which of the open tasks belong to the profile: the individual's, or the group's members'.
struct WorkItemsSubject {
    const IndividualId* individual = nullptr;
    const documents::people::group::ContactGroup* group = nullptr;
};

// Over the open tasks of `tasks` that the subject holds, for a person not marked inactive.
Result<WorkItems, temporal::error::Error> work_items(
    const domain::workspace::WorkspaceReader& reader,
    const avatar::WorkspaceAvatarStatuses& avatars, const domain::profile::TaskListSnapshot& tasks,
    WorkItemsSubject subject, temporal::date::Date today,
    const temporal::timezone::Timezone& time_zone, localization::Locale locale);

ProfileSectionViewModel profile_section_view_model(ContextViewModel context, std::string help,
                                                   WorkItems work, bool shows_task_targets,
                                                   HistoryHeatmapViewModel history,
                                                   const PeopleScope& scope,
                                                   localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active::profile
