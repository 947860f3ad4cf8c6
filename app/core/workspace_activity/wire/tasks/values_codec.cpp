// The codecs of the values a tasks list is scoped, filtered, searched and paged by, and of the
// list's own events.
#include "app/core/workspace_activity/screens/tasks/people_scope.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_section_event.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_values.hpp"
#include "lib/wire/codec.hpp"

// The definitions stand at global scope, outside any namespace, so each type is spelled with its
// full path and no using declaration is needed. ListPagination and ListPaginationValue are
// separate types with a definition each, and so are TasksSectionFilter and
// TasksSectionFiltersValue, so a new type in either pair needs its own entry here.
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::tasks::ListPagination);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::tasks::ListPaginationValue);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::tasks::ListSearch);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::tasks::TasksItemFilter);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::tasks::TasksSectionScope);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::tasks::DateRangeFilterValue);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::tasks::TasksSectionFiltersValue);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::tasks::PeopleScope);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::tasks::TasksSectionFilter);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::tasks::TasksSectionEvent);
