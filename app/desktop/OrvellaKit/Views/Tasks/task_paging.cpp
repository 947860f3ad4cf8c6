/*
 * Turns the filter state the core echoed back into a list event that asks for more rows.
 * next_task_page_event first decides whether there is anything left to fetch, then copies each
 * filter, passing status and owner through the two helpers because the event uses enums of its
 * own.
 */
#include "app/desktop/OrvellaKit/Views/Tasks/task_paging.hpp"

#include <algorithm>

#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaWireMirror/tasks/tasks_screen_event.hpp"

namespace orvella::kit::tasks {

namespace {

namespace screen = workspace_activity::screens::tasks;
using task_models::filter::TaskSummaryStatusFilterViewModel;

screen::TasksFilter status_filter(TaskSummaryStatusFilterViewModel status) {
    switch (status) {
        case TaskSummaryStatusFilterViewModel::Open:
            return screen::TasksFilter::Open;
        case TaskSummaryStatusFilterViewModel::Completed:
            return screen::TasksFilter::Completed;
        case TaskSummaryStatusFilterViewModel::All:
            return screen::TasksFilter::All;
    }
    // Reached only by a value outside the enumerators, which then counts as Open.
    return screen::TasksFilter::Open;
}

screen::OwnerScope owner_scope(const std::optional<documents::work::action_kind::Owner>& owner) {
    if (!owner) {
        return screen::OwnerScope::All;
    }
    return *owner == documents::work::action_kind::Owner::Mine ? screen::OwnerScope::Mine
                                                               : screen::OwnerScope::Theirs;
}

}  // namespace

std::optional<app::Event> next_task_page_event(const SummariesModel& summaries) {
    const auto& shown = summaries.pagination;
    // With offset 0, limit 100 and 250 matches the sum is 100, so a page is asked for; with 100
    // matches it is not.
    if (!shown.limit || shown.offset + *shown.limit >= shown.total_matches) {
        return std::nullopt;
    }
    const auto& filter = summaries.filter;
    screen::TasksSectionFiltersValue next;
    next.status = status_filter(filter.status);
    next.kind = filter.kind;
    next.owner = owner_scope(filter.owner);
    next.date_range = filter.date_range;
    next.sentiment = filter.sentiment;
    if (filter.search) {
        next.search = screen::ListSearch{*filter.search};
    }
    // The limit at least doubles: 40 becomes 140, 300 becomes 600. The offset stays, so the rows
    // already shown are part of the longer page.
    next.pagination = {*shown.limit + std::max(*shown.limit, minimum_task_page), shown.offset};
    return into(app::TasksScreenEvent{app::TasksScreenEvent::TasksSection{
        {screen::TasksSectionEvent::Filter{{screen::TasksSectionFilter::List{std::move(next)}}}}}});
}

}  // namespace orvella::kit::tasks
