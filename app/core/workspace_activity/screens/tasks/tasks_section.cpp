/*
 * Keeps the state of a tasks list: its scope, filters, sort direction, search text, date pickers
 * and selection. A section starts from the workspace or from a destination, filter events then
 * change it through `apply_filter`, and `visible_tasks` asks the memo for the list those settings
 * give. `apply_filter` leaves the selection alone, so `reconcile_selection` has to run afterwards
 * to drop a selection the new list no longer shows. Selecting goes through `set_selection`, which
 * also finds the occurrence behind the item and sets up its date picker.
 */
#include "app/core/workspace_activity/screens/tasks/tasks_section.hpp"

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

#include "app/core/workspace_activity/trimmed_text.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::screens::tasks {

namespace {

constexpr const char* kTasksSectionTarget = "workspace_activity::screens::tasks";

using forms::forms::date::date_picker::DatePicker;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;

// Marked as the user's text, unlike the empty content `ClearSearch` puts in place, which is the
// core's own.
TextContent empty_search() {
    return TextContent{"", ContentSource::User};
}

// The direction a status starts with. It is applied when a section opens from a destination and
// when a filter changes the status, so a direction chosen by hand lasts until then.
TasksSortDirection direction_for(TasksFilter status) {
    return status == TasksFilter::Completed ? TasksSortDirection::Descending
                                            : TasksSortDirection::Ascending;
}

// With no date the picker keeps its default choice, which is how an unset bound is shown.
DatePicker picker_on(std::optional<temporal::date::Date> date) {
    DatePicker picker;
    if (date) {
        picker.choice = *date;
    }
    return picker;
}

// Turns a failed lookup into a warning and no occurrence, so the selection itself stands and
// merely goes without a date picker.
std::optional<documents::id::OccurrenceId> resolved_or_warn(
    Result<documents::id::OccurrenceId, domain::error::Error> resolved, std::string_view what) {
    if (!resolved) {
        ORVELLA_LOG_WARN(kTasksSectionTarget, "tasks selection could not resolve " +
                                                  std::string(what) + ": " +
                                                  domain::error::to_string(resolved.error()));
        return std::nullopt;
    }
    return *resolved;
}

// The action's occurrence to show: active ones first, then the earliest, then by id.
std::optional<documents::id::OccurrenceId> occurrence_for_action(
    const documents::id::ActionId& action, const domain::workspace::WorkspaceReader& reader) {
    std::optional<std::tuple<bool, temporal::date::Date, documents::id::OccurrenceId>> best;
    // Goes through every occurrence of the document, so the cost grows with the workspace and not
    // with the action's own occurrences.
    for (const auto& [id, occurrence] : reader.document().occurrences) {
        if (occurrence.action_id != action) {
            continue;
        }
        // Tuples compare from left to right and false sorts before true, hence the negation. With
        // an inactive occurrence on 3 March and active ones on 10 and 5 March, the candidates are
        // (true, 3), (false, 10) and (false, 5), and the one on 5 March wins. The id settles equal
        // dates, so the result does not depend on the order of the walk.
        std::tuple candidate{!reader.occurrence_is_active(id), occurrence.date, id};
        if (!best || candidate < *best) {
            best = candidate;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return std::get<2>(*best);
}

// A new section whose lists `memo` keeps, when one is given.
TasksSection section_listed_by(std::shared_ptr<TaskListMemo> memo) {
    TasksSection section;
    // A null memo leaves the section with the one it was constructed with; assigning null would
    // break `visible_tasks`, which dereferences it.
    if (memo != nullptr) {
        section.memo = std::move(memo);
    }
    return section;
}

}  // namespace

// Writes the bounds as ISO text, the form `from_workspace_with_destination` reads back without
// checking. An absent bound stays absent. The selection starts empty and is added through
// `with_selection`.
TasksDestination TasksDestination::for_list(PeopleScope scope, TasksFilter status, OwnerScope owner,
                                            std::optional<temporal::date::Date> from,
                                            std::optional<temporal::date::Date> to) {
    const auto iso = [](std::optional<temporal::date::Date> date) -> std::optional<std::string> {
        if (!date) {
            return std::nullopt;
        }
        return date->into_iso_string();
    };
    return TasksDestination{std::move(scope), status, owner, {iso(from), iso(to)}, std::nullopt};
}

// Callable only on an expiring destination, whose contents move into the result, so it chains
// directly onto `for_list` without copying.
TasksDestination TasksDestination::with_selection(TasksSelection chosen) && {
    selection = std::move(chosen);
    return std::move(*this);
}

// Filters that carry a search, a date edit or a sentiment are described by name alone, so the text
// typed into the search does not appear in the description. A whole list is told by its status
// only.
std::string to_string(const TasksSectionFilter& filter) {
    using F = TasksSectionFilter;
    return orvella::visit(
        orvella::Overloaded{
            [](const F::Everyone&) { return std::string("everyone"); },
            [](const F::Group& f) {
                return "group " + std::string(documents::people::group::to_string(f.group));
            },
            [](const F::Individual& f) {
                return "individual " + orvella::commands::individual::to_string(f.target);
            },
            [](const F::TaskId& f) { return "task " + f.id.as_str(); },
            [](const F::OccurrenceId& f) { return "occurrence " + f.id.as_str(); },
            [](const F::EntryId& f) { return "entry " + f.id.as_str(); },
            [](const F::ActionId& f) { return "action " + f.id.as_str(); },
            [](const F::Status& f) { return "status " + to_string(f.status); },
            [](const F::Kind& f) { return "kind " + to_string(f.kind); },
            [](const F::List& f) { return "list " + to_string(f.value.status); },
            [](const F::Owner& f) { return "owner " + to_string(f.owner); },
            [](const F::StartDate&) { return std::string("start date"); },
            [](const F::EndDate&) { return std::string("end date"); },
            [](const F::Search&) { return std::string("search"); },
            [](const F::SentimentChoice&) { return std::string("sentiment"); },
            [](const F::ClearDates&) { return std::string("clear dates"); },
            [](const F::ClearSearch&) { return std::string("clear search"); }},
        filter.value);
}

std::string to_string(const TasksSectionEvent& event) {
    using E = TasksSectionEvent;
    return orvella::visit(
        orvella::Overloaded{[](const E::Filter& e) { return "filter " + to_string(e.filter); },
                            [](const E::Sort& e) { return "sort " + to_string(e.direction); },
                            [](const E::Select& e) { return "select " + to_string(e.selection); }},
        event.value);
}

// The counterpart of the scope cases in `apply_filter`: applying the returned event gives a
// section this same scope again. A new kind of scope needs a case in both.
TasksSectionEvent TasksSectionEvent::filter_scope(const TasksSectionScope& scope) {
    using F = TasksSectionFilter;
    using Item = TasksItemFilter;
    const auto wrap = [](auto filter) {
        return TasksSectionEvent{Filter{TasksSectionFilter{std::move(filter)}}};
    };
    return orvella::visit(
        orvella::Overloaded{
            [&](const TasksSectionScope::Everyone&) { return wrap(F::Everyone{}); },
            [&](const TasksSectionScope::Group& g) { return wrap(F::Group{g.group}); },
            [&](const TasksSectionScope::Individual& i) { return wrap(F::Individual{i.target}); },
            [&](const TasksSectionScope::Item& item) {
                return orvella::visit(
                    orvella::Overloaded{
                        [&](const Item::Task& t) { return wrap(F::TaskId{t.id}); },
                        [&](const Item::Occurrence& o) { return wrap(F::OccurrenceId{o.id}); },
                        [&](const Item::Entry& e) { return wrap(F::EntryId{e.id}); },
                        [&](const Item::Action& a) { return wrap(F::ActionId{a.id}); }},
                    item.item.value);
            }},
        scope.value);
}

// The search text is set before reconciling, but the scope and filters stay at their defaults, so
// the first selection comes from the default list.
TasksSection TasksSection::from_workspace(const TasksContext& context, bool select_first,
                                          std::shared_ptr<TaskListMemo> memo) {
    auto section = section_listed_by(std::move(memo));
    section.search_input = empty_search();
    section.reconcile_selection(context, select_first);
    return section;
}

TasksSection TasksSection::from_workspace_with_destination(const TasksContext& context,
                                                           const TasksDestination& destination,
                                                           bool user_directed,
                                                           std::shared_ptr<TaskListMemo> memo) {
    using orvella::commands::individual::IndividualTarget;
    auto section = section_listed_by(std::move(memo));
    section.search_input = empty_search();
    // `Me` becomes the individual target for the user, so it shares a scope with lists narrowed to
    // one person. A contact's id is converted to the document's id type without checking that the
    // contact exists.
    section.scope = orvella::visit(
        orvella::Overloaded{
            [](const PeopleScope::Everyone&) {
                return TasksSectionScope{TasksSectionScope::Everyone{}};
            },
            [](const PeopleScope::Me&) {
                return TasksSectionScope{
                    TasksSectionScope::Individual{IndividualTarget{IndividualTarget::User{}}}};
            },
            [](const PeopleScope::Group& g) {
                return TasksSectionScope{TasksSectionScope::Group{g.group}};
            },
            [](const PeopleScope::Contact& c) {
                return TasksSectionScope{TasksSectionScope::Individual{IndividualTarget{
                    IndividualTarget::Contact{documents::id::ContactId::from(c.contact_id)}}}};
            }},
        destination.scope.value);
    section.filters.status = destination.status;
    section.filters.owner = destination.owner;
    // The destination's dates were written by the core itself.
    const auto read =
        [](const std::optional<std::string>& text) -> std::optional<temporal::date::Date> {
        if (!text) {
            return std::nullopt;
        }
        // Unchecked parsing relies on the text having been produced by `into_iso_string`; a
        // destination built elsewhere must keep to the same format.
        return temporal::date::Date::from_str_unchecked(*text);
    };
    section.filters.dates = {read(destination.dates.from), read(destination.dates.to)};
    section.sort_direction = direction_for(destination.status);

    // The scope, filters and direction must be in place by now, because the requested item is
    // taken only if the list they give shows it. An item filtered out is treated as if none had
    // been requested.
    bool selected = false;
    if (destination.selection) {
        const task_selection::scope::NamedItem named(*destination.selection);
        for (const auto& match : section.visible_tasks(context)) {
            if (named.names(*match.task)) {
                // The destination's own selection is kept, not the matching task, so an
                // occurrence, entry or action stays selected as such. Leaving the loop at the
                // first match avoids resolving it again for further tasks with the same item.
                section.set_selection(*destination.selection, context.reader);
                selected = true;
                break;
            }
        }
    }
    if (!selected) {
        // A destination the user chose gets no substitute selection; otherwise the first listed
        // task is taken.
        section.reconcile_selection(context, !user_directed);
    }
    // Reads the selection after the fallback above, so a first task chosen in place of the
    // requested item also opens on arrival.
    section.opens_selected_task_on_arrival = section.selection.has_value() && !user_directed;
    return section;
}

// The reference points into the memo, or at a static empty list when a date could not be placed.
// It is meant for immediate reading: asking again after a filter or the projection changed may
// replace what the list holds.
const std::vector<ListedTask>& TasksSection::visible_tasks(const TasksContext& context) const {
    static const std::vector<ListedTask> none;
    auto matches = memo->visible(context, filters, scope, sort_direction);
    if (!matches) {
        ORVELLA_LOG_WARN(kTasksSectionTarget,
                         "tasks selection could not place a completion on a date",
                         {log::Field("error", temporal::error::to_string(matches.error()))});
        return none;
    }
    return **matches;
}

void TasksSection::reconcile_selection(const TasksContext& context, bool select_first) {
    // Has to come before `memo->shows`, which answers for the list `visible` gave last. Asked
    // earlier, it would judge the selection by the previous filters.
    const auto& visible = visible_tasks(context);
    bool kept = false;
    if (selection) {
        // A task is looked up in the memo; anything else, or a list the memo cannot answer
        // for, is searched.
        const auto* task = orvella::get_if<TasksSelection::Task>(&selection->value);
        const auto shown =
            task != nullptr ? memo->shows(documents::id::TaskId::from(task->id)) : std::nullopt;
        const task_selection::scope::NamedItem named(*selection);
        kept = shown ? *shown
                     : std::any_of(visible.begin(), visible.end(), [&named](const auto& match) {
                           return named.names(*match.task);
                       });
    }
    std::optional<TasksSelection> chosen;
    // A kept selection also passes through `set_selection`, which rebuilds the occurrence picker
    // from the date now in the workspace. When nothing is kept and no first task is wanted or
    // available, selection and picker are cleared together.
    if (kept) {
        chosen = selection;
    } else if (select_first && !visible.empty()) {
        chosen = TasksSelection{TasksSelection::Task{
            domain_identifiers::TaskIdValue::from(visible.front().task->task_id)}};
    }
    if (chosen) {
        set_selection(std::move(*chosen), context.reader);
    } else {
        selection.reset();
        occurrence_picker.reset();
    }
}

void TasksSection::set_selection(TasksSelection chosen,
                                 const domain::workspace::WorkspaceReader& reader) {
    selection = std::move(chosen);
    // Cleared before the lookup, so an item without an occurrence does not keep the picker of the
    // item selected before it.
    occurrence_picker.reset();
    const auto occurrence_id = occurrence_id_for_selection(*selection, reader);
    if (!occurrence_id) {
        return;
    }
    if (const auto* occurrence = reader.occurrence(*occurrence_id)) {
        occurrence_picker = OccurrencePicker{*occurrence_id, picker_on(occurrence->date)};
    }
}

// Once a bound has been edited, the stored pair wins over the filters. Whatever sets the dates by
// another way must therefore reset `date_editor`, as `List` and `ClearDates` do, or the old
// pickers would stay on show.
std::pair<DatePicker, DatePicker> TasksSection::date_pickers(temporal::date::Date today) const {
    static_cast<void>(today);
    if (date_editor) {
        return *date_editor;
    }
    // An unset bound shows a picker for today with nothing chosen.
    return {picker_on(filters.dates.from), picker_on(filters.dates.to)};
}

void TasksSection::edit_date_bound(const forms::forms::date::date_picker::DatePickerEvent& event,
                                   DateBound bound, temporal::date::Date today) {
    // Works on a copy of the pair, changes the one bound, then resolves both into the filters. The
    // pair is stored last, so the next event continues from the pickers' full state and not only
    // from the dates they resolved to.
    auto pickers = date_pickers(today);
    (bound == DateBound::Start ? pickers.first : pickers.second).update(event, today);
    filters.dates.from = pickers.first.resolved(today);
    filters.dates.to = pickers.second.resolved(today);
    date_editor = std::move(pickers);
}

// Scope filters replace the whole scope and leave the other filters as they are; the remaining
// cases do the reverse. The filter is taken by value so its contents can be moved out.
void TasksSection::apply_filter(TasksSectionFilter filter, temporal::date::Date today) {
    using F = TasksSectionFilter;
    using Item = TasksItemFilter;
    const auto to_item = [this](Item item) {
        scope = TasksSectionScope{TasksSectionScope::Item{std::move(item)}};
    };
    orvella::visit(
        orvella::Overloaded{
            [&](F::Everyone&) { scope = TasksSectionScope{TasksSectionScope::Everyone{}}; },
            [&](F::Group& f) { scope = TasksSectionScope{TasksSectionScope::Group{f.group}}; },
            [&](F::Individual& f) {
                scope = TasksSectionScope{TasksSectionScope::Individual{std::move(f.target)}};
            },
            [&](F::TaskId& f) { to_item(Item{Item::Task{f.id}}); },
            [&](F::OccurrenceId& f) { to_item(Item{Item::Occurrence{f.id}}); },
            [&](F::EntryId& f) { to_item(Item{Item::Entry{f.id}}); },
            [&](F::ActionId& f) { to_item(Item{Item::Action{f.id}}); },
            [&](F::Status& f) {
                // Choosing the current status again keeps the sort direction. If Completed was
                // switched to ascending, picking Completed once more leaves it ascending, while
                // moving from Open to Completed sets descending.
                if (f.status != filters.status) {
                    filters.status = f.status;
                    sort_direction = direction_for(f.status);
                }
            },
            [&](F::Kind& f) { filters.kind = f.kind; },
            [&](F::List& f) {
                // Validated before anything is touched, so a list that cannot be converted leaves
                // the section exactly as it was.
                auto validated = TasksSectionFilters::try_from(f.value);
                if (!validated) {
                    return;
                }
                search_input = TextContent{f.value.search ? f.value.search->value : std::string(),
                                           ContentSource::System};
                // Compared before `filters` is overwritten, as afterwards the two statuses would
                // be equal and the direction would never change.
                if (validated->status != filters.status) {
                    sort_direction = direction_for(validated->status);
                }
                filters = std::move(*validated);
                date_editor.reset();
            },
            [&](F::Owner& f) { filters.owner = f.owner; },
            [&](F::StartDate& f) { edit_date_bound(f.event, DateBound::Start, today); },
            [&](F::EndDate& f) { edit_date_bound(f.event, DateBound::End, today); },
            [&](F::Search& f) {
                // The filter gets a trimmed copy while the field keeps the text as typed, so
                // trimming does not disturb typing. Text that trims to nothing removes the filter.
                // The copy is made before `content` is moved into the field.
                const auto searched = trimmed_text(f.content.value);
                if (searched.empty()) {
                    filters.search.reset();
                } else {
                    filters.search = ListSearch{std::string(searched)};
                }
                search_input = std::move(f.content);
            },
            [&](F::SentimentChoice& f) { filters.sentiment = f.sentiment; },
            [&](F::ClearDates&) {
                filters.dates = {};
                date_editor.reset();
            },
            [&](F::ClearSearch&) {
                filters.search.reset();
                // The core's own empty text: the field still showing the search adopts it.
                search_input = TextContent{};
            }},
        filter.value);
}

// Finds the occurrence whose date the selection can edit. An id that does not resolve is logged
// and gives none; a task that is not a journal task gives none silently, since that is an ordinary
// case.
std::optional<documents::id::OccurrenceId> occurrence_id_for_selection(
    const TasksSelection& selection, const domain::workspace::WorkspaceReader& reader) {
    using Item = TasksItemFilter;
    return orvella::visit(
        orvella::Overloaded{
            [&](const Item::Task& t) -> std::optional<documents::id::OccurrenceId> {
                auto task = reader.resolve_task(documents::id::TaskId::from(t.id));
                if (!task) {
                    ORVELLA_LOG_WARN(kTasksSectionTarget,
                                     "tasks selection could not resolve task: " +
                                         domain::error::to_string(task.error()));
                    return std::nullopt;
                }
                const auto* stored = reader.task(*task);
                const auto* journal =
                    orvella::get_if<documents::work::task::TaskReference::Journal>(
                        &stored->kind.value);
                if (journal == nullptr) {
                    return std::nullopt;
                }
                return journal->occurrence_id;
            },
            [&](const Item::Occurrence& o) {
                return resolved_or_warn(
                    reader.resolve_occurrence(documents::id::OccurrenceId::from(o.id)),
                    "occurrence");
            },
            [&](const Item::Entry& e) -> std::optional<documents::id::OccurrenceId> {
                auto entry = reader.resolve_entry(documents::id::EntryId::from(e.id));
                if (!entry) {
                    ORVELLA_LOG_WARN(kTasksSectionTarget,
                                     "tasks selection could not resolve entry: " +
                                         domain::error::to_string(entry.error()));
                    return std::nullopt;
                }
                // The entry is looked up by the resolved id, not the one in the selection, and its
                // document names the occurrence it belongs to.
                const auto stored = reader.entry(*entry);
                if (!stored) {
                    return std::nullopt;
                }
                return stored->document->occurrence_id;
            },
            [&](const Item::Action& a) -> std::optional<documents::id::OccurrenceId> {
                auto action = reader.resolve_action(documents::id::ActionId::from(a.id));
                if (!action) {
                    ORVELLA_LOG_WARN(kTasksSectionTarget,
                                     "tasks task section requested unknown action id " +
                                         a.id.as_str() + ": " +
                                         domain::error::to_string(action.error()));
                    return std::nullopt;
                }
                // An action can have many occurrences, so one is chosen by activity and date; an
                // action with none yields no picker.
                return occurrence_for_action(*action, reader);
            }},
        selection.value);
}

}  // namespace orvella::workspace_activity::screens::tasks
