// The tasks screen: how it answers each event of its list, date pickers, forms and journal, and
// the exit protocol that keeps the user on a journal entry until its typed texts are stored.
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/effects/render.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/workspace_activity/activity_commits/entry_text_commit.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::screens::tasks {
namespace {

using documents::people::individual::IndividualId;
using forms::AutosaveTiming;
using forms::forms::date::date_picker::DatePickerEvent;
using forms::forms::date::date_picker::DatePickerOption;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using live_text::LiveTextContentEvent;
using E = TasksScreenEvent;

// The dates in the tests are laid out around this day: the call is due on it, lunch one day later.
// Day and zone are fixed so that results don't depend on the machine's clock or locale.
const auto kScreenToday = testing::day("2026-03-02");
const auto kScreenZone = temporal::timezone::Timezone::utc();

// A call with Grace today and a lunch with her tomorrow, each with its journal task and empty
// entry, and June, whose next step is a schedule task today.
struct ScreenWorkspace {
    // Must stay the first member: members are initialised in declaration order, and the contacts
    // and actions below are created by calling it.
    testing::StoreUnderTest subject{testing::StoreKind::Memory, testing::active_workspace(),
                                    kScreenToday};
    documents::id::ContactId june = subject.add_contact("June");
    documents::id::ContactId grace = subject.add_contact("Grace", {}, testing::day("2026-03-20"));
    // Adding an action yields the ids of its task, occurrence and entry together, which lets the
    // tests address the same call through whichever id an event needs.
    domain::work::ActionReferences call =
        subject.add_action(IndividualId::contact(grace), "Call", kScreenToday);
    domain::work::ActionReferences lunch =
        subject.add_action(IndividualId::contact(grace), "Lunch", testing::day("2026-03-03"));
    // Starts out empty, because building a real screen takes a context. The constructor body
    // replaces it once the store has been filled.
    TasksScreen screen;

    // Builds the selection in the same form that a selection event carries, so it serves both as
    // input and as expected value. It is static because select_task_event has no workspace at
    // hand.
    static TasksSelection selection_of(const documents::id::TaskId& id) {
        return {TasksSelection::Task{domain_identifiers::TaskIdValue::from(id)}};
    }

    // Lends `use` a context over the store as it stands at this call, so changes made between two
    // calls are seen by the second. The return type passes through whatever `use` returns.
    template <class Use>
    decltype(auto) read(Use use) {
        return TasksContext::read(subject.store(), kScreenToday, kScreenZone, use);
    }

    // Plays one event through the screen as the active workspace would. With the default debounced
    // timing a typed text stays in the form unstored, which is what the exit tests need; immediate
    // timing yields its commit in the same update.
    ActiveWorkspaceUpdate send(TasksScreenEvent event,
                               AutosaveTiming timing = AutosaveTiming::Debounced) {
        // The callback moves `event` out of this frame, so it depends on being called once.
        return read([&](const TasksContext& context) {
            return screen.update(std::move(event), context, timing, true);
        });
    }

    // Everyone's open tasks with the call selected and its journal form attached.
    ScreenWorkspace() {
        TasksContext::read(
            subject.store(), kScreenToday, kScreenZone, [&](const TasksContext& context) {
                // The order matters: assigning the screen discards whatever it held, the selection
                // then names the call, and only after that can the journal form be attached, since
                // it follows the selection.
                screen = TasksScreen::over(TasksSection::from_workspace(context, true));
                screen.section.set_selection(selection_of(call.task_id), context.reader);
                screen.reconcile_live_journal_form(context);
            });
    }

    // Needs an attached form, which it dereferences unchecked. The event carries the attachment of
    // the form present now, so it must be built after the last change of selection or the screen
    // will treat it as stale.
    TasksScreenEvent typed_observations(std::string text) const {
        return {E::Observations{
            {screen.journal_form->attachment(),
             {LiveTextContentEvent::Edited{TextContent{std::move(text), ContentSource::User}}}}}};
    }

    // Stores each text commit of `update` and hands its answer back to the screen.
    ActiveWorkspaceUpdate store_texts(ActiveWorkspaceUpdate& update) {
        // Stands in for the commit pipeline: a commit is applied to the store, its result goes
        // back as an event, and what the screen answers is merged. The answer to the last awaited
        // text is the one that can finish a pending exit, so the finished exit shows up in the
        // returned update.
        auto answers = ActiveWorkspaceUpdate::done();
        for (const auto& commit : update.entry_texts) {
            auto result = activity_commits::apply_entry_text_commit(commit, subject.store());
            answers = std::move(answers).and_(send({E::EntryTextCommitted{std::move(result)}}));
        }
        // Emptied so that a second call with the same update would not store the texts again.
        update.entry_texts.clear();
        return answers;
    }
};

// Consumes the command and counts only its render requests; requests of other kinds are passed
// over. Zero means that the event left nothing to redraw.
std::size_t render_count(runtime::Command<active::ActiveWorkspaceEvent> command) {
    runtime::testing::Probe<active::ActiveWorkspaceEvent> probe(std::move(command));
    std::size_t count = 0;
    for (std::size_t index = 0; index < probe.request_count(); ++index) {
        count += probe.is_request<effects::RenderOperation>(index) ? 1 : 0;
    }
    return count;
}

// The event of picking a task in the list. When typed text is unstored it begins an exit,
// otherwise the selection moves at once.
TasksScreenEvent select_task_event(const documents::id::TaskId& id) {
    return {E::TasksSection{{TasksSectionEvent::Select{ScreenWorkspace::selection_of(id)}}}};
}

// Both runs share the first half, in which the selection is held back and the text flushed. They
// part at the answer: a stored text lets the selection go to lunch, a refused one leaves it on the
// call.
TEST(TasksScreenExit, SelectionWaitsForTypedTextThenMoves) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "stored");
        ScreenWorkspace workspace;
        workspace.send(workspace.typed_observations("went well"));
        // Kept as a copy, because the form it is read from is replaced once the selection moves.
        const auto call_entry = workspace.screen.journal_form->entry_id();

        auto waiting = workspace.send(select_task_event(workspace.lunch.task_id));
        EXPECT_EQ(workspace.screen.section.selection,
                  ScreenWorkspace::selection_of(workspace.call.task_id));
        // Asking to leave flushes the debounced text straight away: one commit, for the entry
        // being left and not for the one being selected.
        ASSERT_EQ(waiting.entry_texts.size(), 1u);
        EXPECT_EQ(waiting.entry_texts[0].entry_id, call_entry);
        EXPECT_EQ(waiting.entry_texts[0].text->as_str(), "went well");
        ASSERT_TRUE(workspace.screen.pending_exit);

        auto answered = ActiveWorkspaceUpdate::done();
        if (refused) {
            // The refusal repeats the attachment and revision of the flushed commit, since that is
            // how the screen recognises the answer it is waiting for.
            auto result = EntryTextCommitResult{
                call_entry, waiting.entry_texts[0].attachment, waiting.entry_texts[0].revision,
                EntryTextField::Observations, EntryTextCommitFailureKind::EntryEditRefused};
            answered = workspace.send({E::EntryTextCommitted{result}});
        } else {
            answered = workspace.store_texts(waiting);
        }

        EXPECT_FALSE(workspace.screen.pending_exit);
        // Whoever started the exit learns from this flag that it will not happen; after a
        // successful store it stays false.
        EXPECT_EQ(answered.exit_abandoned, refused);
        const auto& expected_task = refused ? workspace.call.task_id : workspace.lunch.task_id;
        EXPECT_EQ(workspace.screen.section.selection, ScreenWorkspace::selection_of(expected_task));
        // A form is attached either way: after a refusal the call's own, still there to be
        // corrected, and otherwise a new one for lunch.
        ASSERT_TRUE(workspace.screen.journal_form);
        EXPECT_EQ(workspace.screen.journal_form->entry_id(),
                  refused ? call_entry : workspace.lunch.entry_id);
        EXPECT_EQ(workspace.screen.text_commit_failure.has_value(), refused);
    }
}

// Only one exit can be pending. A later one is neither queued nor put in place of the first, so
// the user would have to ask for it again.
TEST(TasksScreenExit, SecondExitIsRefusedAndForgotten) {
    ScreenWorkspace workspace;
    workspace.send(workspace.typed_observations("notes"));
    auto waiting = workspace.send(select_task_event(workspace.lunch.task_id));

    log::testing::RecordCapture capture;
    // The entry named here is the attached one and could be completed at another moment; the
    // pending selection change alone stands in the way.
    auto second = workspace.send(
        {E::CompleteStoredEntry{domain_identifiers::EntryIdValue::from(workspace.call.entry_id)}});
    EXPECT_EQ(
        capture.messages(log::Level::warn),
        std::vector<std::string>{"journal exit is already awaiting text results, ignoring event"});
    EXPECT_FALSE(second.complete_entry);

    // The stored text finishes the first exit only.
    auto answered = workspace.store_texts(waiting);
    // Had the completion been remembered, it would surface here, when the awaited text has been
    // stored.
    EXPECT_FALSE(answered.complete_entry);
    EXPECT_EQ(workspace.screen.section.selection,
              ScreenWorkspace::selection_of(workspace.lunch.task_id));
}

TEST(TasksScreenExit, MovingOnDropsWhatBelongedToTheLastItem) {
    ScreenWorkspace workspace;
    const auto call_entry = domain_identifiers::EntryIdValue::from(workspace.call.entry_id);
    // Choosing to defer opens the next-action form, which then occupies the screen's single
    // command input.
    workspace.send({E::EditEntryNextAction{call_entry, {EntryNextActionEvent::ChooseDefer{}}}});
    // Set directly in place of a refused edit, because the test is about clearing the failure and
    // not about how it arises.
    workspace.screen.action_edit_failure = ActionEditFailure{ActionEditFailure::MissingRepeats{}};
    ASSERT_TRUE(workspace.screen.command_input);

    // Nothing was typed, so this selection does not wait and its effects can be checked at once.
    workspace.send(select_task_event(workspace.lunch.task_id));
    EXPECT_FALSE(workspace.screen.command_input);
    EXPECT_FALSE(workspace.screen.action_edit_failure);
}

// Sorting leaves the entry where it is, so it takes effect with typed text still in the form: no
// exit is begun and nothing is flushed early.
TEST(TasksScreenExit, SortNeverWaits) {
    ScreenWorkspace workspace;
    workspace.send(workspace.typed_observations("notes"));
    auto update = workspace.send(
        {E::TasksSection{{TasksSectionEvent::Sort{TasksSortDirection::Descending}}}});
    EXPECT_EQ(workspace.screen.section.sort_direction, TasksSortDirection::Descending);
    EXPECT_FALSE(workspace.screen.pending_exit);
    EXPECT_TRUE(update.entry_texts.empty());
}

// An event reaches the form only if it carries the form's current attachment. Without that check a
// late keystroke for the call would end up in lunch's journal.
TEST(TasksScreenJournal, EventsOfAnEarlierFormChangeNothing) {
    ScreenWorkspace workspace;
    const auto first = workspace.screen.journal_form->attachment();
    workspace.send(select_task_event(workspace.lunch.task_id));
    // Guards the rest of the test: with an unchanged attachment the event below would not be stale
    // at all.
    ASSERT_NE(workspace.screen.journal_form->attachment(), first);

    // Carries the call's old attachment while lunch's form is the one attached, as happens when an
    // edit crosses a change of selection.
    auto stale = workspace.send({E::Observations{
        {first, {LiveTextContentEvent::Edited{TextContent{"late", ContentSource::User}}}}}});
    EXPECT_EQ(render_count(std::move(stale.command)), 0u);
    EXPECT_TRUE(stale.entry_texts.empty());
    EXPECT_EQ(workspace.screen.journal_form->observations().value, "");
}

// A stored text clears a shown failure only if it is for the same field and not of a lower
// revision. The two answers in the middle each miss one of these conditions.
TEST(TasksScreenJournal, FailureStaysUntilALaterRevisionIsStored) {
    ScreenWorkspace workspace;
    // Immediate timing is used to get a real commit, whose entry, attachment and revision the
    // handmade answers below then borrow.
    auto first = workspace.send(workspace.typed_observations("a"), AutosaveTiming::Immediate);
    ASSERT_EQ(first.entry_texts.size(), 1u);
    const auto& attachment = first.entry_texts[0].attachment;
    const auto entry = first.entry_texts[0].entry_id;
    const auto low = first.entry_texts[0].revision;
    // Five above the real revision, so the two can't be confused: if the commit had revision 1,
    // the failure would be at 6 and the later success at 1.
    const live_text::LiveTextRevision high{low.value + 5};

    workspace.send({E::EntryTextCommitted{
        EntryTextCommitResult{entry, attachment, high, EntryTextField::Observations,
                              EntryTextCommitFailureKind::InvalidValue}}});
    ASSERT_TRUE(workspace.screen.text_commit_failure);

    // Comments stored, or observations stored at a lower revision: the failure stays.
    workspace.send({E::EntryTextCommitted{
        EntryTextCommitResult{entry, attachment, high, EntryTextField::Comments, std::nullopt}}});
    // An empty last field means that the text was stored. This success is for the right field but
    // for an older text than the refused one, so it says nothing about the refused text.
    workspace.send({E::EntryTextCommitted{EntryTextCommitResult{
        entry, attachment, low, EntryTextField::Observations, std::nullopt}}});
    ASSERT_TRUE(workspace.screen.text_commit_failure);
    EXPECT_EQ(workspace.screen.text_commit_failure->revision, high);

    // Typing into the field clears it.
    workspace.send(workspace.typed_observations("ab"));
    EXPECT_FALSE(workspace.screen.text_commit_failure);
}

// The entry is completed in the store without the screen being told, as a synchronised change
// would do it. Text typed meanwhile has no open entry left to go to, so it is given up and must
// not overwrite the completed one.
TEST(TasksScreenJournal, EntryCompletedElsewhereDropsUnsavedText) {
    ScreenWorkspace workspace;
    workspace.send(workspace.typed_observations("unsaved"));
    workspace.subject.complete(workspace.call.entry_id, "done elsewhere",
                               documents::work::reaction::Sentiment::Positive,
                               testing::day("2026-03-09"));

    // With `select_first` false the screen doesn't move on to another task, so the missing form
    // below is not hidden by a newly attached one.
    const bool changed = workspace.read(
        [&](const TasksContext& context) { return workspace.screen.reconcile(context, false); });
    EXPECT_TRUE(changed);
    EXPECT_FALSE(workspace.screen.journal_form);
    // Read from the document after reconciling, to show that the completion's comments stand and
    // the unsaved observations were not written over them.
    const auto stored = domain::workspace::WorkspaceReader(workspace.subject.document())
                            .entry(workspace.call.entry_id);
    EXPECT_EQ(stored->document->comments, "done elsewhere");
    EXPECT_NE(stored->document->observations, "unsaved");
}

// A sentiment is a finished choice, unlike typing: even under the debounced timing that `send`
// uses by default, its commit is in the same update that shows it.
TEST(TasksScreenJournal, SentimentIsShownAndCommittedForTheAttachedEntry) {
    ScreenWorkspace workspace;
    const auto call_entry = domain_identifiers::EntryIdValue::from(workspace.call.entry_id);
    auto update = workspace.send(
        {E::EditEntrySentiment{call_entry, documents::work::reaction::Sentiment::Negative}});
    EXPECT_EQ(workspace.screen.journal_form->sentiment(),
              documents::work::reaction::Sentiment::Negative);
    EXPECT_EQ(update.entry_sentiments,
              (std::vector<EntrySentimentCommit>{
                  {workspace.call.entry_id, documents::work::reaction::Sentiment::Negative}}));
    // The form changes before the store has answered, so the event itself has to ask for a redraw.
    EXPECT_EQ(render_count(std::move(update.command)), 1u);
}

TEST(TasksScreenCompletion, WaitsForTextsAndCarriesTheChosenNextStep) {
    // Takes the workspace as a parameter because the two workspaces below generate their own ids.
    const auto call_entry = [](const ScreenWorkspace& workspace) {
        return domain_identifiers::EntryIdValue::from(workspace.call.entry_id);
    };

    // Nothing typed and no next-step form: the completion goes at once, keeping the next step.
    ScreenWorkspace plain;
    // With no next-action form open, the command says so explicitly as Unchanged, which leaves the
    // person's existing next step alone.
    auto at_once = plain.send({E::CompleteStoredEntry{call_entry(plain)}});
    ASSERT_TRUE(at_once.complete_entry);
    EXPECT_EQ(at_once.complete_entry->command.next_action,
              commands::entry::NextActionChoice{commands::entry::NextActionChoice::Unchanged{}});

    // Typed text first: the completion follows once it is stored.
    ScreenWorkspace typed;
    typed.send(typed.typed_observations("good talk"));
    // The completion is parked as the pending exit and only the flushed text leaves the screen, so
    // the entry can't be completed before its last text is in it.
    auto waiting = typed.send({E::CompleteStoredEntry{call_entry(typed)}});
    EXPECT_FALSE(waiting.complete_entry);
    auto finished = typed.store_texts(waiting);
    ASSERT_TRUE(finished.complete_entry);
    EXPECT_EQ(finished.complete_entry->command.entry, typed.call.entry_id);
    // Finishing the exit detaches the form, so no further edit can be aimed at the entry being
    // completed.
    EXPECT_FALSE(typed.screen.journal_form);
}

// A completion refused before it leaves the screen says why there and keeps the journal form:
// nothing is completed, and the next command clears the line.
TEST(TasksScreenCompletion, ARefusedCompletionIsShownOnTheScreenWithItsReason) {
    using Reason = TasksChangeRefusal::Reason;
    // `before` is a plain function pointer, which works because the lambdas in the table capture
    // nothing; all they need comes in through the workspace.
    struct Case {
        const char* name;
        void (*before)(ScreenWorkspace&);
        Reason reason;
    };
    const Case cases[] = {
        {"an open but incomplete next-step form",
         [](ScreenWorkspace& workspace) {
             // Choosing an event opens a next-action form whose details are not filled in yet.
             // Completing now would lose the choice, so the request is refused as Incomplete.
             workspace.send({E::EditEntryNextAction{
                 domain_identifiers::EntryIdValue::from(workspace.call.entry_id),
                 {EntryNextActionEvent::ChooseEvent{}}}});
         },
         Reason::Incomplete},
        {"an entry completed on another device meanwhile",
         [](ScreenWorkspace& workspace) {
             // The screen is deliberately not reconciled afterwards, so it still shows the form of
             // an entry that is already completed. The refusal therefore has to come from reading
             // the store.
             workspace.subject.complete(workspace.call.entry_id, "Fine",
                                        documents::work::reaction::Sentiment::Neutral,
                                        kScreenToday);
         },
         Reason::EntryCompleted},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ScreenWorkspace workspace;
        test.before(workspace);
        auto refused = workspace.send({E::CompleteStoredEntry{
            domain_identifiers::EntryIdValue::from(workspace.call.entry_id)}});
        EXPECT_FALSE(refused.complete_entry);
        EXPECT_EQ(render_count(std::move(refused.command)), 1u) << "the refusal is drawn";
        ASSERT_TRUE(workspace.screen.change_refusal) << "the refusal reached only the log";
        EXPECT_EQ(workspace.screen.change_refusal->reason, test.reason);
        EXPECT_TRUE(workspace.screen.journal_form);
    }
}

// A choice that settles a date hands out a deferral and closes the picker. Typing an expression or
// choosing Custom keeps the picker open without a deferral, and dismissing closes it without one.
TEST(TasksScreenDates, TaskDatePickerCommitsOnlySettledChoices) {
    // The expected date in the table is worked out from this same offset and the test's today, so
    // the row checks what the screen commits and not the calendar rule.
    const temporal::offset::RelativeOffset week_ahead{temporal::offset::RelativeOffset::NextWeek{}};
    struct Case {
        const char* name;
        DatePickerEvent event;
        // Empty when the event must not defer the task.
        std::optional<temporal::date::Date> deferred_to;
        bool input_kept;
    };
    const std::vector<Case> cases{
        {"offset",
         {DatePickerEvent::Select{{DatePickerOption::Offset{week_ahead}}}},
         week_ahead.resolve_from(kScreenToday),
         false},
        {"date",
         {DatePickerEvent::Select{DatePickerOption::from_date(testing::day("2026-04-01"))}},
         testing::day("2026-04-01"),
         false},
        {"typing", {DatePickerEvent::EditExpression{"next friday"}}, std::nullopt, true},
        {"custom", {DatePickerEvent::Select{{DatePickerOption::Custom{}}}}, std::nullopt, true},
        {"dismiss", {DatePickerEvent::DismissExpression{}}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenWorkspace workspace;
        // Looks among the visible tasks for one of the schedule kind, since the call and lunch
        // have journal tasks. The comparison is by kind and not by name.
        const auto june_task = workspace.read([&](const TasksContext& context) {
            for (const auto& match : workspace.screen.section.visible_tasks(context)) {
                if (orvella::holds_alternative<documents::work::task::TaskReference::Schedule>(
                        context.reader.task(match.task->task_id)->kind.value)) {
                    return match.task->task_id;
                }
            }
            // If no schedule task were visible, this fresh id would match no task, and the rows
            // that expect a deferral would fail instead of passing unnoticed.
            return documents::id::TaskId::generate();
        });
        // The picker is opened by the edit itself, for the task named in the event, although the
        // call remains the selected item.
        auto update = workspace.send(
            {E::EditTaskDate{domain_identifiers::TaskIdValue::from(june_task), c.event}});
        EXPECT_EQ(update.defer_task.has_value(), c.deferred_to.has_value());
        if (update.defer_task) {
            EXPECT_EQ(update.defer_task->task, june_task);
            EXPECT_EQ(update.defer_task->date, *c.deferred_to);
        }
        EXPECT_EQ(workspace.screen.command_input.has_value(), c.input_kept);
    }
}

// The picked date is shown under both timings, but only immediate autosave puts the reschedule
// into the same update.
TEST(TasksScreenDates, ActionDetailsReschedulesOnlyWithImmediateAutosave) {
    for (const auto timing : {AutosaveTiming::Immediate, AutosaveTiming::Debounced}) {
        ScreenWorkspace workspace;
        auto update = workspace.send(
            {E::ActionDetails{
                {TasksActionDetailsScreenEvent::EditDate{DatePickerEvent{DatePickerEvent::Select{
                    DatePickerOption::from_date(testing::day("2026-03-05"))}}}}}},
            timing);
        EXPECT_EQ(workspace.screen.section.occurrence_picker->picker.resolved(kScreenToday),
                  testing::day("2026-03-05"));
        EXPECT_EQ(update.reschedule_occurrence.has_value(), timing == AutosaveTiming::Immediate);
        // The event names no occurrence. The screen takes it from the selected item, hence the
        // call's.
        if (update.reschedule_occurrence) {
            EXPECT_EQ(update.reschedule_occurrence->occurrence, workspace.call.occurrence_id);
        }
    }
}

// The cases run in order on one shared workspace, so a later one sees what an earlier one left
// open. A refused event must warn exactly once and leave filters and selection as they were.
TEST(TasksScreenRefusals, EachRefusalWarnsAndChangesNothing) {
    ScreenWorkspace workspace;
    // Freshly generated ids that were never added to the store, as an event would carry for an
    // item that has gone.
    const auto unknown_task =
        domain_identifiers::TaskIdValue::from(documents::id::TaskId::generate());
    const auto unknown_occurrence =
        domain_identifiers::OccurrenceIdValue::from(documents::id::OccurrenceId::generate());
    // Lunch's entry exists, but the attached form belongs to the call, so edits naming it are
    // refused for aiming at the wrong entry and not for an unknown one.
    const auto lunch_entry = domain_identifiers::EntryIdValue::from(workspace.lunch.entry_id);
    const auto call_entry = domain_identifiers::EntryIdValue::from(workspace.call.entry_id);
    const auto journal_task = domain_identifiers::TaskIdValue::from(workspace.call.task_id);
    const DatePickerEvent tomorrow{
        DatePickerEvent::Select{DatePickerOption::from_date(testing::day("2026-03-03"))}};
    struct Case {
        TasksScreenEvent event;
        std::string message;
    };
    std::vector<Case> cases;
    cases.push_back(
        {{E::EditTaskDate{unknown_task, tomorrow}}, "tasks task defer target is unavailable"});
    cases.push_back({{E::EditOccurrenceDate{unknown_occurrence, tomorrow}},
                     "tasks occurrence reschedule target is unavailable"});
    // The task exists but is a journal task, and only schedule tasks have this form.
    cases.push_back({{E::EditScheduleTask{journal_task, {ScheduleTaskEvent::Create{}}}},
                     "tasks schedule task is unavailable"});
    cases.push_back(
        {{E::SkipOccurrence{unknown_occurrence}}, "tasks skip occurrence target is unavailable"});
    cases.push_back({{E::EditEntrySentiment{lunch_entry, std::nullopt}},
                     "journal sentiment targeted another entry"});
    // Accepted, as the empty message marks: it opens a next-action form for the call's entry,
    // which the following case needs to be open.
    cases.push_back(
        {{E::EditEntryNextAction{call_entry, {EntryNextActionEvent::ChooseDefer{}}}}, ""});
    // The open form is for the call's entry, so for lunch's entry no next action has been chosen
    // and there is nothing whose date could be edited.
    cases.push_back(
        {{E::EditEntryNextAction{lunch_entry, {EntryNextActionEvent::EditDate{tomorrow}}}},
         "choose a next action before editing its details"});
    // The range runs from 9 March back to 1 March. The event is turned down as a whole, so the
    // previous filters stay in force.
    cases.push_back(
        {{E::TasksSection{{TasksSectionEvent::Filter{{TasksSectionFilter::List{
             {TasksFilter::Open,
              TaskKindFilter::All,
              OwnerScope::All,
              DateRangeFilterValue{DateRangeFilterValue::Between{"2026-03-09", "2026-03-01"}},
              std::nullopt,
              std::nullopt,
              {}}}}}}}},
         "filter start date must not follow its end date"});
    for (auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Copies taken before the event is sent, to compare with afterwards.
        const auto filters = workspace.screen.section.filters;
        const auto selection = workspace.screen.section.selection;
        // A new capture for each case, so that a warning from one can't satisfy or spoil the next.
        log::testing::RecordCapture capture;
        workspace.send(std::move(c.event));
        if (c.message.empty()) {
            // A valid choice, so the edit that follows it is a different case.
            EXPECT_TRUE(capture.messages(log::Level::warn).empty());
            continue;
        }
        EXPECT_EQ(capture.messages(log::Level::warn),
                  std::vector<std::string>{c.message + ", ignoring event"});
        EXPECT_EQ(workspace.screen.section.filters, filters);
        EXPECT_EQ(workspace.screen.section.selection, selection);
    }

    // Without a journal form and without a selected occurrence.
    workspace.read([&](const TasksContext& context) {
        // Selecting a task that doesn't exist leaves no item for the form to follow, so
        // reconciling detaches it.
        workspace.screen.section.set_selection(
            ScreenWorkspace::selection_of(documents::id::TaskId::generate()), context.reader);
        workspace.screen.reconcile_live_journal_form(context);
    });
    log::testing::RecordCapture capture;
    // Worded differently from the earlier sentiment refusal: there another entry's form was
    // attached, here none is.
    workspace.send({E::EditEntrySentiment{call_entry, std::nullopt}});
    workspace.send({E::ActionDetails{{TasksActionDetailsScreenEvent::EditDate{tomorrow}}}});
    EXPECT_EQ(capture.messages(log::Level::warn),
              (std::vector<std::string>{
                  "journal sentiment target is not editable, ignoring event",
                  "tasks action details event arrived with no selected action, ignoring event"}));
}

// Walks the schedule form through its edits. They arrive as separate events and add up, because
// the form is kept in the command input between them.
TEST(TasksScreenSchedule, CreateHandsOutTheActionForTheTasksIndividual) {
    ScreenWorkspace workspace;
    // Searches the whole document by individual instead of the visible list, because the test must
    // end up with June's task for the target checked at the end.
    const auto june_task = workspace.read([&](const TasksContext& context) {
        for (const auto& [id, task] : context.reader.document().tasks) {
            const auto* schedule =
                orvella::get_if<documents::work::task::TaskReference::Schedule>(&task.kind.value);
            if (schedule != nullptr &&
                schedule->individual == IndividualId::contact(workspace.june)) {
                return id;
            }
        }
        return documents::id::TaskId::generate();
    });
    const auto id = domain_identifiers::TaskIdValue::from(june_task);
    using workflows::action::ActionFormEvent;

    // Sent before a title is typed or a date picked, so the form can't be created from yet and no
    // action is handed out.
    auto early = workspace.send({E::EditScheduleTask{id, {ScheduleTaskEvent::Create{}}}});
    EXPECT_FALSE(early.schedule_task);
    workspace.send({E::EditScheduleTask{id,
                                        {ScheduleTaskEvent::Form{{ActionFormEvent::EditTitle{
                                            TextContent{"Coffee", ContentSource::User}}}}}}});
    workspace.send({E::EditScheduleTask{
        id,
        {ScheduleTaskEvent::Form{{ActionFormEvent::EditDate{DatePickerEvent{DatePickerEvent::Select{
            DatePickerOption::from_date(testing::day("2026-03-04"))}}}}}}}});
    auto created = workspace.send({E::EditScheduleTask{id, {ScheduleTaskEvent::Create{}}}});
    ASSERT_TRUE(created.schedule_task);
    EXPECT_EQ(created.schedule_task->task, june_task);
    EXPECT_EQ(created.schedule_task->commit.title.as_str(), "Coffee");
    // The events carry only the task id; the contact comes from the task's own individual.
    EXPECT_EQ(created.schedule_task->commit.target,
              (orvella::commands::individual::IndividualTarget{
                  orvella::commands::individual::IndividualTarget::Contact{workspace.june}}));
    // The form stays after its commit was handed out.
    EXPECT_TRUE(workspace.screen.command_input);
}

}  // namespace
}  // namespace orvella::workspace_activity::screens::tasks
