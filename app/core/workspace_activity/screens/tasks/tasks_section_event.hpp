// The events of the tasks list: one change of its scope or filters, its sort direction, or the
// item selected in it.
#pragma once

#include <optional>
#include <string>

#include "app/core/commands/individual.hpp"
#include "app/core/commands/request/wire_forms.hpp"
#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/documents/work/work_wire.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/domain_identifiers/id_value_wire.hpp"
#include "app/core/forms/date/date_picker.hpp"
#include "app/core/forms/date/date_picker_wire.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_values.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::screens::tasks {

// The one-step filter changes.
struct TasksSectionFilter {
    // Carries no data, so any two of these are equal; being the held case is the whole message.
    struct Everyone {
        friend bool operator==(const Everyone&, const Everyone&) = default;
    };
    struct Group {
        documents::people::group::ContactGroup group;
        friend bool operator==(const Group&, const Group&) = default;
    };
    struct Individual {
        orvella::commands::individual::IndividualTarget target;
        friend bool operator==(const Individual&, const Individual&) = default;
    };
    // A scope that names one item has no single case here. The four kinds of identifier in
    // TasksItemFilter are spread over TaskId, OccurrenceId, EntryId and ActionId, so an Item scope
    // holding a Task corresponds to TaskId.
    struct TaskId {
        domain_identifiers::TaskIdValue id;
        friend bool operator==(const TaskId&, const TaskId&) = default;
    };
    struct OccurrenceId {
        domain_identifiers::OccurrenceIdValue id;
        friend bool operator==(const OccurrenceId&, const OccurrenceId&) = default;
    };
    struct EntryId {
        domain_identifiers::EntryIdValue id;
        friend bool operator==(const EntryId&, const EntryId&) = default;
    };
    struct ActionId {
        domain_identifiers::ActionIdValue id;
        friend bool operator==(const ActionId&, const ActionId&) = default;
    };
    struct Status {
        TasksFilter status;
        friend bool operator==(const Status&, const Status&) = default;
    };
    struct Kind {
        TaskKindFilter kind;
        friend bool operator==(const Kind&, const Kind&) = default;
    };
    // Carries a complete set of list filters in one event, where Status, Kind and Owner each carry
    // one field of that set. A field left at its default still has a value, such as Open for the
    // status, so the sender cannot mark it as untouched.
    struct List {
        TasksSectionFiltersValue value;
        friend bool operator==(const List&, const List&) = default;
    };
    struct Owner {
        OwnerScope owner;
        friend bool operator==(const Owner&, const Owner&) = default;
    };
    // Holds a step of the date picker, not a finished date. StartDate and EndDate carry the same
    // event type, so the case itself tells which end of the range is edited.
    struct StartDate {
        forms::forms::date::date_picker::DatePickerEvent event;
        friend bool operator==(const StartDate&, const StartDate&) = default;
    };
    struct EndDate {
        forms::forms::date::date_picker::DatePickerEvent event;
        friend bool operator==(const EndDate&, const EndDate&) = default;
    };
    struct Search {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const Search&, const Search&) = default;
    };
    // The case "sentiment"; named apart from the sentiment type it holds.
    struct SentimentChoice {
        // Empty is a choice in its own right: the event still arrives and says that no sentiment
        // is picked.
        std::optional<Sentiment> sentiment;
        friend bool operator==(const SentimentChoice&, const SentimentChoice&) = default;
    };
    // Names neither end of the range, unlike StartDate and EndDate, and carries no picker event.
    struct ClearDates {
        friend bool operator==(const ClearDates&, const ClearDates&) = default;
    };
    struct ClearSearch {
        friend bool operator==(const ClearSearch&, const ClearSearch&) = default;
    };
    // The wire names at the end of the file follow this order, 17 cases to 17 names, with
    // SentimentChoice in the place of sentiment. Adding, removing or moving a case means changing
    // that list, and its count where the number changes.
    Variant<Everyone, Group, Individual, TaskId, OccurrenceId, EntryId, ActionId, Status, Kind,
            List, Owner, StartDate, EndDate, Search, SentimentChoice, ClearDates, ClearSearch>
        value;
    friend bool operator==(const TasksSectionFilter&, const TasksSectionFilter&) = default;
};

// "everyone", "group guide", "status completed", "start date", "search" (never the text).
std::string to_string(const TasksSectionFilter& filter);

struct TasksSectionEvent {
    struct Filter {
        TasksSectionFilter filter;
        friend bool operator==(const Filter&, const Filter&) = default;
    };
    struct Sort {
        TasksSortDirection direction;
        friend bool operator==(const Sort&, const Sort&) = default;
    };
    // The selection is not optional, so this event can name an item to select but cannot ask for
    // none.
    struct Select {
        TasksSelection selection;
        friend bool operator==(const Select&, const Select&) = default;
    };
    // An event holds one of the three, so a new filter and a new sort direction take two events.
    Variant<Filter, Sort, Select> value;

    // The filter event that selects `scope`.
    static TasksSectionEvent filter_scope(const TasksSectionScope& scope);
    friend bool operator==(const TasksSectionEvent&, const TasksSectionEvent&) = default;
};

std::string to_string(const TasksSectionEvent& event);

}  // namespace orvella::workspace_activity::screens::tasks

// The item cases are called taskId to actionId here, whereas TasksSelection calls its own task to
// action.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::screens::tasks::TasksSectionFilter,
                     "TasksSectionFilter", 17, everyone, group, individual, taskId, occurrenceId,
                     entryId, actionId, status, kind, list, owner, startDate, endDate, search,
                     sentiment, clearDates, clearSearch);
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::screens::tasks::TasksSectionEvent,
                     "TasksSectionEvent", 3, filter, sort, select);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::tasks::TasksSectionFilter);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::tasks::TasksSectionEvent);
