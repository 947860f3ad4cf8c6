/*
 * Builds the event that asks the core for a longer contact list, or nothing when the current page
 * suffices. It rebuilds the filter from the choices and search text the view model shows, so the
 * longer page answers the same query, then keeps the offset and raises the limit. It holds no
 * state; the result depends on its two arguments alone.
 */
#include "app/desktop/OrvellaKit/Views/Sidebar/contact_paging.hpp"

#include <QString>
#include <algorithm>

#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"

namespace orvella::kit::sidebar {

namespace {

using workspace_activity::activity::ContactLifecycleFilter;
using workspace_activity::activity::SidebarContactsEvent;
using workspace_activity::activity::SidebarContactsFilter;
namespace tasks = workspace_activity::screens::tasks;

ContactLifecycleFilter lifecycle_filter(models::ContactLifecycleFilterViewModel value) {
    switch (value) {
        case models::ContactLifecycleFilterViewModel::Active:
            return ContactLifecycleFilter::Active;
        case models::ContactLifecycleFilterViewModel::Inactive:
            return ContactLifecycleFilter::Inactive;
        case models::ContactLifecycleFilterViewModel::All:
            return ContactLifecycleFilter::All;
    }
    // Reached only by a value outside the enumerators.
    return ContactLifecycleFilter::Active;
}

}  // namespace

std::optional<app::Event> next_page_event(const FilterModel& filter,
                                          const PaginationModel& pagination) {
    // Offset 0, limit 100 and 100 matches give no event; 101 matches give one.
    if (!pagination.limit || pagination.offset + *pagination.limit >= pagination.total_matches) {
        return std::nullopt;
    }
    SidebarContactsFilter next;
    // The first selected choice counts; with none selected the filter's field keeps its default.
    const auto group = std::find_if(filter.group_choices.begin(), filter.group_choices.end(),
                                    [](const auto& choice) { return choice.selected; });
    if (group != filter.group_choices.end()) {
        next.group = group->group;
    }
    const auto lifecycle =
        std::find_if(filter.lifecycle_choices.begin(), filter.lifecycle_choices.end(),
                     [](const auto& choice) { return choice.selected; });
    if (lifecycle != filter.lifecycle_choices.end()) {
        next.lifecycle = lifecycle_filter(lifecycle->value);
    }
    const auto search = QString::fromStdString(filter.search.content.value).trimmed();
    if (!search.isEmpty()) {
        next.search = tasks::ListSearch{search.toStdString()};
    }
    // Grows by the current length, but by no less than minimum_page: 50 becomes 150, while 200
    // becomes 400. The offset stays, so rows already shown are asked for again along with the new
    // ones.
    const auto limit = *pagination.limit + std::max(*pagination.limit, minimum_page);
    next.pagination = {{tasks::PaginationPolicy::Limited{{limit}}}, {pagination.offset}};
    return into(SidebarContactsEvent{SidebarContactsEvent::Filter{std::move(next)}});
}

}  // namespace orvella::kit::sidebar
