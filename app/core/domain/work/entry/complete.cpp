/*
 * Completes an entry: checks that it is ready, settles what comes next for its individual, stamps
 * the journal tasks and writes the final texts. Both completions share the check and the final
 * write and differ in between: complete_entry insists on a next action, while
 * complete_recorded_interaction accepts that none follows. The next step is first built as a plan
 * without touching the document, then turned into the answer for the caller, then written.
 * Planning has to come before the entry is written, because writing clears the next action that
 * planning may read.
 */
#include "app/core/domain/work/entry/complete.hpp"

#include <utility>

#include "app/core/domain/work/occurrence_work.hpp"
#include "app/core/primitives/white_space.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::domain::work::entry {

namespace {

using documents::work::occurrence::OccurrenceState;
using documents::work::reaction::Sentiment;
using documents::work::task::TaskReference;
using primitives::string::NonEmptyString;

error::Error missing(std::string_view what, const auto& id) {
    return error::Error::missing(std::string(what) + " " + documents::id::to_string(id));
}

// What both completions check before anything changes.
struct CheckedEntry {
    // Copied, so it remains usable once the document changes; `occurrence` below points into the
    // document and is read only while planning, before the first write.
    OccurrenceId occurrence_id;
    const OccurrenceDocument* occurrence;
    NonEmptyString observations;
    NonEmptyString comments;
    Sentiment sentiment;
};

// `known_completed`: whether the entry's occurrence is completed, when the caller knows.
Result<CheckedEntry, error::Error> check_completable(const WorkspaceDocument& document,
                                                     const EntryId& entry_id,
                                                     std::optional<bool> known_completed) {
    const auto entry = document.entries.find(entry_id);
    if (entry == document.entries.end()) {
        return Unexpected(missing("entry", entry_id));
    }
    const OccurrenceId occurrence_id = entry->second.occurrence_id;
    // A known answer spares the check of the document; without one it is worked out here. A
    // completed occurrence refuses, so its entry cannot be completed a second time.
    if (known_completed ? *known_completed : occurrence_is_completed(document, occurrence_id)) {
        return Unexpected(missing("incomplete entry", entry_id));
    }
    const auto occurrence = document.occurrences.find(occurrence_id);
    if (occurrence == document.occurrences.end()) {
        return Unexpected(missing("entry occurrence", occurrence_id));
    }
    if (auto active = ensure_active_occurrence_target(document, occurrence->second); !active) {
        return Unexpected(std::move(active).error());
    }
    auto observations = required_text(entry->second.observations, "observations");
    if (!observations) {
        return Unexpected(std::move(observations).error());
    }
    auto comments = required_text(entry->second.comments, "comments");
    if (!comments) {
        return Unexpected(std::move(comments).error());
    }
    // A draft may lack a sentiment, a completed entry may not; past this point the dereference
    // below is valid.
    if (!entry->second.sentiment) {
        return Unexpected(error::Error::missing("sentiment"));
    }
    return CheckedEntry{occurrence_id, &occurrence->second, std::move(*observations),
                        std::move(*comments), *entry->second.sentiment};
}

// The final texts, the sentiment, and no next action: it now lives in the work created.
Result<void, error::Error> write_completed_entry(WorkspaceDocument& document,
                                                 const EntryId& entry_id, CheckedEntry checked) {
    // The trimmed texts replace the drafted ones. The empty optional given for the next action is
    // what clears it, so the entry and the work created cannot disagree later.
    if (!document.update_entry(entry_id,
                               {.observations = std::move(checked.observations).into_string(),
                                .sentiment = checked.sentiment,
                                .comments = std::move(checked.comments).into_string(),
                                .next_action = std::optional<NextActionDocument>()})) {
        return Unexpected(missing("entry", entry_id));
    }
    return {};
}

Result<NextActionPlan, error::Error> plan_drafted_action(
    const CurrentLinks& work, const OccurrenceDocument& occurrence,
    const documents::work::action::NextActionDraftDocument& draft, temporal::date::Date today) {
    // The draft carries its own target, which has to be the individual the entry's occurrence is
    // for; otherwise completing the entry would lead to work for someone else.
    if (!(draft.target == occurrence.target)) {
        return Unexpected(error::Error::missing("next action for same individual"));
    }
    // Surrounding white space goes before the test, so "  Call back  " becomes "Call back" and a
    // name of blanks alone is refused.
    auto name = NonEmptyString::from_str(primitives::text::trim_white_space(draft.name));
    if (!name) {
        return Unexpected(error::Error(std::move(name).error()));
    }
    auto plan = action::create::create_action_plan(work,
                                                   {.name = std::move(*name).into_string(),
                                                    .schedule = draft.schedule,
                                                    .target = draft.target,
                                                    .kind = draft.kind,
                                                    .owner = draft.owner},
                                                   today);
    if (!plan) {
        return Unexpected(std::move(plan).error());
    }
    return NextActionPlan{NextActionPlan::CreateAction{std::move(*plan)}};
}

Result<NextActionPlan, error::Error> plan_existing_upcoming(const WorkspaceDocument& document,
                                                            const OccurrenceDocument& occurrence,
                                                            const OccurrenceId& occurrence_id,
                                                            const OccurrenceId& chosen) {
    const auto found = document.occurrences.find(chosen);
    if (found == document.occurrences.end()) {
        return Unexpected(missing("existing occurrence", chosen));
    }
    const OccurrenceDocument& upcoming = found->second;
    // The chosen occurrence must be another one, still scheduled, for the same individual and
    // strictly later. With the entry's occurrence on 10 May, one on 11 May passes and one on 10
    // May is refused. The comparison is with the occurrence's date, not with today.
    if (chosen == occurrence_id || upcoming.state != OccurrenceState::Scheduled ||
        !(upcoming.target == occurrence.target) || upcoming.date <= occurrence.date) {
        return Unexpected(missing("upcoming occurrence", chosen));
    }
    return NextActionPlan{NextActionPlan::ExistingUpcoming{chosen}};
}

}  // namespace

// Checks a finished completion against the document that resulted. It can hold only when a new
// action was created: another resolution gives false, as does a broken chain from entry to
// occurrence to action.
bool keeps_invariants(const EntryCompletion& completion, const WorkspaceDocument& after) {
    const auto* created =
        orvella::get_if<NextActionResolution::NewAction>(&completion.resolution.value);
    if (created == nullptr) {
        return false;
    }
    const auto entry = after.entries.find(completion.entry_id);
    if (entry == after.entries.end()) {
        return false;
    }
    const auto occurrence = after.occurrences.find(entry->second.occurrence_id);
    if (occurrence == after.occurrences.end()) {
        return false;
    }
    const auto action = after.actions.find(occurrence->second.action_id);
    const auto next = after.actions.find(created->references.action_id);
    // The action just worked on has to be one-time, and the new one must serve the same individual
    // as the occurrence just completed.
    return action != after.actions.end() && next != after.actions.end() &&
           orvella::holds_alternative<documents::work::schedule::Schedule::OneTime>(
               action->second.schedule.value) &&
           next->second.target == occurrence->second.target;
}

// Reads ids that planning has already fixed, so it can and must run before the plan is moved into
// apply_next_action_plan. A materialized and an already existing recurring occurrence give the
// same kind of answer.
NextActionResolution resolution(const NextActionPlan& plan) {
    return orvella::visit(
        orvella::Overloaded{
            [](const NextActionPlan::MaterializeOccurrence& materialize) {
                return NextActionResolution{
                    NextActionResolution::RecurringOccurrence{materialize.plan.ids}};
            },
            [](const NextActionPlan::ExistingRecurringOccurrence& existing) {
                return NextActionResolution{
                    NextActionResolution::RecurringOccurrence{existing.references}};
            },
            [](const NextActionPlan::CreateAction& create) {
                return NextActionResolution{
                    NextActionResolution::NewAction{create.plan.references}};
            },
            [](const NextActionPlan::DeferTask& defer) {
                return NextActionResolution{NextActionResolution::Deferred{defer.task_id}};
            },
            [](const NextActionPlan::ExistingUpcoming& upcoming) {
                return NextActionResolution{
                    NextActionResolution::ExistingUpcoming{upcoming.occurrence_id}};
            },
        },
        plan.value);
}

Result<NonEmptyString, error::Error> required_text(const std::optional<documents::SharedText>& text,
                                                   std::string_view field) {
    // An absent text is treated like an empty one, and so is one of white space alone; all three
    // are reported as the missing field.
    auto trimmed = NonEmptyString::from_str(text ? primitives::text::trim_white_space(*text) : "");
    if (!trimmed) {
        return Unexpected(error::Error::missing(field));
    }
    return std::move(*trimmed);
}

Result<void, error::Error> ensure_active_occurrence_target(const WorkspaceDocument& document,
                                                           const OccurrenceDocument& occurrence) {
    return action::create::ensure_active_target(document, occurrence.target);
}

// Three outcomes: an error, a plan, or an empty optional when the schedule has no further date.
// Callers must test both layers, and the empty case is theirs to interpret: resolve_next_action
// falls back to the entry's own choice, complete_recorded_interaction accepts it.
Result<std::optional<NextActionPlan>, error::Error> resolve_recurring_next_action(
    const CurrentLinks& work, const OccurrenceDocument& occurrence, temporal::date::Date today) {
    const WorkspaceDocument& document = work.document();
    const auto action = document.actions.find(occurrence.action_id);
    if (action == document.actions.end()) {
        return Unexpected(missing("entry action", occurrence.action_id));
    }
    // Counted from the occurrence's date, not from today, so an occurrence on 3 March completed on
    // 20 March still asks for the next date after the 3rd.
    auto next = schedule_next_recurring_occurrence_after(action->second.schedule, occurrence.date);
    if (!next) {
        return Unexpected(std::move(next).error());
    }
    if (!*next) {
        return std::optional<NextActionPlan>();
    }
    // An open occurrence already on that date is reused; planning another would put the same
    // action on that day twice.
    if (auto existing = open_materialized_occurrence_on(work, occurrence.action_id, **next)) {
        return std::optional<NextActionPlan>(
            NextActionPlan{NextActionPlan::ExistingRecurringOccurrence{*existing}});
    }
    auto definition = action_definition_from_action(action->second);
    if (!definition) {
        return Unexpected(std::move(definition).error());
    }
    auto plan = materialized_occurrence_plan_checked(work, occurrence.action_id, *definition,
                                                     action->second.schedule, **next, today);
    if (!plan) {
        return Unexpected(std::move(plan).error());
    }
    return std::optional<NextActionPlan>(
        NextActionPlan{NextActionPlan::MaterializeOccurrence{std::move(*plan)}});
}

Result<NextActionPlan, error::Error> resolve_next_action(
    const CurrentLinks& work, const OccurrenceDocument& occurrence,
    const OccurrenceId& occurrence_id,
    const documents::SharedValue<NextActionDocument>& next_action, temporal::date::Date today) {
    // The schedule comes first: when it yields a next occurrence, the next action on the entry is
    // not read at all, even if one was chosen.
    auto recurring = resolve_recurring_next_action(work, occurrence, today);
    if (!recurring) {
        return Unexpected(std::move(recurring).error());
    }
    if (*recurring) {
        return std::move(**recurring);
    }
    // No further date and no choice on the entry leaves nothing to plan, so the completion is
    // refused.
    if (!next_action) {
        return Unexpected(error::Error::missing("next action resolution"));
    }
    return orvella::visit(
        orvella::Overloaded{
            [&](const NextActionDocument::NewActionDraft& draft) {
                return plan_drafted_action(work, occurrence, draft.draft, today);
            },
            [](const NextActionDocument::NewAction& created)
                -> Result<NextActionPlan, error::Error> {
                // An action that was already created has no draft left to plan from, so this case
                // is refused instead of creating a second one.
                return Unexpected(missing("new action draft for", created.action_id));
            },
            [&](const NextActionDocument::Defer& defer) -> Result<NextActionPlan, error::Error> {
                // The task id is generated while planning so that resolution() can name the task
                // before it is inserted. The task is open, created today and due on the deferral
                // date, and refers to the individual rather than to an occurrence.
                return NextActionPlan{
                    NextActionPlan::DeferTask{TaskId::generate(),
                                              {.kind = {TaskReference::Schedule{occurrence.target}},
                                               .created = today,
                                               .due = defer.date,
                                               .completed_at = std::nullopt}}};
            },
            [&](const NextActionDocument::ExistingUpcoming& upcoming) {
                return plan_existing_upcoming(work.document(), occurrence, occurrence_id,
                                              upcoming.occurrence_id);
            },
        },
        next_action->value);
}

void apply_next_action_plan(WorkspaceDocument& document, NextActionPlan plan) {
    // The plan is held by value and visited as mutable, which lets a case move its contents into
    // the document. The two cases for existing occurrences write nothing, as their occurrence is
    // already there.
    orvella::visit(
        orvella::Overloaded{
            [&](NextActionPlan::MaterializeOccurrence& materialize) {
                apply_materialized_occurrence_plan(document, std::move(materialize.plan));
            },
            [&](NextActionPlan::CreateAction& create) {
                action::create::apply_create_action_plan(document, std::move(create.plan));
            },
            [&](NextActionPlan::DeferTask& defer) {
                document.insert_task(defer.task_id, std::move(defer.task));
            },
            [](const NextActionPlan::ExistingRecurringOccurrence&) {},
            [](const NextActionPlan::ExistingUpcoming&) {},
        },
        plan.value);
}

Result<EntryCompletion, error::Error> complete_entry(WorkspaceDocument& document,
                                                     const EntryId& entry_id,
                                                     temporal::time::Instant completed_at,
                                                     temporal::date::Date today) {
    const auto entry = document.entries.find(entry_id);
    if (entry == document.entries.end()) {
        return Unexpected(missing("entry", entry_id));
    }
    return complete_entry(document, CurrentLinks(document), entry_id, completed_at, today,
                          OccurrenceTasks::of(document, entry->second.occurrence_id));
}

Result<EntryCompletion, error::Error> complete_entry(WorkspaceDocument& document,
                                                     const CurrentLinks& work,
                                                     const EntryId& entry_id,
                                                     temporal::time::Instant completed_at,
                                                     temporal::date::Date today,
                                                     const OccurrenceTasks& occurrence_tasks) {
    // `occurrence_tasks` must belong to this entry's occurrence: its flag is taken as the answer,
    // and its journal list is the set stamped below.
    auto checked = check_completable(document, entry_id, occurrence_tasks.completed);
    if (!checked) {
        return Unexpected(std::move(checked).error());
    }
    const std::vector<TaskId>& tasks = occurrence_tasks.journal;
    // Without a journal task there would be nothing to carry the completion, and the occurrence
    // would go on counting as incomplete.
    if (tasks.empty()) {
        return Unexpected(missing("journal task for occurrence", checked->occurrence_id));
    }
    // Planned while the document is untouched, so a refusal here leaves no trace. It also reads
    // the entry's next action, which write_completed_entry clears.
    auto plan = resolve_next_action(work, *checked->occurrence, checked->occurrence_id,
                                    document.entries.at(entry_id).next_action, today);
    if (!plan) {
        return Unexpected(std::move(plan).error());
    }
    NextActionResolution resolved = resolution(*plan);
    for (const TaskId& task_id : tasks) {
        if (!document.update_task(task_id, {.completed_at = completed_at})) {
            return error::refuse(error::Error::TaskNotFound{task_id});
        }
    }
    if (auto written = write_completed_entry(document, entry_id, std::move(*checked)); !written) {
        return Unexpected(std::move(written).error());
    }
    apply_next_action_plan(document, std::move(*plan));
    return EntryCompletion{entry_id, std::move(resolved)};
}

Result<EntryCompletion, error::Error> complete_recorded_interaction(
    WorkspaceDocument& document, const CurrentLinks& work, const EntryId& entry_id,
    temporal::time::Instant completed_at, temporal::date::Date today) {
    // A missing entry passes no known state and leaves check_completable to report it; otherwise
    // `work` supplies the answer.
    const auto entry = document.entries.find(entry_id);
    auto checked = check_completable(
        document, entry_id,
        entry == document.entries.end()
            ? std::nullopt
            : std::optional<bool>(work.is_completed(entry->second.occurrence_id)));
    if (!checked) {
        return Unexpected(std::move(checked).error());
    }
    // Only the schedule is asked. A next action noted on the entry is not consulted, and writing
    // the entry clears it.
    auto plan = resolve_recurring_next_action(work, *checked->occurrence, today);
    if (!plan) {
        return Unexpected(std::move(plan).error());
    }
    NextActionResolution resolved{NextActionResolution::NotRequired{}};
    if (*plan) {
        resolved = resolution(**plan);
        apply_next_action_plan(document, std::move(**plan));
    }
    const OccurrenceId occurrence_id = checked->occurrence_id;
    // The tasks stamped are those of the entry's own occurrence, not of one the plan has just
    // added.
    if (auto completed =
            complete_journal_tasks_for_occurrence(document, work, occurrence_id, completed_at);
        !completed) {
        return Unexpected(std::move(completed).error());
    }
    if (auto written = write_completed_entry(document, entry_id, std::move(*checked)); !written) {
        return Unexpected(std::move(written).error());
    }
    return EntryCompletion{entry_id, std::move(resolved)};
}

}  // namespace orvella::domain::work::entry
