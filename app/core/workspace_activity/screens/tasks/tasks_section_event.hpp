// The events of the tasks list: one change of its scope or filters, its sort direction, or the
// item selected in it.
#pragma once

#include <optional>
#include <string>

#include "app/core/commands/individual.hpp"
#include "app/core/documents/people/group.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/forms/date/date_picker.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/workspace_activity/screens/tasks/filters.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_activity::screens::tasks {

// The one-step filter changes.
struct TasksSectionFilter {
    struct Everyone {};
    struct Group {
        documents::people::group::ContactGroup group;
    };
    struct Individual {
        orvella::commands::individual::IndividualTarget target;
    };
    struct TaskId {
        domain_identifiers::TaskIdValue id;
    };
    struct OccurrenceId {
        domain_identifiers::OccurrenceIdValue id;
    };
    struct EntryId {
        domain_identifiers::EntryIdValue id;
    };
    struct ActionId {
        domain_identifiers::ActionIdValue id;
    };
    struct Status {
        TasksFilter status;
    };
    struct Kind {
        TaskKindFilter kind;
    };
    struct List {
        TasksSectionFiltersValue value;
    };
    struct Owner {
        OwnerScope owner;
    };
    struct StartDate {
        forms::forms::date::date_picker::DatePickerEvent event;
    };
    struct EndDate {
        forms::forms::date::date_picker::DatePickerEvent event;
    };
    struct Search {
        forms::forms::text::content::TextContent content;
    };
    struct SentimentChoice {
        std::optional<Sentiment> sentiment;
    };
    struct ClearDates {};
    struct ClearSearch {};
    Variant<Everyone, Group, Individual, TaskId, OccurrenceId, EntryId, ActionId, Status, Kind,
            List, Owner, StartDate, EndDate, Search, SentimentChoice, ClearDates, ClearSearch>
        value;
};

// "everyone", "group guide", "status completed", "start date", "search" (never the text).
std::string to_string(const TasksSectionFilter& filter);

struct TasksSectionEvent {
    struct Filter {
        TasksSectionFilter filter;
    };
    struct Sort {
        TasksSortDirection direction;
    };
    struct Select {
        TasksSelection selection;
    };
    Variant<Filter, Sort, Select> value;

    // The filter event that selects `scope`.
    static TasksSectionEvent filter_scope(const TasksSectionScope& scope);
};

std::string to_string(const TasksSectionEvent& event);

}  // namespace orvella::workspace_activity::screens::tasks
