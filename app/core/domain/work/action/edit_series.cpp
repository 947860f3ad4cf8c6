/*
 * Edits an action starting from one of its occurrences and brings its other work into line. The
 * order in fulfill matters: it moves the starting occurrence, updates the action, reconciles the
 * occurrences with a new schedule, carries the definition over to them and finally looks for
 * duplicates. Later steps read from the document what earlier ones wrote, and all share one set of
 * links. Since a step can refuse after others have written, errors must be passed up to the
 * writer.
 */
#include "app/core/domain/work/action/edit_series.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/core/domain/work/action/plans.hpp"
#include "app/core/domain/work/occurrence/reschedule.hpp"
#include "app/core/domain/work/occurrence_work.hpp"
#include "app/core/domain/work/work_impact.hpp"
#include "app/core/domain/workspace/writer.hpp"

namespace orvella::domain::work::action::edit_series {

namespace {

using documents::work::entry::NextActionDocument;

error::Error not_editable(const ActionId& action_id, std::string reason) {
    return error::Error(error::Error::ActionNotEditable{action_id, std::move(reason)});
}

// For a series this is its starting date, however long ago that was, and not the next date from
// today: a weekly series starting on 4 May gives 4 May even when edited in June.
temporal::date::Date anchor_date(const Schedule& schedule) {
    if (const auto* one_time = orvella::get_if<Schedule::OneTime>(&schedule.value)) {
        return one_time->date;
    }
    return orvella::get<Schedule::Repeating>(schedule.value).recurrence.starting;
}

// Both repeating, same starting date and repeat text: only the ending can differ.
bool same_series(const Schedule& old_schedule, const Schedule& new_schedule) {
    // Changing the ending from none to 30 June keeps the series; moving the start from 1 May to 2
    // May does not. Two one-time schedules never count as the same series, even with equal dates,
    // so they take the full reconciliation.
    const auto* old_repeating = orvella::get_if<Schedule::Repeating>(&old_schedule.value);
    const auto* new_repeating = orvella::get_if<Schedule::Repeating>(&new_schedule.value);
    return old_repeating != nullptr && new_repeating != nullptr &&
           old_repeating->recurrence.starting == new_repeating->recurrence.starting &&
           old_repeating->recurrence.repeats == new_repeating->recurrence.repeats;
}

// Scheduled and not completed, in no particular order.
std::vector<OccurrenceId> open_occurrences_of(const CurrentLinks& work, const ActionId& action_id) {
    // The Scheduled state alone does not make an occurrence open: completion is asked of the links
    // separately, and both tests must pass.
    auto open = work.occurrences_of_action(action_id);
    std::erase_if(open, [&](const OccurrenceId& id) {
        return work.document().occurrences.at(id).state !=
                   documents::work::occurrence::OccurrenceState::Scheduled ||
               work.is_completed(id);
    });
    return open;
}

std::vector<OccurrenceId> open_occurrences_by_date(const CurrentLinks& work,
                                                   const ActionId& action_id) {
    const WorkspaceDocument& document = work.document();
    auto open = open_occurrences_of(work, action_id);
    // Equal dates are ordered by id, so the choice of the first one does not depend on the order
    // in which the links list them.
    std::sort(open.begin(), open.end(), [&](const OccurrenceId& left, const OccurrenceId& right) {
        const auto left_date = document.occurrences.at(left).date;
        const auto right_date = document.occurrences.at(right).date;
        return left_date != right_date ? left_date < right_date : left < right;
    });
    return open;
}

// Keeps at most one open occurrence, removes the others, and moves the kept one to the schedule's
// anchor date or creates one there when none was open. The action must already hold its new
// values, because a created occurrence takes its definition from the stored action.
Result<void, error::Error> reconcile_open_occurrences(
    WorkspaceDocument& document, const CurrentLinks& work, const ActionId& action_id,
    const OccurrenceId& starting, const Schedule& schedule, temporal::date::Date created) {
    std::vector<OccurrenceId> open = open_occurrences_by_date(work, action_id);
    std::optional<OccurrenceId> retained;
    // The occurrence the edit started from is preferred, then the earliest open one. With open
    // dates 3, 10 and 17 May, starting from 10 May keeps that one and drops the other two;
    // starting from a completed occurrence keeps 3 May.
    if (std::find(open.begin(), open.end(), starting) != open.end()) {
        retained = starting;
    } else if (!open.empty()) {
        retained = open.front();
    }
    // If nothing is retained, the list was empty to begin with, so the removal below has nothing
    // to do.
    std::erase_if(open, [&](const OccurrenceId& id) { return retained && id == *retained; });
    if (auto removed =
            remove_stale_open_occurrences_for_series_edit(document, work, action_id, open);
        !removed) {
        return removed;
    }
    const temporal::date::Date anchor = anchor_date(schedule);
    if (retained) {
        if (auto moved = occurrence::reschedule(document, work, *retained, anchor); !moved) {
            return moved;
        }
    } else {
        // Reached when no occurrence of the action is open, for example when all of them are
        // completed.
        auto definition = action_definition_from_action(document.actions.at(action_id));
        if (!definition) {
            return Unexpected(std::move(definition).error());
        }
        auto materialized = materialize_occurrence_checked(document, work, action_id, *definition,
                                                           schedule, anchor, created);
        if (!materialized) {
            return Unexpected(std::move(materialized).error());
        }
    }
    // The ending is applied last, to the dates set above. With the open occurrence now on 1 June,
    // an ending of 30 June leaves it in place, but a completed occurrence on 5 July makes the edit
    // refuse.
    if (const auto* repeating = orvella::get_if<Schedule::Repeating>(&schedule.value);
        repeating != nullptr && repeating->recurrence.ending) {
        return apply_recurrence_ending_edit(document, work, action_id,
                                            *repeating->recurrence.ending);
    }
    return {};
}

// History keeps its name and date; only kind (and owner, when the kind changed) follow.
Result<void, error::Error> carry_definition(WorkspaceDocument& document, const CurrentLinks& work,
                                            const ActionId& action_id, bool kind_changed) {
    const auto action = document.actions.find(action_id);
    if (action == document.actions.end()) {
        return error::refuse(error::Error::ActionNotFound{action_id});
    }
    // A copy, so the loop does not depend on the stored action while it writes to the document.
    const auto definition = action->second;
    for (const OccurrenceId& id : work.occurrences_of_action(action_id)) {
        documents::workspace::work::OccurrenceUpdate update{.kind = definition.kind};
        // When a commitment owed by the other person becomes an event, completed occurrences must
        // turn to Mine too, or they would be events with the owner Theirs. If only the owner
        // changes, completed occurrences keep the old one.
        if (kind_changed) {
            update.owner = definition.owner;
        }
        const bool open = document.occurrences.at(id).state ==
                              documents::work::occurrence::OccurrenceState::Scheduled &&
                          !work.is_completed(id);
        // An open occurrence takes the name and owner on every edit, whether or not the kind
        // changed.
        if (open) {
            update.name = definition.name;
            update.owner = definition.owner;
        }
        if (!document.update_occurrence(id, std::move(update))) {
            return error::refuse(error::Error::OccurrenceNotFound{id});
        }
    }
    return {};
}

// Judges the action as the edit left it, so it must run after every other step. The action's own
// id is excluded, since it would otherwise be compared with itself.
Result<void, error::Error> ensure_no_duplicate(const CurrentLinks& work,
                                               const ActionId& action_id) {
    const WorkspaceDocument& document = work.document();
    const auto& action = document.actions.at(action_id);
    std::vector<temporal::date::Date> dates;
    for (const OccurrenceId& id : open_occurrences_of(work, action_id)) {
        dates.push_back(document.occurrences.at(id).date);
    }
    if (const auto duplicate =
            duplicate_open_action_id_for_candidate(work, {.excluded = action_id,
                                                          .target = action.target,
                                                          .name = action.name,
                                                          .schedule = action.schedule,
                                                          .dates = dates})) {
        return error::refuse(error::Error::DuplicateOpenAction{*duplicate});
    }
    return {};
}

}  // namespace

Result<void, error::Error> apply_recurrence_ending_edit(WorkspaceDocument& document,
                                                        const CurrentLinks& work,
                                                        const ActionId& action_id,
                                                        temporal::date::Date ending) {
    std::optional<temporal::date::Date> latest_completed;
    for (const OccurrenceId& id : work.occurrences_of_action(action_id)) {
        const auto date = document.occurrences.at(id).date;
        // The date is compared first, so completion is looked up only for an occurrence that would
        // raise the latest date.
        if ((!latest_completed || date > *latest_completed) && work.is_completed(id)) {
            latest_completed = date;
        }
    }
    // An ending on the day of the latest completed occurrence is allowed: if that is 10 May, an
    // ending of 10 May passes and 9 May is refused.
    if (latest_completed && ending < *latest_completed) {
        return error::refuse(error::Error::ActionEndBeforeHistory{action_id});
    }
    std::vector<OccurrenceId> after_ending;
    for (const OccurrenceId& id : open_occurrences_of(work, action_id)) {
        // The ending day itself still belongs to the series: with an ending of 10 May, an open
        // occurrence on 10 May stays and one on 17 May goes.
        if (document.occurrences.at(id).date > ending) {
            after_ending.push_back(id);
        }
    }
    return remove_stale_open_occurrences_for_series_edit(document, work, action_id, after_ending);
}

// Works in three stages: collect the tasks and entries, check them, then remove everything. Both
// checks come before the first removal, so a refusal here removes nothing; a new check belongs
// with them.
Result<void, error::Error> remove_stale_open_occurrences_for_series_edit(
    WorkspaceDocument& document, const CurrentLinks& work, const ActionId& action_id,
    std::span<const OccurrenceId> occurrences) {
    if (occurrences.empty()) {
        return {};
    }
    std::vector<TaskId> tasks;
    std::vector<EntryId> entries;
    for (const OccurrenceId& id : occurrences) {
        const auto journal = work.journal_tasks_of(id);
        tasks.insert(tasks.end(), journal.begin(), journal.end());
        const auto own = work.entries_of(id);
        entries.insert(entries.end(), own.begin(), own.end());
    }
    // One completed journal task is enough to refuse the whole list; the other occurrences are not
    // removed on their own.
    if (std::any_of(tasks.begin(), tasks.end(), [&](const TaskId& id) {
            return document.tasks.at(id).completed_at.has_value();
        })) {
        return Unexpected(
            not_editable(action_id, "a stale downstream journal task is already completed"));
    }
    // An entry that names a listed occurrence is no obstacle if it is being removed as well. With
    // A and B both listed, A's entry may name B; with only B listed, the same entry would be left
    // naming a removed occurrence, so the edit is refused.
    if (std::any_of(occurrences.begin(), occurrences.end(), [&](const OccurrenceId& id) {
            const auto naming = work.entries_naming_occurrence(id);
            return std::any_of(naming.begin(), naming.end(), [&](const EntryId& entry_id) {
                return std::find(entries.begin(), entries.end(), entry_id) == entries.end();
            });
        })) {
        return Unexpected(
            not_editable(action_id,
                         "another journal entry still references an occurrence that would be "
                         "replaced"));
    }
    // Tasks and entries go before the occurrences they belong to, using the ids collected above.
    for (const TaskId& id : tasks) {
        document.remove_task(id);
    }
    for (const EntryId& id : entries) {
        document.remove_entry(id);
    }
    for (const OccurrenceId& id : occurrences) {
        document.remove_occurrence(id);
    }
    return {};
}

operations::TransactionImpact EditActionSeriesOperation::transaction_impact(
    const documents::workspace::WorkspaceDocument& before) const {
    return occurrence_work_impact(before, occurrence_id);
}

Result<operations::Nothing, error::Error> EditActionSeriesOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    WorkspaceDocument& document = writer.document();
    const CurrentLinks work = writer.current_links();
    const auto occurrence = document.occurrences.find(occurrence_id);
    if (occurrence == document.occurrences.end()) {
        return error::refuse(error::Error::OccurrenceNotFound{occurrence_id});
    }
    const ActionId action_id = occurrence->second.action_id;
    const auto action = document.actions.find(action_id);
    if (action == document.actions.end()) {
        return error::refuse(error::Error::ActionNotFound{action_id});
    }
    // The old values are copied because update_action changes the stored record, and they are
    // compared with the new ones afterwards.
    const Schedule old_schedule = action->second.schedule;
    const ActionKind old_kind = action->second.kind;
    const Owner old_owner = action->second.owner;
    // A value the edit does not set falls back to the stored one. An event is owned by Mine
    // whatever owner was sent, so turning a commitment owed by Theirs into an event changes the
    // owner too.
    const ActionKind new_kind = kind.value().value_or(old_kind);
    const Owner new_owner =
        new_kind == ActionKind::Event ? Owner::Mine : owner.value().value_or(old_owner);

    // The move comes before any change of ending, which then judges the new date: an occurrence
    // moved to 12 May is removed by a new ending of 10 May.
    if (date) {
        if (auto moved = occurrence::reschedule(document, work, occurrence_id, *date); !moved) {
            return Unexpected(std::move(moved).error());
        }
    }
    documents::workspace::work::ActionUpdate update{.name = name.value(),
                                                    .schedule = schedule.value()};
    if (new_kind != old_kind) {
        update.kind = new_kind;
    }
    // The second test covers an owner that changes only because the kind did, without being sent.
    if (owner.is_changed() || new_owner != old_owner) {
        update.owner = new_owner;
    }
    // The action is written before the occurrences are reconciled, because new work is built from
    // the stored action.
    if (!document.update_action(action_id, std::move(update))) {
        return error::refuse(error::Error::ActionNotFound{action_id});
    }
    if (const auto& new_schedule = schedule.value()) {
        // The date is asked for with every new schedule, even when only the ending differs and
        // nothing will be created.
        if (!replacement_created) {
            return Unexpected(not_editable(
                action_id, "a schedule edit needs a creation date for replacement work"));
        }
        Result<void, error::Error> reconciled{};
        // In an unchanged series the open occurrences keep their dates and only the ending is
        // applied. The check also guarantees that both schedules are repeating, which the two get
        // calls below rely on.
        if (same_series(old_schedule, *new_schedule)) {
            const auto& new_ending =
                orvella::get<Schedule::Repeating>(new_schedule->value).recurrence.ending;
            const auto& old_ending =
                orvella::get<Schedule::Repeating>(old_schedule.value).recurrence.ending;
            // Removing the ending, or sending the same one again, leaves the occurrences alone.
            // Going from 30 June to 31 May removes the open ones after 31 May.
            if (new_ending && new_ending != old_ending) {
                reconciled = apply_recurrence_ending_edit(document, work, action_id, *new_ending);
            }
        } else {
            reconciled = reconcile_open_occurrences(document, work, action_id, occurrence_id,
                                                    *new_schedule, *replacement_created);
        }
        if (!reconciled) {
            return Unexpected(std::move(reconciled).error());
        }
    }
    // Runs on every edit, with or without a schedule, and after the reconciliation so that removed
    // occurrences are no longer there to update.
    if (auto carried = carry_definition(document, work, action_id, new_kind != old_kind);
        !carried) {
        return Unexpected(std::move(carried).error());
    }
    if (auto unique = ensure_no_duplicate(work, action_id); !unique) {
        return Unexpected(std::move(unique).error());
    }
    return operations::Nothing{};
}

// Without a new date or schedule, an edit changes only the names, kinds and owners of the action
// and its occurrences, which none of the repair's rules reads: on a repaired document only the
// stage and group names are checked.
Result<operations::AppliedOperation<operations::Nothing>, error::Error>
EditActionSeriesOperation::apply(workspace::WorkspaceWriter& writer,
                                 temporal::date::Date today) && {
    // Worked out before the operation is moved from, because the callback can no longer rely on
    // its fields.
    const bool definition_only = !date && !schedule.is_changed();
    return writer.apply_typed_trusting(std::move(*this), today,
                                       [&](const operations::Nothing&) { return definition_only; });
}

}  // namespace orvella::domain::work::action::edit_series
