// Paging of the sidebar's contact list. While the core shows a limited page and more contacts
// match, the list asks for a longer page once it is scrolled near its end: the filter the view
// model shows (its selected group and lifecycle choices and its search text, trimmed as the core
// trims it) with the page grown by its own length.
#pragma once

#include <optional>

#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_models.hpp"
#include "app/desktop/OrvellaWireMirror/event.hpp"

namespace orvella::kit::sidebar {

// Pages grow by at least this many contacts.
inline constexpr std::uint64_t minimum_page = 100;

// None when the list has no limit or already shows every match from its offset.
std::optional<app::Event> next_page_event(const FilterModel& filter,
                                          const PaginationModel& pagination);

}  // namespace orvella::kit::sidebar
