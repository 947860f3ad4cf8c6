/*
 * Answers the reads of tasks, occurrences, actions and entries from the workspace's projection for
 * today. A single read walks the listed tasks until its id turns up, except the action read, which
 * searches filtered matches through `find`. The list reads share `select_page`, which checks the
 * filters, finds the matches, cuts the page and maps each kept task to its snapshot. A date error
 * met on the way is logged and becomes `CalendarOutOfRange`.
 */
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/integration/query/read.hpp"
#include "app/core/integration/query/task_filters.hpp"
#include "lib/log/log.hpp"

namespace orvella::integration::query {

namespace {

using domain::profile::TaskProfile;
using tasks::TasksQuery;
using workspace_activity::screens::tasks::ListContext;
using workspace_activity::screens::tasks::TaskKindFilter;
using workspace_activity::screens::tasks::TaskProfiles;
using workspace_activity::screens::tasks::TasksFilter;
using workspace_activity::screens::tasks::TasksSectionFilters;
using workspace_activity::screens::tasks::TasksSectionScope;
using workspace_activity::screens::tasks::TasksSortDirection;

// Logs the error first, because the answer carries only the kind of failure and the detail would
// be lost with it.
QueryAnswer outside_calendar(const temporal::error::Error& error) {
    warn_outside_calendar(error);
    return failed(QueryFailure::CalendarOutOfRange);
}

// Due first, then upcoming, each in the projection's order; stops when `visit` says so.
template <class F>
void for_each_listed_task(const ReadContext& context, F visit) {
    // Held in a local for the whole walk, since the tasks given to `visit` live inside it. A
    // visitor must copy out what it wants to keep: a reference held after the return may dangle.
    const auto profile = context.document.tasks_profile(context.today);
    for (const auto* list : {&profile->tasks.due_by_today, &profile->tasks.due_after_today}) {
        for (const auto& task : *list) {
            if (visit(task)) {
                return;
            }
        }
    }
}

// Chooses which of the two filter functions runs in `matches`. Both give task profiles, so the
// action reads still map each task to its action afterwards.
enum class Matching { Tasks, Actions };

// The matches of the filters in the windows' order, as the tasks section lists them, with the
// projection they point into.
struct Matches {
    // Keeps alive the profiles that `tasks` points at, so a `Matches` must outlive every use of
    // those pointers.
    std::shared_ptr<const domain::profile::TasksProfile> profile;
    TaskProfiles tasks;
};

Result<Matches, temporal::error::Error> matches(const TasksSectionFilters& filters,
                                                const TasksSectionScope& scope, Matching matching,
                                                const ReadContext& context) {
    const auto profile = context.document.tasks_profile(context.today);
    const domain::workspace::WorkspaceReader reader(context.document);
    // Only the Completed status sorts descending; every other one, All included, sorts ascending.
    // The order is settled here, before paging, so that an offset counts along the sorted list.
    const ListContext list{scope,
                           filters.status == TasksFilter::Completed ? TasksSortDirection::Descending
                                                                    : TasksSortDirection::Ascending,
                           context.today, context.time_zone};
    auto found = matching == Matching::Tasks
                     ? filters.matching_tasks(profile->tasks, reader, list)
                     : filters.matching_actions(profile->tasks, reader, list);
    if (!found) {
        return Unexpected(found.error());
    }
    return Matches{profile, std::move(*found)};
}

// Pages the matches and maps each kept one; a mapping that gives nothing drops its match after
// paging, so the total still counts it.
template <class Snapshot, class Map>
QueryAnswer select_page(const TasksQuery& query, bool journal_only, Matching matching,
                        const ReadContext& context, Map map,
                        QueryAnswer (*answer)(Page<Snapshot>)) {
    auto filters = TasksSectionFilters::try_from(query.filters);
    if (!filters) {
        return failed(QueryFailure::InvalidFilters);
    }
    // Replaces whatever kind the caller asked for. It has to come before the matching, or the
    // total would count tasks of other kinds as well.
    if (journal_only) {
        filters->kind = TaskKindFilter::Journal;
    }
    const auto found = matches(*filters, query.scope, matching, context);
    if (!found) {
        return outside_calendar(found.error());
    }
    const auto& pagination = query.filters.pagination;
    // The total is taken before the cut. With 45 matches, offset 40 and limit 10, five tasks are
    // kept and the total says 45; if one of the five maps to nothing, four are listed and the
    // total is still 45.
    Page<Snapshot> page{{}, {pagination.limit, found->tasks.size(), pagination.offset}};
    // An absent limit is passed on as no limit, whereas a limit of 0 is present and is passed on
    // as 0.
    const auto kept = domain::profile::page(
        std::span<const TaskProfile* const>(found->tasks),
        static_cast<std::size_t>(pagination.offset),
        pagination.limit ? std::optional<std::size_t>(static_cast<std::size_t>(*pagination.limit))
                         : std::nullopt);
    for (const auto* task : kept) {
        Result<std::optional<Snapshot>, temporal::error::Error> mapped = map(*task);
        // One kept task with a date outside the calendar fails the whole page instead of being
        // left out of it. Tasks beyond the page are not mapped, so they cannot fail it here.
        if (!mapped) {
            return outside_calendar(mapped.error());
        }
        if (*mapped) {
            page.items.push_back(std::move(**mapped));
        }
    }
    return answer(std::move(page));
}

}  // namespace

// Status All lets a lookup by id find completed work too. The filters not set here keep their
// defaults.
TasksSectionFilters whole_workspace_filters() {
    TasksSectionFilters filters;
    filters.status = TasksFilter::All;
    filters.kind = TaskKindFilter::Journal;
    return filters;
}

void warn_outside_calendar(const temporal::error::Error& error) {
    ORVELLA_LOG_WARN("integration::query", "failing task query outside the calendar",
                     {{"error", temporal::error::to_string(error)}});
}

QueryAnswer task::read(const domain_identifiers::TaskIdValue& id, const ReadContext& context) {
    const auto wanted = documents::id::TaskId::from(id);
    std::optional<QueryAnswer> answer;
    for_each_listed_task(context, [&](const TaskProfile& task) {
        if (task.task_id != wanted) {
            return false;
        }
        auto snapshot = snapshots::task::TaskSnapshot::from_task(task, context.time_zone);
        answer = snapshot ? QueryAnswer{QueryAnswer::Task{std::move(*snapshot)}}
                          : outside_calendar(snapshot.error());
        // Ends the walk even if the snapshot failed: the id was found, so the answer is the
        // calendar failure and not `NotFound`.
        return true;
    });
    return answer ? std::move(*answer) : failed(QueryFailure::NotFound);
}

QueryAnswer tasks::read(const TasksQuery& query, const ReadContext& context) {
    return select_page<snapshots::task::TaskSnapshot>(
        query, false, Matching::Tasks, context,
        [&](const TaskProfile& task)
            -> Result<std::optional<snapshots::task::TaskSnapshot>, temporal::error::Error> {
            // A task gives a snapshot or an error, with no case for "nothing", so the value is
            // wrapped in an optional to fit the mapping `select_page` expects.
            return snapshots::task::TaskSnapshot::from_task(task, context.time_zone)
                .transform([](snapshots::task::TaskSnapshot snapshot) {
                    return std::optional(std::move(snapshot));
                });
        },
        +[](Page<snapshots::task::TaskSnapshot> page) {
            return QueryAnswer{QueryAnswer::Tasks{std::move(page)}};
        });
}

QueryAnswer occurrence::read(const domain_identifiers::OccurrenceIdValue& id,
                             const ReadContext& context) {
    const auto wanted = documents::id::OccurrenceId::from(id);
    std::optional<snapshots::task::OccurrenceSnapshot> found;
    for_each_listed_task(context, [&](const TaskProfile& task) {
        // The id is compared on the finished snapshot, so each task is converted until one
        // matches. A task without an occurrence gives no snapshot and is passed over.
        auto snapshot = snapshots::task::OccurrenceSnapshot::from_task(task);
        if (snapshot && snapshot->id == wanted) {
            found = std::move(snapshot);
            return true;
        }
        return false;
    });
    return found ? QueryAnswer{QueryAnswer::Occurrence{std::move(*found)}}
                 : failed(QueryFailure::NotFound);
}

QueryAnswer occurrences::read(const tasks::TasksQuery& query, const ReadContext& context) {
    return select_page<snapshots::task::OccurrenceSnapshot>(
        query, true, Matching::Tasks, context,
        [](const TaskProfile& task)
            -> Result<std::optional<snapshots::task::OccurrenceSnapshot>, temporal::error::Error> {
            // This conversion reports no error, so an empty result just drops the task from the
            // page.
            return snapshots::task::OccurrenceSnapshot::from_task(task);
        },
        +[](Page<snapshots::task::OccurrenceSnapshot> page) {
            return QueryAnswer{QueryAnswer::Occurrences{std::move(page)}};
        });
}

// Has three outcomes: a failure, an empty optional when no action has the id, and the snapshot.
// Keeping "not found" apart from failure lets each caller decide what a missing action means.
Result<std::optional<snapshots::action::ActionSnapshot>, QueryFailure> action::find(
    const domain_identifiers::ActionIdValue& id, const ReadContext& context) {
    const auto wanted = documents::id::ActionId::from(id);
    const TasksSectionScope everyone{TasksSectionScope::Everyone{}};
    const auto found = matches(whole_workspace_filters(), everyone, Matching::Actions, context);
    if (!found) {
        // Warns directly, because `outside_calendar` would build a whole `QueryAnswer` where a
        // bare `QueryFailure` is returned.
        warn_outside_calendar(found.error());
        return Unexpected(QueryFailure::CalendarOutOfRange);
    }
    for (const auto* task : found->tasks) {
        auto snapshot = snapshots::action::ActionSnapshot::from_task(*task);
        if (snapshot && snapshot->id == wanted) {
            return snapshot;
        }
    }
    return std::optional<snapshots::action::ActionSnapshot>{};
}

QueryAnswer action::read(const domain_identifiers::ActionIdValue& id, const ReadContext& context) {
    auto found = find(id, context);
    if (!found) {
        // Not logged again, since `find` has already warned about the calendar error.
        return failed(found.error());
    }
    if (!*found) {
        return failed(QueryFailure::NotFound);
    }
    return {QueryAnswer::Action{std::move(**found)}};
}

QueryAnswer actions::read(const tasks::TasksQuery& query, const ReadContext& context) {
    return select_page<snapshots::action::ActionSnapshot>(
        query, true, Matching::Actions, context,
        [](const TaskProfile& task)
            -> Result<std::optional<snapshots::action::ActionSnapshot>, temporal::error::Error> {
            return snapshots::action::ActionSnapshot::from_task(task);
        },
        +[](Page<snapshots::action::ActionSnapshot> page) {
            return QueryAnswer{QueryAnswer::Actions{std::move(page)}};
        });
}

QueryAnswer entry::read(const domain_identifiers::EntryIdValue& id, const ReadContext& context) {
    const auto wanted = documents::id::EntryId::from(id);
    std::optional<QueryAnswer> answer;
    for_each_listed_task(context, [&](const TaskProfile& task) {
        const auto* journal =
            orvella::get_if<domain::profile::TaskProfileDetails::Journal>(&task.details.value);
        // Tasks of another kind have no journal details and are passed over before their entry id
        // is looked at.
        if (journal == nullptr || journal->entry_id != wanted) {
            return false;
        }
        auto snapshot = snapshots::entry::EntrySnapshot::from_task(task, context.time_zone);
        if (!snapshot) {
            answer = outside_calendar(snapshot.error());
        } else if (!*snapshot) {
            // The entry's task exists but yields no snapshot. The search still stops here, and the
            // caller gets the same answer as for an unknown id.
            answer = failed(QueryFailure::NotFound);
        } else {
            answer = QueryAnswer{QueryAnswer::Entry{std::move(**snapshot)}};
        }
        return true;
    });
    return answer ? std::move(*answer) : failed(QueryFailure::NotFound);
}

QueryAnswer entries::read(const tasks::TasksQuery& query, const ReadContext& context) {
    return select_page<snapshots::entry::EntrySnapshot>(
        query, true, Matching::Tasks, context,
        [&](const TaskProfile& task) {
            return snapshots::entry::EntrySnapshot::from_task(task, context.time_zone);
        },
        +[](Page<snapshots::entry::EntrySnapshot> page) {
            return QueryAnswer{QueryAnswer::Entries{std::move(page)}};
        });
}

}  // namespace orvella::integration::query
