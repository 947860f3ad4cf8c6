/*
 * Turns journal edits into changes of a stored entry. The three public commands refuse work while
 * the workspace is onboarding, resolve the id they were given to a stored entry, and then share
 * two paths: saving the journal at once, or checking a completion and leaving it to wait for the
 * time. Either path hands an entry that is already completed to the correction form instead.
 * Processing::finish does the waiting work once an instant is supplied. Success is answered with a
 * follow-up query for the entry, and failures are translated into CommandFailure values.
 */
#include "app/core/integration/command/entry_commands.hpp"

#include "app/core/domain/work_index/work_index.hpp"
#include "app/core/integration/command/replay.hpp"
#include "app/core/integration/known_refusal.hpp"
#include "app/core/workspace_activity/activity_commits/entity_commits.hpp"
#include "app/core/workspace_activity/workflows/edit_completed_entry/edit_completed_entry_workflow.hpp"

namespace orvella::integration::command::entry {

namespace {

namespace correction = workspace_activity::workflows::edit_completed_entry;
using commands::update_entry::JournalEdit;
using documents::id::EntryId;
using workspace_activity::commands::entry::EntryCommandFailure;
using workspace_activity::commands::entry::JournalChanges;
using workspace_activity::commands::entry::NextActionChoice;

CommandProgress failed(CommandFailure failure) {
    return CommandProgress::failed(std::move(failure));
}

// Every stage other than Onboarding counts as onboarded, so a stage added later lets these
// commands through unless it is handled here.
bool onboarded(const WorkspaceStore& store) {
    return store.projections().document().stage != documents::workspace::Stage::Onboarding;
}

// Carries no entry data itself; it names the query that reads the entry, so the caller sees the
// state after the commit.
CommandCompletion entry_answer(const EntryId& entry) {
    return CommandCompletion::follow_up(
        {query::QueryRequest::Entry{domain_identifiers::EntryIdValue::from(entry)}});
}

// Keeps three cases apart for the sentiment: left alone, set to a value, and removed. Observations
// and comments already arrive as patches and pass through as they are.
JournalChanges changes_of(const JournalEdit& journal) {
    using Sentiment = commands::update_entry::SentimentEdit;
    using Value = std::optional<documents::work::reaction::Sentiment>;
    auto sentiment = documents::OperationValue<Value>::unchanged();
    if (const auto* set = orvella::get_if<Sentiment::Set>(&journal.sentiment.value)) {
        sentiment = documents::OperationValue<Value>::changed(set->sentiment);
    } else if (orvella::holds_alternative<Sentiment::Clear>(journal.sentiment.value)) {
        // A change to nullopt removes the stored sentiment, whereas the initial unchanged() keeps
        // it. Merging the two would make a clear request do nothing.
        sentiment = documents::OperationValue<Value>::changed(std::nullopt);
    }
    return {journal.observations, std::move(sentiment), journal.comments};
}

NextActionChoice next_action_of(const JournalEdit& journal) {
    using Edit = commands::update_entry::JournalNextActionEdit;
    // The branches must stay `if constexpr`, because each edit type has its own fields and
    // `edit.name` is read only in the last one. That last branch takes every type not named above
    // it, so a new alternative needs its own branch.
    return orvella::visit(
        [](const auto& edit) -> NextActionChoice {
            using T = std::decay_t<decltype(edit)>;
            if constexpr (std::is_same_v<T, Edit::Unchanged>) {
                return {NextActionChoice::Unchanged{}};
            } else if constexpr (std::is_same_v<T, Edit::Clear>) {
                return {NextActionChoice::Clear{}};
            } else if constexpr (std::is_same_v<T, Edit::Deferred>) {
                return {NextActionChoice::Defer{edit.date.date()}};
            } else {
                return {NextActionChoice::Event{edit.name, edit.date.date()}};
            }
        },
        journal.next_action.value);
}

// The switch has no default, which lets a compiler warn when a new enumerator is not handled. Both
// incomplete cases become InvalidInput, since the caller has to supply better input either way;
// Rejected leaves the switch for the general answer below.
CommandFailure failure_of(EntryCommandFailure refusal) {
    switch (refusal) {
        case EntryCommandFailure::NotFound:
            return {CommandFailure::NotFound{}};
        case EntryCommandFailure::Completed:
            return {CommandFailure::EntryCompleted{}};
        case EntryCommandFailure::NextActionLocked:
            return {CommandFailure::NextActionLocked{}};
        case EntryCommandFailure::NextActionNotNeeded:
            return {CommandFailure::NextActionNotNeeded{}};
        case EntryCommandFailure::NextActionRequired:
            return {CommandFailure::NextActionRequired{}};
        case EntryCommandFailure::NextActionIncomplete:
        case EntryCommandFailure::JournalIncomplete:
            return {CommandFailure::InvalidInput{}};
        case EntryCommandFailure::Rejected:
            break;
    }
    return {CommandFailure::DocumentRejected{}};
}

// A refusal the rules name is answered with its reason.
CommandFailure failure_of(const workspace_activity::commands::entry::EntryCommandRefusal& refused) {
    // The specific refusal wins over the broader failure code. The code decides only when no
    // refusal is attached or known_refusal has no answer for it.
    auto known = refused.refusal ? known_refusal(*refused.refusal) : std::nullopt;
    return known ? std::move(*known) : failure_of(refused.failure);
}

// The correction form's events: a text or sentiment that differs from the stored one, then save;
// none when nothing differs.
Result<std::vector<correction::EditCompletedEntryWorkflowEvent>, CommandFailure> correction_events(
    const JournalEdit& journal, const correction::EditCompletedEntryWorkflow& opened) {
    using E = correction::EditCompletedEntryWorkflowEvent;
    using Form = workspace_activity::workflows::journal_entry_form::JournalEntryFormEvent;
    using Sentiment = commands::update_entry::SentimentEdit;
    // A patch without a value never differs. With "Called" stored, a patch of "Called" gives no
    // event and "Called back" gives one; when nothing is stored, any supplied text counts as
    // different.
    const auto differs = [](const documents::OperationValue<std::string>& patch,
                            const std::optional<primitives::string::NonEmptyString>& stored) {
        return patch.value() && (!stored || stored->as_str() != *patch.value());
    };
    std::vector<E> events;
    if (differs(journal.observations, opened.observations_baseline)) {
        events.push_back(
            {E::Form{{Form::EditObservations{replay::typed(*journal.observations.value())}}}});
    }
    // Clearing is refused even when no sentiment is stored. The whole correction fails with it,
    // including a text edit already collected above.
    if (orvella::holds_alternative<Sentiment::Clear>(journal.sentiment.value)) {
        return Unexpected(CommandFailure{CommandFailure::InvalidInput{}});
    }
    // Choosing the sentiment that is already stored adds no event, so repeating a request does not
    // cause a save by itself.
    if (const auto* set = orvella::get_if<Sentiment::Set>(&journal.sentiment.value);
        set != nullptr && opened.sentiment_baseline != set->sentiment) {
        events.push_back({E::Form{{Form::SelectSentiment{set->sentiment}}}});
    }
    if (differs(journal.comments, opened.comments_baseline)) {
        events.push_back({E::Form{{Form::EditComments{replay::typed(*journal.comments.value())}}}});
    }
    // Save has to come last, after the edits it is meant to store. Leaving the list empty when
    // nothing differs is the signal `correct` uses to skip the commit.
    if (!events.empty()) {
        events.push_back({E::Save{}});
    }
    return events;
}

// A completed entry's texts and sentiment corrected through the windows' correction form.
CommandProgress correct(const JournalEdit& journal, const EntryId& entry, WorkspaceStore& store) {
    using Next = commands::update_entry::JournalNextActionEdit;
    // A correction covers only texts and sentiment. Any request touching the next action, even to
    // clear it, is refused before the workflow is opened, so no part of the edit is applied.
    if (!orvella::holds_alternative<Next::Unchanged>(journal.next_action.value)) {
        return failed({CommandFailure::EntryCompleted{}});
    }
    auto opened = correction::EditCompletedEntryWorkflow::open(entry, store.reader());
    if (!opened) {
        return failed({CommandFailure::NotFound{}});
    }
    auto events = correction_events(journal, *opened);
    if (!events) {
        return failed(std::move(events.error()));
    }
    // Nothing differs from the stored entry, so the request succeeds without a commit. Sending the
    // same correction twice therefore gives the same answer both times.
    if (events->empty()) {
        return CommandProgress::finished(entry_answer(entry));
    }
    auto replayed =
        replay::run(std::move(*opened), std::move(*events),
                    [](correction::EditCompletedEntryWorkflow workflow,
                       correction::EditCompletedEntryWorkflowEvent event) {
                        return correction::update(std::move(workflow), std::move(event));
                    });
    // The events ran out or stopped without the workflow reaching an end, which is put down to the
    // input, for example a text the form did not accept.
    if (!replayed.ended) {
        return failed({CommandFailure::InvalidInput{}});
    }
    using Transition = correction::EditCompletedEntryWorkflowTransition;
    // Ending is not enough: only the Saved transition carries the attempt that the commit below
    // consumes.
    auto* saved = orvella::get_if<Transition::Saved>(&replayed.ended->value);
    if (saved == nullptr) {
        return replay::incomplete("completed entry correction ended without saving");
    }
    auto committed = workspace_activity::entry_commit::commit_edit_completed_entry(
        std::move(*saved->attempt), store);
    // The commit can still fail after the form has accepted the edit. The `refused` flag separates
    // a rejected document from an entry that could not be found.
    if (!committed) {
        return failed(committed.error().refused ? CommandFailure{CommandFailure::DocumentRejected{}}
                                                : CommandFailure{CommandFailure::NotFound{}});
    }
    return CommandProgress::finished(entry_answer(entry));
}

// Saves at once and needs no instant. The completed_at test picks the path: a draft takes the next
// action together with the texts, a completed entry goes through the stricter correction.
CommandProgress apply_journal(const JournalEdit& journal, const EntryId& entry,
                              WorkspaceStore& store) {
    const auto stored = store.reader().entry(entry);
    if (!stored) {
        return failed({CommandFailure::NotFound{}});
    }
    if (stored->completed_at) {
        return correct(journal, entry, store);
    }
    auto saved =
        workspace_activity::commands::entry::SaveDraftEntryCommand{next_action_of(journal),
                                                                   changes_of(journal), entry}
            .execute(store);
    if (!saved) {
        return failed(failure_of(saved.error()));
    }
    return CommandProgress::finished(entry_answer(entry));
}

// Stores nothing for a draft. It builds the command, checks it against the current state and
// returns it inside WaitingForTime, so the change happens only when Processing::finish runs.
CommandProgress complete_journal(const JournalEdit& journal, const EntryId& entry,
                                 WorkspaceStore& store) {
    const auto reader = store.reader();
    const auto stored = reader.entry(entry);
    if (!stored) {
        return failed({CommandFailure::NotFound{}});
    }
    // Completing an entry a second time is treated as a correction: with identical texts and an
    // unchanged next action it simply succeeds, and the entry is not completed again.
    if (stored->completed_at) {
        return correct(journal, entry, store);
    }
    workspace_activity::commands::entry::CompleteEntryCommand command{next_action_of(journal),
                                                                      changes_of(journal), entry};
    // Checking now reports a missing or unneeded next action immediately, rather than after the
    // wait for the time.
    if (auto checked = command.check(reader); !checked) {
        return failed(failure_of(checked.error()));
    }
    // The day is fixed here and travels with the command, while the instant arrives later. If
    // midnight passes in between, the command still runs with the day on which it was checked.
    return {CommandProgress::WaitingForTime{
        {Processing::CompleteEntry{std::move(command), store.today()}}}};
}

}  // namespace

CommandProgress add_entry(const commands::add_entry::EntryAdd& add, WorkspaceStore& store) {
    if (!onboarded(store)) {
        return failed({CommandFailure::Unavailable{}});
    }
    const auto reader = store.reader();
    const auto occurrence =
        reader.resolve_occurrence(documents::id::OccurrenceId::from(add.occurrence_id));
    if (!occurrence) {
        return failed({CommandFailure::NotFound{}});
    }
    // The occurrence leads to its entry through the work index. A missing index entry and an id
    // without a stored entry both end as NotFound.
    const auto entry = reader.work_index()->entry_id_for_occurrence(*occurrence);
    const auto stored = entry ? reader.entry(*entry) : std::nullopt;
    if (!stored) {
        return failed({CommandFailure::NotFound{}});
    }
    // This test must come before the two calls below, because both would turn the request into a
    // correction of the completed entry instead of refusing it.
    if (stored->completed_at) {
        return failed({CommandFailure::EntryCompleted{}});
    }
    if (add.disposition == commands::add_entry::EntryDisposition::Complete) {
        return complete_journal(add.journal, *entry, store);
    }
    return apply_journal(add.journal, *entry, store);
}

CommandProgress update_entry(const commands::update_entry::EntryEdit& edit, WorkspaceStore& store) {
    if (!onboarded(store)) {
        return failed({CommandFailure::Unavailable{}});
    }
    const auto entry = store.reader().resolve_entry(EntryId::from(edit.entry_id));
    if (!entry) {
        return failed({CommandFailure::NotFound{}});
    }
    return apply_journal(edit.journal, *entry, store);
}

CommandProgress complete_entry(const commands::complete_entry::EntryCompletion& completion,
                               WorkspaceStore& store) {
    if (!onboarded(store)) {
        return failed({CommandFailure::Unavailable{}});
    }
    const auto entry = store.reader().resolve_entry(EntryId::from(completion.entry_id));
    if (!entry) {
        return failed({CommandFailure::NotFound{}});
    }
    return complete_journal(completion.journal, *entry, store);
}

}  // namespace orvella::integration::command::entry

namespace orvella::integration::command {

// Consumes the processing value, so it can be run only once. It is defined in this file because
// `failure_of` and `entry_answer` sit in an unnamed namespace and cannot be reached from
// elsewhere.
CommandCompletion Processing::finish(temporal::time::Instant now,
                                     workspace_activity::WorkspaceStore& store) && {
    if (auto* completing = orvella::get_if<CompleteEntry>(&value)) {
        // Copied before the command is moved from on the next line, since the answer still needs
        // the id afterwards.
        const auto entry = completing->command.entry;
        auto completed = std::move(completing->command).execute(store, now, completing->today);
        // Passing the earlier check does not guarantee success here; a refusal goes through the
        // same translation as one found by that check.
        if (!completed) {
            return CommandCompletion::failed(entry::failure_of(completed.error()));
        }
        return entry::entry_answer(entry);
    }
    // Anything that is not CompleteEntry is taken to be RecordInteraction, so a third alternative
    // needs its own branch before this line.
    auto& recording = orvella::get<RecordInteraction>(value);
    auto recorded =
        workspace_activity::screens::tasks::execute(recording.commit, store, recording.today, now);
    if (!recorded) {
        return CommandCompletion::failed(refused_change(recorded.error()));
    }
    return entry::entry_answer(recorded->action.entry_id);
}

}  // namespace orvella::integration::command
