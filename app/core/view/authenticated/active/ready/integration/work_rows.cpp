/*
 * Converts snapshots of work into answer rows: occurrences, actions, tasks and journal entries.
 * Small local helpers turn optional days and identifiers into optional text, and an absent value
 * stays absent. occurrence_row and work_target_row are the shared pieces that actions, tasks and
 * entries embed, so a change to either shows up in all of them. Two choices are made here, not
 * copied: the title and work of a task, and the status of an entry.
 */
#include "app/core/view/authenticated/active/ready/integration/work_rows.hpp"

#include "app/core/view/authenticated/active/ready/task_summaries/summary_values.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::authenticated::active::ready::integration {

namespace {

namespace snapshots = orvella::integration::snapshots;
using components::catalog_text;

std::optional<std::string> iso(const std::optional<temporal::date::Date>& day) {
    // The explicit optional gives both branches a common type; a bare string and nullopt have
    // none, and the expression would not compile.
    return day ? std::optional(day->into_iso_string()) : std::nullopt;
}

// A template because action, occurrence, task, contact and entry identifiers are separate types
// that all go through the same to_string call.
template <class Id>
std::optional<std::string> id_text(const std::optional<Id>& id) {
    return id ? std::optional(documents::id::to_string(*id)) : std::nullopt;
}

// Every part is converted on its own, so work with a known title but no task yet gives a row with
// just the title set.
entry::IntegrationNextWorkViewModel next_work_row(const snapshots::entry::NextWorkSnapshot& work) {
    return {id_text(work.action_id), id_text(work.occurrence_id), id_text(work.task_id), work.title,
            iso(work.date)};
}

entry::IntegrationEntryNextActionViewModel next_action_row(
    const snapshots::entry::EntryNextActionSnapshot& next_action) {
    using S = snapshots::entry::EntryNextActionSnapshot;
    using Row = entry::IntegrationEntryNextActionViewModel;
    // The stated return type lets each branch return a braced alternative and still yield one Row
    // type.
    return orvella::visit(
        [](const auto& state) -> Row {
            using T = std::decay_t<decltype(state)>;
            // T has reference and const stripped by decay_t; without that the comparisons would
            // fail for every state.
            if constexpr (std::is_same_v<T, S::Missing>) {
                return {Row::Missing{}};
            } else if constexpr (std::is_same_v<T, S::NotRequired>) {
                return {Row::NotRequired{}};
            } else if constexpr (std::is_same_v<T, S::NewActionDraft>) {
                return {Row::NewActionDraft{state.title, state.date.into_iso_string()}};
            } else if constexpr (std::is_same_v<T, S::NewAction>) {
                return {Row::NewAction{next_work_row(state.work)}};
            } else if constexpr (std::is_same_v<T, S::Deferred>) {
                return {Row::Deferred{state.date.into_iso_string()}};
            } else if constexpr (std::is_same_v<T, S::AlreadyDefined>) {
                return {Row::AlreadyDefined{next_work_row(state.work)}};
            } else {
                // Recurrence takes the final else. A new alternative would land here too, and
                // would fail to compile if it had no work member. Work that is unset gives a
                // Recurrence without a next item.
                return {Row::Recurrence{state.work ? std::optional(next_work_row(*state.work))
                                                   : std::nullopt}};
            }
        },
        next_action.value);
}

}  // namespace

occurrence::IntegrationWorkTargetViewModel occurrence::work_target_row(
    const snapshots::WorkTarget& target) {
    // A target without a contact keeps its name and leaves the identifier unset.
    return {id_text(target.contact_id), target.name};
}

// The base for every row that shows an occurrence; state, kind and owner get labels in the locale,
// while name and day are not translated.
occurrence::IntegrationOccurrenceViewModel occurrence::occurrence_row(
    const snapshots::task::OccurrenceSnapshot& occurrence, localization::Locale locale) {
    return {documents::id::to_string(occurrence.id),
            documents::id::to_string(occurrence.action_id),
            occurrence.name,
            occurrence.occurs_on.into_iso_string(),
            task_summaries::occurrence_state_value(occurrence.state, locale),
            task_summaries::action_kind_value(occurrence.kind, locale),
            task_summaries::owner_value(occurrence.owner, locale),
            work_target_row(occurrence.target)};
}

action::IntegrationActionViewModel action::action_row(
    const snapshots::action::ActionSnapshot& action, localization::Locale locale) {
    std::optional<task_summaries::actions::ActionRecurrenceViewModel> recurrence;
    // A one-off action leaves the recurrence unset. A repeating one without an end still has a
    // starting day, and its ending stays unset.
    if (action.recurrence) {
        recurrence = task_summaries::actions::ActionRecurrenceViewModel{
            action.recurrence->repeats, action.recurrence->starting.into_iso_string(),
            iso(action.recurrence->ending)};
    }
    // The due day and task identifier come from the action itself, not from the occurrence nested
    // beside them.
    return {documents::id::to_string(action.id),
            action.name,
            task_summaries::action_kind_value(action.kind, locale),
            task_summaries::owner_value(action.owner, locale),
            occurrence::work_target_row(action.target),
            std::move(recurrence),
            occurrence::occurrence_row(action.occurrence, locale),
            documents::id::to_string(action.task_id),
            action.due_on.into_iso_string()};
}

task::IntegrationTaskViewModel task::task_row(const snapshots::task::TaskSnapshot& task,
                                              localization::Locale locale) {
    // Starts as a Schedule task with an empty title; the branches below supply the title, and the
    // work is replaced when there is an occurrence.
    IntegrationTaskViewModel row{documents::id::to_string(task.id),
                                 {},
                                 occurrence::work_target_row(task.target),
                                 task.due_on.into_iso_string(),
                                 iso(task.completed_on),
                                 {IntegrationTaskWorkViewModel::Schedule{}}};
    // The occurrence alone decides the kind of task. An entry identifier on a task without an
    // occurrence is not carried into the row.
    if (task.occurrence) {
        auto journal = occurrence::occurrence_row(*task.occurrence, locale);
        // Copy the name before journal is moved from in the next statement; in the other order the
        // title would be read from a moved-from string.
        row.title = journal.name;
        row.work = {
            IntegrationTaskWorkViewModel::Journal{std::move(journal), id_text(task.entry_id)}};
    } else {
        // The catalog text has a target placeholder, filled with the name of whom the task is for,
        // so this title depends on the locale and a journal title does not.
        row.title = components::catalog_text_with("active.tasks.task.schedule_action", locale,
                                                  {{"target", task.target.name}});
    }
    return row;
}

entry::IntegrationEntryViewModel entry::entry_row(const snapshots::entry::EntrySnapshot& entry,
                                                  localization::Locale locale) {
    using Status = task_summaries::entries::EntrySummaryStatusViewModel;
    // The completion day is the single source of the status: a set day gives Completed and its
    // label, an unset one gives Draft, so status and completed_on cannot disagree.
    const bool completed = entry.completed_on.has_value();
    std::optional<task_summaries::entries::SentimentValue> sentiment;
    // No sentiment leaves the field unset instead of giving a value with an empty label.
    if (entry.sentiment) {
        sentiment = task_summaries::entries::SentimentValue{
            *entry.sentiment, task_summaries::sentiment_label(*entry.sentiment, locale)};
    }
    // The braces follow the member order of the struct; observations and comments are both
    // optional strings, so swapping them would still compile.
    return {
        documents::id::to_string(entry.id),
        documents::id::to_string(entry.task_id),
        {completed ? Status::Completed : Status::Draft,
         catalog_text(completed ? "active.tasks.completed" : "active.tasks.journal.status.draft",
                      locale)},
        iso(entry.completed_on),
        entry.observations,
        std::move(sentiment),
        entry.comments,
        entry.next_action ? std::optional(next_action_row(*entry.next_action)) : std::nullopt,
        occurrence::occurrence_row(entry.occurrence, locale)};
}

}  // namespace orvella::view::authenticated::active::ready::integration
