/*
 * Holds the fixed tables that say which properties an entity of each type carries, with their
 * titles, and answers lookups on them. The tables are constants, and the lookups return spans and
 * views into them without copying. properties and display_properties go through find, which
 * matches the type's name in all_properties, while value_title works from the Property it is
 * given. A new entity type needs its own property array, its display names and a row in
 * all_properties.
 */
#include "app/desktop/OrvellaKit/Intents/entity_catalog.hpp"

#include <array>
#include <ranges>

namespace orvella::kit::intents::catalog {
namespace {

// The two helpers fix the value kind, so a row in the tables below states just its name, its title
// and, where it applies, that it may be absent.
constexpr Property text_property(std::string_view property, Title title, bool optional = false) {
    return {property, title, PropertyValue::Text, optional};
}
constexpr Property day_property(std::string_view property, Title title, bool optional = false) {
    return {property, title, PropertyValue::Day, optional};
}

// Titles used by several entity types are named once here, so the same property reads alike in
// each. The first text is the key of the title, the second its English wording.
constexpr Title name_title{"active.action.name_label", "Name"};
constexpr Title first_name_title{"workspace.person.first_name_label", "First name"};
constexpr Title last_name_title{"workspace.person.last_name_label", "Last name"};
constexpr Title context_title{"active.group.context_label", "Context"};
constexpr Title subject_title{"active.action.target_label", "Who is this for?"};
constexpr Title subject_id_title{"app_intents.metadata.user_or_contact_id", "User or Contact ID"};
constexpr Title due_date_title{"app_intents.metadata.due_date", "Due Date"};
constexpr Title completed_date_title{"app_intents.metadata.completed_date", "Completed Date"};
constexpr Title occurrence_id_title{"app_intents.metadata.occurrence_id", "Occurrence ID"};
constexpr Title scheduled_date_title{"app_intents.metadata.scheduled_date", "Scheduled Date"};
constexpr Title status_title{"active.tasks.status", "Status"};

// The order of the rows is the order in which properties() lists them, so moving a row changes
// what the callers see.
constexpr std::array contact_properties{
    text_property("name", name_title),
    text_property("firstName", first_name_title),
    text_property("lastName", last_name_title),
    text_property("context", context_title),
    text_property("groupId", {"app_intents.metadata.group_id", "Group ID"}),
    text_property("group", {"active.sidebar.group_filter", "Group"}),
    Property{"active", {"active.sidebar.lifecycle.active", "Active"}, PropertyValue::Flag, false},
};
constexpr std::array group_properties{text_property("name", name_title),
                                      text_property("context", context_title)};
constexpr std::array user_properties{
    text_property("firstName", first_name_title),
    text_property("lastName", last_name_title),
    text_property("context", {"active.workspace.user_context_label", "Your direction"}),
};
// The three rows marked true may be missing from an action's map, so a reader has to expect a map
// without "recurrence", "startsOn" or "endsOn".
constexpr std::array action_properties{
    text_property("title", name_title),
    text_property("subject", subject_title),
    text_property("subjectId", subject_id_title),
    text_property("kind", {"active.action.kind_label", "Action type"}),
    text_property("owner", {"active.action.owner_label", "Owner"}),
    text_property("recurrence", {"active.action.recurrence_label", "Repeats"}, true),
    day_property("startsOn", {"app_intents.metadata.starts_on", "Starts On"}, true),
    day_property("endsOn", {"app_intents.metadata.ends_on", "Ends On"}, true),
    day_property("dueDate", due_date_title),
};
// These titles pair by position with the words of "schedule|journal" below: the first title
// belongs to the first word. A new case needs a word and a title at the same place.
constexpr std::array task_kind_titles{Title{"active.tasks.kind.schedule", "Schedule"},
                                      Title{"active.tasks.kind.journal", "Journal"}};
constexpr Enumeration task_kind{
    "schedule|journal", {"active.tasks.kind", "Kind"}, task_kind_titles};

// The "kind" row points at task_kind, which is what lets value_title turn its case name into a
// title. Rows without that pointer hold free text, a flag or a day.
constexpr std::array task_properties{
    text_property("title", name_title),
    text_property("subject", subject_title),
    text_property("subjectId", subject_id_title),
    Property{"kind", task_kind.name, PropertyValue::Text, false, &task_kind},
    day_property("dueDate", due_date_title),
    day_property("completedDate", completed_date_title, true),
    text_property("occurrenceId", occurrence_id_title, true),
};
constexpr std::array occurrence_properties{
    text_property("title", name_title),
    text_property("actionId", {"app_intents.metadata.action_id", "Action ID"}),
    text_property("subject", subject_title),
    text_property("subjectId", subject_id_title),
    day_property("scheduledDate", scheduled_date_title),
    text_property("status", status_title),
};
constexpr std::array entry_properties{
    text_property("title", name_title),
    text_property("subject", subject_title),
    text_property("subjectId", subject_id_title),
    text_property("occurrenceId", occurrence_id_title),
    day_property("scheduledDate", scheduled_date_title),
    day_property("completedDate", completed_date_title, true),
    text_property("status", status_title),
    text_property("observations", {"active.tasks.journal.observations_label", "Observations"},
                  true),
    text_property("sentiment", {"active.tasks.journal.sentiment_label", "Reaction"}, true),
    text_property("comments", {"active.tasks.journal.comments_label", "Comments"}, true),
};

// The names here must match property names in the tables above, since the display title is made
// from the values found under them. For a user with "firstName" Mia and "lastName" Berg, the title
// is "Mia Berg".
constexpr std::array<std::string_view, 1> by_name{"name"};
constexpr std::array<std::string_view, 1> by_title{"title"};
constexpr std::array<std::string_view, 2> by_names{"firstName", "lastName"};

struct EntityProperties {
    std::string_view entity;
    std::span<const Property> properties;
    std::span<const std::string_view> display;
};

// Each row views arrays with static storage, so a span handed out from here stays valid for the
// whole run of the program.
constexpr std::array all_properties{
    EntityProperties{"Contact", contact_properties, by_name},
    EntityProperties{"Group", group_properties, by_name},
    EntityProperties{"User", user_properties, by_names},
    EntityProperties{"Action", action_properties, by_title},
    EntityProperties{"Task", task_properties, by_title},
    EntityProperties{"Occurrence", occurrence_properties, by_title},
    EntityProperties{"Entry", entry_properties, by_title},
};

// The match is exact and case-sensitive: "Task" is found, "task" gives null.
const EntityProperties* find(std::string_view entity) {
    for (const auto& candidate : all_properties) {
        if (candidate.entity == entity) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace

// An unknown type gives an empty span, so a caller can loop over the answer without testing for it
// first.
std::span<const Property> properties(std::string_view entity) {
    const auto* found = find(entity);
    return found == nullptr ? std::span<const Property>() : found->properties;
}

// For the task kind, "journal" is the word at index 1 and gives "Journal"; a word outside the
// enumeration comes back unchanged. In that case the returned view refers to the caller's own text
// and lives no longer than it does.
std::string_view value_title(const Property& property, std::string_view value) {
    if (property.cases == nullptr) {
        return value;
    }
    std::size_t index = 0;
    for (const auto word : std::views::split(property.cases->cases, '|')) {
        // The size test keeps a word that has no title at its place from reading past the titles;
        // its value is then returned as it is.
        if (std::string_view(word.begin(), word.end()) == value &&
            index < property.cases->titles.size()) {
            return property.cases->titles[index].english;
        }
        ++index;
    }
    return value;
}

// The order matters, as the values are joined in it: a user's first name comes before the last
// name.
std::span<const std::string_view> display_properties(std::string_view entity) {
    const auto* found = find(entity);
    return found == nullptr ? std::span<const std::string_view>() : found->display;
}

}  // namespace orvella::kit::intents::catalog
