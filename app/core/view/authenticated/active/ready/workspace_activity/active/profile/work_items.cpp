/*
 * Collects the open tasks of one individual or one group and splits them into events, commitments
 * and scheduled items. work_items walks both task lists of the snapshot, filters each task through
 * belongs_to_subject and builds its summary row. Each row waits in a candidate beside its sort
 * keys until soonest_rows orders a section and cuts it to length. The cut comes last because the
 * two source lists must be merged before the soonest items are known.
 */
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/core/domain/profile/task.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks/task_rows.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/profile_builders.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active::profile {

namespace {

using documents::people::contact::ContactLifecycle;
using domain::profile::TaskProfile;
using domain::profile::TaskProfileDetails;
using task_summaries::tasks::TaskSummaryViewModel;

// The limit holds for each section, so the three together show at most 15 rows.
constexpr std::size_t kListed = 5;

// Keeps the sort keys next to the finished row, since journal and schedule rows are different
// variants and take their date and title from different places.
struct WorkCandidate {
    temporal::date::Date date;
    std::string title;
    std::string id;
    TaskSummaryViewModel row;
};

// An inactive contact's tasks are left out even when that contact is the subject. An individual
// takes precedence over a group, and a subject with neither matches nothing.
bool belongs_to_subject(const TaskProfile& task, WorkItemsSubject subject) {
    if (task.individual.lifecycle == ContactLifecycle::Inactive) {
        return false;
    }
    if (subject.individual != nullptr) {
        return task.individual_id == *subject.individual;
    }
    return subject.group != nullptr && task.individual.group == *subject.group;
}

// Takes the candidates by value so it can sort them and move their rows out. Earlier dates come
// first, so overdue items lead. With seven candidates the first five are returned, and an empty
// list gives an empty section.
std::vector<TaskSummaryViewModel> soonest_rows(std::vector<WorkCandidate> candidates) {
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const WorkCandidate& left, const WorkCandidate& right) {
                         // Title and then id settle equal dates, which keeps the order steady
                         // between renders. Ids compare as text, so "10" comes before "9".
                         return std::tie(left.date, left.title, left.id) <
                                std::tie(right.date, right.title, right.id);
                     });
    std::vector<TaskSummaryViewModel> rows;
    for (auto& candidate : candidates) {
        if (rows.size() == kListed) {
            break;
        }
        rows.push_back(std::move(candidate.row));
    }
    return rows;
}

}  // namespace

Result<WorkItems, temporal::error::Error> work_items(
    const domain::workspace::WorkspaceReader& reader,
    const avatar::WorkspaceAvatarStatuses& avatars, const domain::profile::TaskListSnapshot& tasks,
    WorkItemsSubject subject, temporal::date::Date today,
    const temporal::timezone::Timezone& time_zone, localization::Locale locale) {
    const task_summaries::tasks::RowContext context{true, avatars, locale, today, time_zone};
    std::vector<WorkCandidate> events;
    std::vector<WorkCandidate> commitments;
    std::vector<WorkCandidate> schedule;
    // Due dates do not limit what is collected: both lists feed the same three sections, and today
    // is only passed on to the row builders.
    for (const auto* list : {&tasks.due_by_today, &tasks.due_after_today}) {
        for (const auto& task : *list) {
            if (task.completed_at || !belongs_to_subject(task, subject)) {
                continue;
            }
            if (const auto* journal =
                    orvella::get_if<TaskProfileDetails::Journal>(&task.details.value)) {
                // A journal task counts only with an entry and an active occurrence. The continue
                // also keeps a rejected one from falling through to the schedule branch below.
                if (!journal->entry || !journal->occurrence.is_active) {
                    continue;
                }
                auto row = task_summaries::tasks::journal_task_summary_view_model_from_snapshot(
                    &reader, context, task);
                // One row that cannot be built fails the whole result, even if the cut to five
                // would have dropped it.
                if (!row.has_value()) {
                    return Unexpected{row.error()};
                }
                // Any kind other than a commitment is listed with the events.
                auto& into =
                    journal->occurrence.kind == documents::work::action_kind::ActionKind::Commitment
                        ? commitments
                        : events;
                // Journal items sort by the date of their occurrence, whereas schedule items below
                // use the task's due date.
                into.push_back(
                    {journal->occurrence.date,
                     journal->occurrence.name,
                     domain_identifiers::OccurrenceIdValue::from(journal->occurrence_id).as_str(),
                     {TaskSummaryViewModel::Journal{std::move(row.value())}}});
                continue;
            }
            auto row = task_summaries::tasks::schedule_task_summary_view_model_from_snapshot(
                context, task);
            if (!row.has_value()) {
                return Unexpected{row.error()};
            }
            // Copied before the row is moved into the candidate, because the sort still needs the
            // title afterwards.
            auto title = row.value().target.name;
            schedule.push_back({task.due,
                                std::move(title),
                                domain_identifiers::TaskIdValue::from(task.task_id).as_str(),
                                {TaskSummaryViewModel::Schedule{std::move(row.value())}}});
        }
    }
    return WorkItems{soonest_rows(std::move(events)), soonest_rows(std::move(commitments)),
                     soonest_rows(std::move(schedule))};
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active::profile
