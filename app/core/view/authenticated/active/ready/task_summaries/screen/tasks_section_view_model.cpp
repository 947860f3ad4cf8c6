/*
 * Builds the tasks section's controls and scope from its state: the filter choices, date pickers,
 * search, sort control, selected item and a one-line summary. A choice carries its text, whether
 * it matches the current state, and the root event to send when it is picked, so the view needs no
 * knowledge of the section's rules. `tasks_section_view_model` is the entry point and hands the
 * filter part to `tasks_filter_control_view_model`. The contact choices arrive already built, from
 * `individual_choices` or from a memo that uses the same two helpers, and must have been made for
 * the section's current scope and locale.
 */
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_section_view_model.hpp"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/core/commands/individual.hpp"
#include "app/core/documents/id.hpp"
#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_sort_control.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/summary_values.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/components/date/date_format.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_section.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_section_event.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::screen {

namespace {

using commands::individual::IndividualTarget;
using components::catalog_text;
using documents::people::group::ContactGroup;
using forms::forms::date::date_picker::DatePickerEvent;
using ::orvella::workspace_activity::screens::tasks::OwnerScope;
using ::orvella::workspace_activity::screens::tasks::TaskKindFilter;
using ::orvella::workspace_activity::screens::tasks::TasksFilter;
using ::orvella::workspace_activity::screens::tasks::TasksSection;
using ::orvella::workspace_activity::screens::tasks::TasksSectionEvent;
using ::orvella::workspace_activity::screens::tasks::TasksSectionFilter;
using ::orvella::workspace_activity::screens::tasks::TasksSectionScope;
using ::orvella::workspace_activity::screens::tasks::TasksSelection;
using ::orvella::workspace_activity::screens::tasks::TasksSortDirection;
using Sentiment = documents::work::reaction::Sentiment;

// The order here is the order in which the group choices are listed.
constexpr ContactGroup kGroups[] = {ContactGroup::Align, ContactGroup::Partner, ContactGroup::Guide,
                                    ContactGroup::Network};

// Wraps a filter change twice, as a section event and then as a root event, so the controls below
// name just the filter they change.
model::Event filter_event(TasksSectionFilter filter) {
    return tasks_section_root_event(
        TasksSectionEvent{TasksSectionEvent::Filter{std::move(filter)}});
}

// Scope changes go through `filter_scope` instead of a `Filter` event, so they need a helper of
// their own.
model::Event scope_event(const TasksSectionScope& scope) {
    return tasks_section_root_event(TasksSectionEvent::filter_scope(scope));
}

// The name comes from the document and not from the enum, so the summary, the group choices and
// the section's scope show the same one.
contact_group::ContactGroupViewModel group_look(ContactGroup group,
                                                const domain::workspace::WorkspaceReader& reader,
                                                localization::Locale locale) {
    return contact_group::contact_group_view_model(
        group, domain::workspace::group_name(reader.document(), group), locale);
}

// Used for both the status choices and the summary line, which keeps their wording the same. Open
// is the fallback for a value without a case.
std::string status_text(TasksFilter status, localization::Locale locale) {
    switch (status) {
        case TasksFilter::Completed:
            return catalog_text("active.tasks.completed", locale);
        case TasksFilter::All:
            return catalog_text("active.tasks.status.all", locale);
        default:
            return catalog_text("active.tasks.status.open", locale);
    }
}

std::string kind_text(TaskKindFilter kind, localization::Locale locale) {
    switch (kind) {
        case TaskKindFilter::Schedule:
            return catalog_text("active.tasks.kind.schedule", locale);
        case TaskKindFilter::Journal:
            return catalog_text("active.tasks.kind.journal", locale);
        default:
            return catalog_text("active.tasks.kind.all", locale);
    }
}

// `All` has no text of its own and shares the one of the status filter.
std::string owner_text(OwnerScope owner, localization::Locale locale) {
    switch (owner) {
        case OwnerScope::Mine:
            return catalog_text("active.tasks.owner.mine", locale);
        case OwnerScope::Theirs:
            return catalog_text("active.tasks.owner.theirs", locale);
        default:
            return catalog_text("active.tasks.status.all", locale);
    }
}

bool is_user(const IndividualTarget& target) {
    return get_if<IndividualTarget::User>(&target.value) != nullptr;
}

// Names the scope for the summary line. The cases are told apart at compile time, and what is not
// everyone, a group or an individual ends in the general text for a selected item.
std::string scope_text(const TasksSection& section,
                       const domain::workspace::WorkspaceReader& reader,
                       const avatar::WorkspaceAvatarStatuses& avatars,
                       localization::Locale locale) {
    return orvella::visit(
        [&](const auto& scope) -> std::string {
            using Case = std::decay_t<decltype(scope)>;
            if constexpr (std::is_same_v<Case, TasksSectionScope::Everyone>) {
                return catalog_text("active.tasks.scope.everyone", locale);
            } else if constexpr (std::is_same_v<Case, TasksSectionScope::Group>) {
                return group_look(scope.group, reader, locale).name;
            } else if constexpr (std::is_same_v<Case, TasksSectionScope::Individual>) {
                // The user is shown by the same label as the user's scope choice, not by the name
                // of the target.
                if (is_user(scope.target)) {
                    return catalog_text("active.sidebar.user", locale);
                }
                // Goes through the target's view model so that a contact the reader does not find
                // gets the unknown-contact text here too.
                return individual_target_view_model(scope.target, reader, avatars, locale).name;
            } else {
                return catalog_text("active.tasks.scope.selected_item", locale);
            }
        },
        section.scope.value);
}

// "2025-03-05–", "–2025-03-07", both dashed, one date when equal; "All Dates" without dates.
std::string date_range_text(const TasksSection& section, localization::Locale locale) {
    const auto& dates = section.filters.dates;
    const std::string dash = "\u2013";
    const auto label = [&](const temporal::date::Date& date) {
        return components::date::full_date_label_for_locale(date, locale);
    };
    // Both ends are tested first; otherwise a full range would match the test for a start date
    // alone and lose its end.
    if (dates.from && dates.to) {
        return *dates.from == *dates.to ? label(*dates.from)
                                        : label(*dates.from) + dash + label(*dates.to);
    }
    if (dates.from) {
        return label(*dates.from) + dash;
    }
    if (dates.to) {
        return dash + label(*dates.to);
    }
    return catalog_text("active.tasks.dates.all", locale);
}

// Joins what is filtered and how many tasks match. Status, scope and count are always there; the
// kind, owner and dates appear only when they narrow the list. `total` counts the matches before
// paging.
std::string summary_line(const TasksSection& section, std::string scope, std::uint64_t total,
                         localization::Locale locale) {
    const auto& filters = section.filters;
    std::vector<std::string> parts{status_text(filters.status, locale), std::move(scope)};
    if (filters.kind != TaskKindFilter::All) {
        parts.push_back(kind_text(filters.kind, locale));
    }
    if (filters.owner != OwnerScope::All) {
        parts.push_back(owner_text(filters.owner, locale));
    }
    if (filters.dates.from || filters.dates.to) {
        parts.push_back(date_range_text(section, locale));
    }
    // One match has its own message, and any other number, 0 included, goes through the message
    // with a count.
    parts.push_back(total == 1 ? catalog_text("active.tasks.count.one", locale)
                               : components::catalog_text_with("active.tasks.count.many", locale,
                                                               {{"count", total}}));
    std::string line;
    for (const auto& part : parts) {
        // The separator goes in front of a part once the line has text, so there is none at either
        // end: three parts get two separators.
        line += line.empty() ? part : " \u00b7 " + part;
    }
    return line;
}

// Builds the two pickers and the texts around them. Both pickers are the same kind of view, so the
// event each one wraps its changes in is what tells a start date from an end date.
TasksDateFilterViewModel date_filter(const TasksSection& section, localization::Locale locale,
                                     temporal::date::Date today) {
    // `today` goes to the section for the pickers' state and again to both view models below.
    const auto [start, end] = section.date_pickers(today);
    auto start_view = components::date::DatePickerViewModel::for_any_date(
        start, today, locale, [](DatePickerEvent event) {
            return filter_event({TasksSectionFilter::StartDate{std::move(event)}});
        });
    start_view.label = catalog_text("active.tasks.dates.from", locale);
    auto end_view = components::date::DatePickerViewModel::for_any_date(
        end, today, locale, [](DatePickerEvent event) {
            return filter_event({TasksSectionFilter::EndDate{std::move(event)}});
        });
    end_view.label = catalog_text("active.tasks.dates.to", locale);
    // One end is enough for there to be something to clear. With neither set, the clear event is
    // left out while its label is still sent.
    const bool dated = section.filters.dates.from || section.filters.dates.to;
    return {catalog_text("active.tasks.dates", locale),
            date_range_text(section, locale),
            std::move(start_view),
            std::move(end_view),
            catalog_text("active.tasks.dates.clear", locale),
            catalog_text("components.date.done", locale),
            dated ? std::optional<wire::Boxed<model::Event>>(
                        filter_event({TasksSectionFilter::ClearDates{}}))
                  : std::nullopt};
}

// Lists the sentiments with a first choice that stands for no filter.
TasksSentimentFilterViewModel sentiment_filter(const TasksSection& section,
                                               localization::Locale locale) {
    // The id doubles as the end of the catalog key, so renaming one changes the text looked up:
    // "negative" reads "active.tasks.journal.sentiment.negative".
    const std::pair<const char*, std::optional<Sentiment>> choices[] = {
        {"all", std::nullopt},
        {"negative", Sentiment::Negative},
        {"neutral", Sentiment::Neutral},
        {"positive", Sentiment::Positive}};
    TasksSentimentFilterViewModel filter{
        catalog_text("active.tasks.journal.sentiment_label", locale), {}};
    for (const auto& [id, sentiment] : choices) {
        // "all" has no sentiment and so borrows the general text instead of a key made from its
        // id.
        const std::string key = sentiment ? std::string("active.tasks.journal.sentiment.") + id
                                          : std::string("active.tasks.status.all");
        // Two empty optionals compare equal, so without a sentiment filter "all" is the selected
        // choice, and its event carries the empty value that removes the filter.
        filter.choices.push_back({id, catalog_text(key, locale),
                                  section.filters.sentiment == sentiment,
                                  filter_event({TasksSectionFilter::SentimentChoice{sentiment}})});
    }
    return filter;
}

// False for a scope that is not a group at all, not just for another group.
bool scoped_to_group(const TasksSection& section, ContactGroup group) {
    const auto* scope = get_if<TasksSectionScope::Group>(&section.scope.value);
    return scope != nullptr && scope->group == group;
}

// Returns a pointer into `choices`, or null when none is selected. It holds only while the vector
// is neither changed nor moved.
template <class Choice>
const Choice* first_selected(const std::vector<Choice>& choices) {
    const auto found = std::find_if(choices.begin(), choices.end(),
                                    [](const Choice& choice) { return choice.selected; });
    return found == choices.end() ? nullptr : &*found;
}

// Serves both the selected item and a scope narrowed to one item. The last branch takes whatever
// is not a task, occurrence or entry, so a new alternative with an `id` of the same shape would
// compile and be shown as an action.
TasksSelectionViewModel selection_view_model(const TasksSelection& selection) {
    return orvella::visit(
        [](const auto& item) -> TasksSelectionViewModel {
            using Case = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<Case, TasksSelection::Task>) {
                return {TasksSelectionViewModel::Task{item.id.as_str()}};
            } else if constexpr (std::is_same_v<Case, TasksSelection::Occurrence>) {
                return {TasksSelectionViewModel::Occurrence{item.id.as_str()}};
            } else if constexpr (std::is_same_v<Case, TasksSelection::Entry>) {
                return {TasksSelectionViewModel::Entry{item.id.as_str()}};
            } else {
                return {TasksSelectionViewModel::Action{item.id.as_str()}};
            }
        },
        selection.value);
}

}  // namespace

// A scope on the user is an individual scope as well, but holds no contact, so it gives false for
// every contact. The memo calls this to find the choices whose selected flag is out of date.
bool scopes_contact(const TasksSectionScope& scope, const documents::id::ContactId& contact) {
    const auto* individual = get_if<TasksSectionScope::Individual>(&scope.value);
    if (individual == nullptr) {
        return false;
    }
    const auto* scoped = get_if<IndividualTarget::Contact>(&individual->target.value);
    return scoped != nullptr && scoped->id == contact;
}

// The result depends on the contact's id and names, the locale and whether the scope is on this
// contact, and on nothing else. The memo relies on that to reuse a choice: an input added here
// would need a matching reason to rebuild there.
TasksScopeFilterChoiceViewModel individual_choice(const documents::id::ContactId& contact,
                                                  const std::string& first_name,
                                                  const std::string& last_name,
                                                  const TasksSectionScope& scope,
                                                  localization::Locale locale) {
    const IndividualTarget target{IndividualTarget::Contact{contact}};
    // The prefix keeps a contact's choice id apart from "everyone", "user" and the "group-" ids in
    // the same control.
    return {"contact-" + documents::id::to_string(contact),
            workspace_activity::active::target_name_or_fallback(
                target::TargetKindViewModel::Contact,
                workspace_activity::active::contact_name(first_name, last_name), locale),
            scopes_contact(scope, contact), scope_event({TasksSectionScope::Individual{target}})};
}

// Two contacts may have the same label; the id then decides, so their order does not change from
// one render to the next. The memo places its rows by this same order, which keeps its list equal
// to the one `individual_choices` sorts.
bool individual_choice_before(const TasksScopeFilterChoiceViewModel& left,
                              const TasksScopeFilterChoiceViewModel& right) {
    return std::tie(left.label, left.id) < std::tie(right.label, right.id);
}

// The list made anew from the document, for callers that keep none.
IndividualChoices individual_choices(const documents::workspace::WorkspaceDocument& document,
                                     const TasksSectionScope& scope, localization::Locale locale) {
    std::vector<TasksScopeFilterChoiceViewModel> choices;
    choices.reserve(document.contacts.size());
    for (const auto& [id, contact] : document.contacts) {
        choices.push_back(
            individual_choice(id, contact.first_name, contact.last_name, scope, locale));
    }
    // Sorted as plain values and put into the returned list afterwards, with move iterators so
    // that the strings are moved and not copied.
    std::sort(choices.begin(), choices.end(), individual_choice_before);
    return {std::make_move_iterator(choices.begin()), std::make_move_iterator(choices.end())};
}

// A target without a contact is taken to be the user.
target::TargetViewModel individual_target_view_model(
    const IndividualTarget& target, const domain::workspace::WorkspaceReader& reader,
    const avatar::WorkspaceAvatarStatuses& avatars, localization::Locale locale) {
    const auto* contact = get_if<IndividualTarget::Contact>(&target.value);
    if (contact == nullptr) {
        return target_view_model(reader, avatars,
                                 documents::people::individual::IndividualId::user(), locale);
    }
    if (reader.contact(contact->id) == nullptr) {
        return {target::TargetKindViewModel::Contact,
                documents::id::to_string(contact->id),
                catalog_text("active.tasks.unknown_contact", locale),
                {avatar::AvatarStatusViewModel::Unavailable{}}};
    }
    return target_view_model(
        reader, avatars, documents::people::individual::IndividualId::contact(contact->id), locale);
}

// Fills the control group by group from the section's state. The section's scope holds one case at
// a time, so at most one of everyone, the user, the groups and the contacts is selected, and none
// when the scope is a single item.
TasksFilterControlViewModel tasks_filter_control_view_model(
    const TasksSection& section, const domain::workspace::WorkspaceReader& reader,
    const avatar::WorkspaceAvatarStatuses& avatars, std::uint64_t total,
    localization::Locale locale, temporal::date::Date today, IndividualChoices individuals) {
    const auto& filters = section.filters;
    TasksFilterControlViewModel control;
    const auto search_label = catalog_text("active.tasks.search", locale);
    control.search = components::text::TextInputViewModel::single_line_with_placeholder(
        search_label, search_label, section.search_input);
    // Tests the text in the input, not the search filter in force, so the clear command follows
    // what the field shows.
    if (!section.search_input.value.empty()) {
        control.clear_search = components::command::Command{
            catalog_text("active.tasks.search.clear", locale), std::nullopt,
            components::command::CommandAction::ClearTaskSearch,
            filter_event({TasksSectionFilter::ClearSearch{}}), true};
    }
    control.dates = date_filter(section, locale, today);
    control.sentiment = sentiment_filter(section, locale);
    control.label = catalog_text("active.tasks.filter", locale);
    control.summary =
        summary_line(section, scope_text(section, reader, avatars, locale), total, locale);
    control.status_label = catalog_text("active.tasks.status", locale);
    // The order in which the choices are shown. Each pairs the section's status, used for the text
    // and event, with the view's own value for it.
    const std::pair<TasksFilter, filter::TaskSummaryStatusFilterViewModel> statuses[] = {
        {TasksFilter::All, filter::TaskSummaryStatusFilterViewModel::All},
        {TasksFilter::Open, filter::TaskSummaryStatusFilterViewModel::Open},
        {TasksFilter::Completed, filter::TaskSummaryStatusFilterViewModel::Completed}};
    for (const auto& [status, value] : statuses) {
        control.status_choices.push_back({status_text(status, locale), filters.status == status,
                                          value,
                                          filter_event({TasksSectionFilter::Status{status}})});
    }
    control.kind_label = catalog_text("active.tasks.kind", locale);
    for (const auto kind :
         {TaskKindFilter::All, TaskKindFilter::Schedule, TaskKindFilter::Journal}) {
        control.kind_choices.push_back({kind_text(kind, locale), filters.kind == kind, kind,
                                        filter_event({TasksSectionFilter::Kind{kind}})});
    }
    control.scope_label = catalog_text("active.tasks.scope", locale);
    control.everyone = {"everyone", catalog_text("active.tasks.scope.everyone", locale),
                        get_if<TasksSectionScope::Everyone>(&section.scope.value) != nullptr,
                        scope_event({TasksSectionScope::Everyone{}})};
    const IndividualTarget user{IndividualTarget::User{}};
    const auto* individual = get_if<TasksSectionScope::Individual>(&section.scope.value);
    // An individual scope is not enough to select this choice, since it may be on a contact; the
    // target has to be the user.
    control.user = {"user", catalog_text("active.sidebar.user", locale),
                    individual != nullptr && is_user(individual->target),
                    scope_event({TasksSectionScope::Individual{user}})};
    for (const auto group : kGroups) {
        control.groups.push_back(
            {"group-" + std::string(documents::people::group::to_string(group)),
             group_look(group, reader, locale).name, scoped_to_group(section, group),
             scope_event({TasksSectionScope::Group{group}})});
    }
    // Taken after the loop, because pushing more groups could move the vector's storage and leave
    // the pointer dangling.
    const auto* group = first_selected(control.groups);
    control.groups_selected = group != nullptr;
    // The label of the whole list names the group in scope, so it can be read without opening the
    // list; with no group in scope it is the general text.
    control.groups_label = group
                               ? components::catalog_text_with("active.tasks.scope.selected_group",
                                                               locale, {{"group", group->label}})
                               : catalog_text("active.tasks.scope.groups", locale);
    // Moved in before the search below, so that `chosen` points at a choice the control owns. The
    // selected flags are used as they came: choices built for another scope would show the wrong
    // contact.
    control.individuals = std::move(individuals);
    // `first_selected` does not fit here, as these elements are shared handles that have to be
    // dereferenced to reach the flag.
    const auto found = std::ranges::find_if(
        control.individuals, [](const auto& choice) { return std::as_const(choice)->selected; });
    const auto* chosen = found == control.individuals.end() ? nullptr : &*std::as_const(*found);
    control.individuals_selected = chosen != nullptr;
    control.individuals_label =
        chosen ? components::catalog_text_with("active.tasks.scope.selected_individual", locale,
                                               {{"individual", chosen->label}})
               : catalog_text("active.tasks.scope.individuals", locale);
    control.owner_label = catalog_text("active.tasks.owner", locale);
    const std::pair<const char*, OwnerScope> owners[] = {
        {"all", OwnerScope::All}, {"mine", OwnerScope::Mine}, {"theirs", OwnerScope::Theirs}};
    for (const auto& [id, owner] : owners) {
        control.owner_choices.push_back({id, owner_text(owner, locale), filters.owner == owner,
                                         filter_event({TasksSectionFilter::Owner{owner}})});
    }
    return control;
}

// Puts the scope, the filter control, the sort control and the selection together. `individuals`
// is taken by value and passed on by move, so the list is not copied on its way to the control.
TasksSectionViewModel tasks_section_view_model(const TasksSection& section,
                                               const domain::workspace::WorkspaceReader& reader,
                                               const avatar::WorkspaceAvatarStatuses& avatars,
                                               std::uint64_t total, localization::Locale locale,
                                               temporal::date::Date today,
                                               IndividualChoices individuals) {
    TasksSectionViewModel view;
    view.scope = orvella::visit(
        [&](const auto& scope) -> TasksSectionScopeViewModel {
            using Case = std::decay_t<decltype(scope)>;
            if constexpr (std::is_same_v<Case, TasksSectionScope::Everyone>) {
                return {TasksSectionScopeViewModel::Everyone{}};
            } else if constexpr (std::is_same_v<Case, TasksSectionScope::Group>) {
                return {TasksSectionScopeViewModel::Group{group_look(scope.group, reader, locale)}};
            } else if constexpr (std::is_same_v<Case, TasksSectionScope::Individual>) {
                return {TasksSectionScopeViewModel::Individual{
                    individual_target_view_model(scope.target, reader, avatars, locale)}};
            } else {
                // The scope's item is its own type with the same alternatives, so the inner visit
                // wraps the one it holds as a `TasksSelection`, and both kinds of item then go
                // through one conversion.
                return {TasksSectionScopeViewModel::Item{selection_view_model(orvella::visit(
                    [](const auto& item) { return TasksSelection{item}; }, scope.item.value))}};
            }
        },
        section.scope.value);
    view.filters = tasks_filter_control_view_model(section, reader, avatars, total, locale, today,
                                                   std::move(individuals));
    view.sort = tasks_sort_control_view_model(section.sort_direction, locale);
    // `selected` stays unset when nothing is selected, whatever the scope is: a scope on an item
    // does not count as a selection.
    if (section.selection) {
        view.selected = selection_view_model(*section.selection);
    }
    return view;
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen
