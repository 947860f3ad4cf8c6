// The filters every task read starts from, and the warning of a read that left the calendar.
#pragma once

#include "app/core/workspace_activity/screens/tasks/filters.hpp"
#include "lib/temporal/error.hpp"

namespace orvella::integration::query {

// Every task of every status, kind and owner, unpaged.
workspace_activity::screens::tasks::TasksSectionFilters whole_workspace_filters();

// "failing task query outside the calendar", with the error.
void warn_outside_calendar(const temporal::error::Error& error);

}  // namespace orvella::integration::query
