/*
 * Turns the state of the tasks screen into its view model in one pass. The rows of the asked page
 * come first, either from the section's memo when a shared projection is given or built from the
 * profile, and an error there ends the call before a view exists. The rows are then moved into the
 * sections the status filter shows, and the task details are looked up against those sections, so
 * they have to be filled before. The filter controls get the count of matches before paging, not
 * the number of rows on the page.
 */
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_screen_view_model.hpp"

#include <utility>

#include "app/core/domain/cache/cached_document.hpp"
#include "app/core/domain/profile/task.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/action_details/action_details_builder.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_section_view_model.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_view_memo.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/summary_values.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/task_details/task_details_builder.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks/task_rows.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/workspace_activity/screens/tasks/filters.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen.hpp"
#include "lib/temporal/timezone.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::screen {

namespace {

using components::catalog_text;
using ::orvella::workspace_activity::screens::tasks::ListedTask;
using ::orvella::workspace_activity::screens::tasks::OwnerScope;
using ::orvella::workspace_activity::screens::tasks::PaginationPolicy;
using ::orvella::workspace_activity::screens::tasks::TasksFilter;
using ::orvella::workspace_activity::screens::tasks::TasksSection;
using ::orvella::workspace_activity::screens::tasks::TasksSectionFilters;
using Rows = std::vector<tasks::TaskSummaryViewModel>;
using Error = temporal::error::Error;

// Gives no value for a policy other than `Limited`. The filter echo, the page's pagination and the
// slicing in `kept_rows` read the limit here, so they agree on it.
std::optional<std::uint64_t> page_limit(const TasksSectionFilters& filters) {
    if (const auto* limited = get_if<PaginationPolicy::Limited>(&filters.pagination.policy.value)) {
        return limited->limit.value;
    }
    return std::nullopt;
}

// Repeats the filters in force in view model types, so the view can show what the rows were
// selected by.
filter::TaskSummaryFilterViewModel filter_echo(const TasksSectionFilters& filters) {
    filter::TaskSummaryFilterViewModel echo;
    switch (filters.status) {
        case TasksFilter::Completed:
            echo.status = filter::TaskSummaryStatusFilterViewModel::Completed;
            break;
        case TasksFilter::All:
            echo.status = filter::TaskSummaryStatusFilterViewModel::All;
            break;
        // Open is the fallback: a status added to `TasksFilter` without a case here is echoed as
        // Open.
        default:
            echo.status = filter::TaskSummaryStatusFilterViewModel::Open;
    }
    echo.kind = filters.kind;
    // The echoed owner stays unset for `All`, as it is given a value just for Mine or Theirs.
    if (filters.owner != OwnerScope::All) {
        echo.owner =
            filters.owner == OwnerScope::Mine ? actions::Owner::Mine : actions::Owner::Theirs;
    }
    echo.date_range = filters.dates.to_value();
    echo.sentiment = filters.sentiment;
    if (filters.search) {
        echo.search = filters.search->value;
    }
    // The first slot is 0 here; the count of matches goes into the pagination that
    // `tasks_view_model_from_reader` sets beside this echo.
    echo.pagination = {0, filters.pagination.offset.value, page_limit(filters)};
    return echo;
}

// The rows of one page, split as the sections list them, and the matches before paging.
struct PageRows {
    Rows due;
    Rows upcoming;
    Rows completed;
    std::size_t total = 0;
};

// Every row built for this render.
Result<PageRows, Error> built_rows(const TasksSection& section,
                                   const domain::workspace::WorkspaceReader& reader,
                                   const domain::profile::TasksProfile& tasks,
                                   const tasks::RowContext& context) {
    const auto& filters = section.filters;
    // `select` does the filtering, ordering, paging and splitting in one go, so what it returns
    // needs nothing but turning into view models.
    auto selection =
        filters.select(tasks.tasks, reader,
                       {section.scope, section.sort_direction, context.today, context.time_zone});
    if (!selection.has_value()) {
        return Unexpected{selection.error()};
    }
    PageRows page;
    page.total = selection.value().total;
    // The pairs hold pointers, so each turn writes straight into its own vector of `page`. The
    // first list that fails ends the call, and rows built before it are dropped with `page`.
    for (auto [rows, listed] : {std::pair{&page.due, &selection.value().due},
                                std::pair{&page.upcoming, &selection.value().upcoming},
                                std::pair{&page.completed, &selection.value().completed}}) {
        auto built = tasks::task_summary_view_models(reader, context, *listed);
        if (!built.has_value()) {
            return Unexpected{built.error()};
        }
        *rows = std::move(built.value());
    }
    return page;
}

// The same from the section's memo, which keeps the list in order and the rows of the tasks whose
// profiles it did not read anew since.
Result<PageRows, Error> kept_rows(
    const TasksSection& section,
    const ::orvella::workspace_activity::task_selection::context::TasksContext& tasks,
    const domain::profile::TasksProfile& profile, const tasks::RowContext& context) {
    const auto& filters = section.filters;
    // The memo lists the matches of the whole section without paging, which is why the offset and
    // limit are applied below.
    auto listed = section.memo->visible(tasks, filters, section.scope, section.sort_direction);
    if (!listed.has_value()) {
        // A date the zone cannot place stops the memo whatever the filters; built anew, the list
        // fails only when a task it lists has that date.
        return built_rows(section, tasks.reader, profile, context);
    }
    const auto& matches = *listed.value();
    // The page the pagination asks for, split into due, upcoming and completed, as `select` does.
    const auto offset = static_cast<std::size_t>(
        std::min<std::uint64_t>(filters.pagination.offset.value, matches.size()));
    // The offset was capped at the number of matches, so this cannot wrap below zero. With 45
    // matches, an offset of 60 becomes 45 and leaves 0 rows; an offset of 40 leaves 5.
    auto count = matches.size() - offset;
    if (const auto limit = page_limit(filters)) {
        // The limit can shorten the page but not lengthen it: with 5 matches left, a limit of 20
        // still gives 5, which keeps the loop below inside `matches`.
        count = static_cast<std::size_t>(std::min<std::uint64_t>(*limit, count));
    }
    // These point into `matches` instead of copying tasks, so that list has to stay as it is until
    // the rows are built at the end.
    std::vector<const ListedTask*> due;
    std::vector<const ListedTask*> upcoming;
    std::vector<const ListedTask*> completed;
    // Walking the page in order keeps the sort direction within each of the three parts.
    for (auto index = offset; index < offset + count; ++index) {
        const auto& match = matches[index];
        // Completion is tested before the date, so a completed task dated next week counts as
        // completed, not upcoming. Among the rest, a task dated today or earlier is due, and one
        // dated tomorrow is upcoming.
        if (match.task->completed_at) {
            completed.push_back(&match);
        } else if (match.key->date > context.today) {
            upcoming.push_back(&match);
        } else {
            due.push_back(&match);
        }
    }
    auto& memo = TasksViewMemo::of(*section.memo).rows;
    // Started once with this render's context, before the three `rows` calls that are given the
    // same context.
    memo.start(context);
    PageRows page;
    // Taken from the full list, not from `count`, to match the total that `built_rows` reports.
    page.total = matches.size();
    for (auto [rows, part] : {std::pair{&page.due, &due}, std::pair{&page.upcoming, &upcoming},
                              std::pair{&page.completed, &completed}}) {
        auto built = memo.rows(tasks.reader, context, *part);
        if (!built.has_value()) {
            return Unexpected{built.error()};
        }
        *rows = std::move(built.value());
    }
    return page;
}

}  // namespace

// `projection` decides both how rows are made and where the scope choices come from. When it is
// set, `section.memo` has to be set as well, since both paths dereference it without a test.
Result<TasksViewModel, temporal::error::Error> tasks_view_model_from_reader(
    const ::orvella::workspace_activity::screens::tasks::TasksScreen& screen,
    const domain::workspace::WorkspaceReader& reader, const domain::profile::TasksProfile& tasks,
    const avatar::WorkspaceAvatarStatuses& avatars, temporal::date::Date today,
    const temporal::timezone::Timezone& time_zone, localization::Locale locale,
    const std::shared_ptr<const domain::profile::TasksProfile>& projection,
    const std::shared_ptr<const domain::profile::WorkspaceProfile>& people) {
    const auto& section = screen.section;
    const auto& filters = section.filters;
    const tasks::RowContext context{false, avatars, locale, today, time_zone};
    auto rows = projection != nullptr
                    ? kept_rows(section, {reader, tasks.tasks, today, time_zone, projection}, tasks,
                                context)
                    : built_rows(section, reader, tasks, context);
    // Nothing of the view has been made yet, so a failure leaves no half-filled model behind.
    if (!rows.has_value()) {
        return Unexpected{rows.error()};
    }
    // References, because the lambdas below move these vectors out; each lambda may therefore run
    // once at most.
    auto& due = rows.value().due;
    auto& upcoming = rows.value().upcoming;
    auto& completed = rows.value().completed;
    const auto total = static_cast<std::uint64_t>(rows.value().total);
    TasksViewModel view;
    view.tasks.filter = filter_echo(filters);
    // With 45 matches, an offset of 40 and a limit of 20, this says 45, 40 and 20, although the
    // page has five rows.
    view.tasks.pagination = {total, filters.pagination.offset.value, page_limit(filters)};
    auto& sections = view.tasks.sections;
    sections.reserve(3);
    // Due and upcoming are pushed together, as both hold tasks not completed. Due alone brings a
    // title and message for having no rows.
    const auto push_due = [&] {
        tasks::push_task_summary_section(
            sections, tasks::TaskSummarySectionKindViewModel::Due,
            catalog_text("active.tasks.due", locale), std::move(due),
            std::pair{catalog_text("active.tasks.due_empty_title", locale),
                      catalog_text("active.tasks.due_empty_message", locale)});
        tasks::push_task_summary_section(sections, tasks::TaskSummarySectionKindViewModel::Upcoming,
                                         catalog_text("active.tasks.upcoming", locale),
                                         std::move(upcoming), std::nullopt);
    };
    const auto push_completed = [&] {
        tasks::push_task_summary_section(
            sections, tasks::TaskSummarySectionKindViewModel::Completed,
            catalog_text("active.tasks.completed", locale), std::move(completed), std::nullopt);
    };
    // The two tests overlap on purpose: `Open` gives due and upcoming, `Completed` gives just
    // completed, and `All` passes both and gives the three in that order.
    if (filters.status != TasksFilter::Completed) {
        push_due();
    }
    if (filters.status != TasksFilter::Open) {
        push_completed();
    }
    // The memo is handed the contact revisions when the reader has a cached document and null
    // otherwise. Without a projection the choices are listed from the document on each call.
    view.tasks_section = tasks_section_view_model(
        section, reader, avatars, total, locale, today,
        projection != nullptr
            ? TasksViewMemo::of(*section.memo)
                  .scope_choices.individuals(
                      people, reader.document(),
                      reader.cached() != nullptr ? &reader.cached()->contact_revisions() : nullptr,
                      locale, section.scope)
            : individual_choices(reader.document(), section.scope, locale));
    // Reads `view.tasks`, so it has to come after the sections are pushed. State that is not set
    // is passed as a null pointer.
    auto details = task_details::task_details_view_model(
        reader, view.tasks, section.selection ? &*section.selection : nullptr,
        screen.command_input ? &*screen.command_input : nullptr,
        screen.journal_form ? &*screen.journal_form : nullptr, today, locale);
    if (details) {
        // The id is read before `details` is moved from two lines below; swapping them would read
        // a moved-from value.
        view.selected_task_id = details->task_id();
        view.commands_title = catalog_text("active.tasks.task_menu", locale);
        view.task_details = {TaskDetailsSectionViewModel::Current{std::move(*details)}};
    } else {
        view.task_details = {TaskDetailsSectionViewModel::Unavailable{
            catalog_text("active.tasks.select_task", locale)}};
    }
    // Depends on the picker alone, so action details can be present whether or not a task's
    // details are.
    if (section.occurrence_picker) {
        view.action_details = action_details::action_details_view_model(
            *section.occurrence_picker,
            screen.action_edit_failure ? &*screen.action_edit_failure : nullptr, reader, tasks,
            avatars, today, locale);
    }
    view.title = catalog_text("active.tasks.title", locale);
    view.user_context_label = catalog_text("active.workspace.user_context_label", locale);
    view.user_context = tasks.user.context;
    view.opens_selected_task_on_arrival = section.opens_selected_task_on_arrival;
    view.empty_message = catalog_text("active.tasks.empty", locale);
    return view;
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen
