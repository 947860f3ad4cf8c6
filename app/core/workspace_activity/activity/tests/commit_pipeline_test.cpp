// The commit pipeline: slots applied in order through the store, each refusal handed back and
// never published, typed texts answered in order, and completions finished at the fetched time.
#include "app/core/workspace_activity/activity/commit_pipeline.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/domain/work/action/delete.hpp"
#include "app/core/domain/work/action/end.hpp"
#include "app/core/workspace_activity/activity/tests/root_harness.hpp"
#include "app/core/workspace_activity/store/memory_store.hpp"
#include "app/core/workspace_activity/task_selection/context.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::activity_commits {
namespace {

using active::ActiveWorkspace;
using active::ActiveWorkspaceEvent;
using active::ActiveWorkspaceUpdate;
using documents::people::group::ContactGroup;
using documents::work::reaction::Sentiment;
using orvella::commands::request::CommandRequest;
using testing::StoreKind;
using testing::StoreUnderTest;
using PipelineProbe = runtime::testing::Probe<ActiveWorkspaceEvent>;

// Serves both as the day the store under test is set up with and as the "today" given to the
// pipeline. It falls exactly one week after 2026-02-23, the first day of the weekly series used
// further down.
const auto kPipelineDay = testing::day("2026-03-02");
// Seconds since the Unix epoch: 1772409600 is midnight UTC on 2026-03-02, and 43200 more seconds
// make twelve o'clock. The instant therefore lies on kPipelineDay in the UTC zone that apply
// passes along.
const temporal::time::Instant kNoon{1'772'452'800, 0};

// Members are initialised in the order they are declared, and that order matters: grace is created
// through subject, and coffee needs both. Each Pipeline thus begins with its own store holding one
// guide contact and one action for her. The workspace starts out default-made, without a tasks
// screen, until show_tasks is called.
struct Pipeline {
    explicit Pipeline(StoreKind kind = StoreKind::Memory)
        : subject(kind, testing::active_workspace(), kPipelineDay) {}

    StoreUnderTest subject;
    ActiveWorkspace workspace;
    documents::id::ContactId grace = subject.add_contact("Grace", ContactGroup::Guide);
    domain::work::ActionReferences coffee = subject.add_action(
        documents::people::individual::IndividualId::contact(grace), "Coffee", kPipelineDay);

    // The default tasks screen on top, as the windows show it after onboarding.
    void show_tasks() {
        // The context is handed over by reference inside the callback, so the workspace is built
        // there. The assignment replaces the whole workspace; call this before apply, or a
        // reopened workflow, a refusal or a waiting completion would be lost with the old one.
        task_selection::context::TasksContext::read(
            subject.store(), kPipelineDay, temporal::timezone::Timezone::utc(),
            [&](const task_selection::context::TasksContext& context) {
                workspace = ActiveWorkspace::initial(context, true);
            });
    }

    // Call show_tasks first: the top of the navigation has to be a tasks screen, since both steps
    // of the chain are dereferenced directly. The reference points into the workspace and reflects
    // whatever the last apply or complete_at left there.
    const std::optional<screens::tasks::TasksChangeRefusal>& tasks_refusal() const {
        return workspace.navigation.top()->tasks_screen()->change_refusal;
    }

    // Takes the update by value because the pipeline empties the slots of the object it is given.
    // The command may be moved into the probe only after that call, since by then the commands of
    // the slots have been joined to the update's own.
    PipelineProbe apply(ActiveWorkspaceUpdate update) {
        apply_active_workspace_update(update, workspace, subject.store(), kPipelineDay,
                                      temporal::timezone::Timezone::utc(), true);
        return PipelineProbe(std::move(update.command));
    }
};

// The attachment number is how a test recognises an answer: the pipeline hands it back in the
// result of the commit, so texts for the same entry can be told apart, as with 1 and 2 below.
screens::tasks::EntryTextCommit text(const documents::id::EntryId& entry, std::string value,
                                     std::uint64_t attachment) {
    return {entry,
            screens::tasks::EntryTextField::Observations,
            primitives::string::NonEmptyString::from_optional(value),
            {},
            attachment};
}

// The windows' document-backed store and the tests' memory store commit alike.
class CommitPipelineStores : public ::testing::TestWithParam<StoreKind> {};

// Runs each TEST_P once per store kind, and the name generator puts the kind into the test name so
// that a failure tells which store broke. Tests that cast the store to MemoryWorkspaceStore are
// plain TESTs and use the default kind.
INSTANTIATE_TEST_SUITE_P(Stores, CommitPipelineStores,
                         ::testing::Values(StoreKind::Memory, StoreKind::Document),
                         [](const auto& param_info) {
                             return testing::to_string(param_info.param);
                         });

TEST_P(CommitPipelineStores, AnUpdateWithoutCommitsKeepsItsCommandAndTheDocument) {
    Pipeline pipeline(GetParam());
    // Read after the fixture is complete, because adding Grace and her action goes through the
    // same store. The comparison at the end then covers only what apply did.
    const auto changes = pipeline.subject.change_count();
    auto probe = pipeline.apply(ActiveWorkspaceUpdate::render());
    EXPECT_EQ(probe.request_count(), 1U);
    EXPECT_TRUE(probe.is_request<effects::RenderOperation>(0));
    EXPECT_EQ(pipeline.subject.change_count(), changes);
}

TEST_P(CommitPipelineStores, TextsAreAnsweredInOrderAndAFailedSentimentStopsNothing) {
    Pipeline pipeline(GetParam());
    const auto entry = pipeline.coffee.entry_id;
    auto update = ActiveWorkspaceUpdate::done();
    // Both texts go to the same field of the same entry, so the stored value depends on the order:
    // "Calmer" remains only if the second text is committed last.
    update.entry_texts = {text(entry, "Calm", 1), text(entry, "Calmer", 2)};
    // The generated id belongs to no entry. It comes first on purpose: the valid sentiment behind
    // it is stored only if the pipeline carries on after a failure.
    update.entry_sentiments = {{documents::id::EntryId::generate(), Sentiment::Negative},
                               {entry, Sentiment::Positive}};
    // The capture has to exist before apply runs, since the warning is logged during that call.
    log::testing::RecordCapture capture("info");
    auto probe = pipeline.apply(std::move(update));

    const auto warnings = capture.messages(log::Level::warn);
    ASSERT_EQ(warnings.size(), 1U);
    // rfind with position 0 finds the text only at the very start, which makes this a prefix
    // check. The rest of the message is not compared, as the entry id is generated anew on each
    // run.
    EXPECT_EQ(warnings[0].rfind("entry sentiment commit could not resolve entry: ", 0), 0U);
    std::vector<std::uint64_t> answered;
    // Each answer is wrapped twice: a Tasks event of the workspace holds an EntryTextCommitted
    // event of the screen. Every event of the probe is read this way, so the sentiments must not
    // produce events of their own. The attachments are collected in order of arrival and compared
    // as a sequence.
    for (const auto& produced : probe.events()) {
        const auto& tasks = orvella::get<ActiveWorkspaceEvent::Tasks>(produced.value).event;
        const auto& result =
            *orvella::get<screens::tasks::TasksScreenEvent::EntryTextCommitted>(tasks.value).result;
        EXPECT_FALSE(result.failure);
        answered.push_back(result.attachment);
    }
    EXPECT_EQ(answered, (std::vector<std::uint64_t>{1, 2}));
    const auto& stored = pipeline.subject.document().entries.at(entry);
    EXPECT_EQ(stored.observations, "Calmer");
    EXPECT_EQ(stored.sentiment, Sentiment::Positive);
}

TEST(CommitPipeline, ACompletionWhoseEntryWentAwayPublishesNothingButRedrawsAndSaysWhy) {
    Pipeline pipeline;
    pipeline.show_tasks();
    auto update = ActiveWorkspaceUpdate::done();
    update.complete_entry = active::StoredEntryCompletion{
        {{commands::entry::NextActionChoice::Unchanged{}}, {}, pipeline.coffee.entry_id}, {}};
    auto asked = pipeline.apply(std::move(update));
    // Until the time is known, the pipeline only asks for it. A second request here would mean
    // that something was published or drawn before the completion had been carried out.
    ASSERT_EQ(asked.request_count(), 1U);
    ASSERT_TRUE(asked.is_request<effects::time::TimeRequest>(0));
    ASSERT_TRUE(
        asked.answer(0, effects::time::TimeResponse{effects::time::TimeResponse::Now{kNoon}}));
    // The key in this event names the completion that waits in the workspace, and it has to reach
    // complete_at unchanged together with the fetched instant.
    const auto& fetched =
        orvella::get<ActiveWorkspaceEvent::CompletionTimeFetched>(asked.events().at(0).value);

    // Deleted on another device before the time arrived.
    auto without = pipeline.subject.document();
    without.entries.erase(pipeline.coffee.entry_id);
    // Swaps the cached document directly instead of applying an operation, the way a change from
    // elsewhere would appear. The static_cast is valid only because this Pipeline uses the default
    // Memory kind.
    static_cast<MemoryWorkspaceStore&>(pipeline.subject.store())
        .cached()
        .replace(std::move(without));

    log::testing::RecordCapture capture("info");
    PipelineProbe finished(
        complete_at(pipeline.workspace, pipeline.subject.store(), fetched.key, fetched.instant));
    // Other warnings may come earlier; what counts is that the failed completion is reported last,
    // with the reason as its single field.
    const auto records = capture.records(log::Level::warn);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().message, "stored entry completion failed");
    ASSERT_EQ(records.back().fields.size(), 1U);
    EXPECT_EQ(records.back().fields[0].name, "failure");
    EXPECT_EQ(records.back().fields[0].value, "not found");
    // One render and nothing else: the refused completion is not published, yet the screen must be
    // drawn again so that the refusal becomes visible.
    ASSERT_EQ(finished.request_count(), 1U);
    EXPECT_TRUE(finished.is_request<effects::RenderOperation>(0));
    ASSERT_TRUE(pipeline.tasks_refusal()) << "the tasks screen says why the entry stayed open";
    EXPECT_EQ(pipeline.tasks_refusal()->reason, screens::tasks::TasksChangeRefusal::Reason::Gone);

    // Cleared so that the next comparison can demand exactly one warning. Calling complete_at
    // again with the same key shows that the first call used up the waiting completion even though
    // it failed: the second one only logs and does not redraw.
    capture.clear();
    PipelineProbe again(
        complete_at(pipeline.workspace, pipeline.subject.store(), fetched.key, fetched.instant));
    EXPECT_EQ(capture.messages(log::Level::warn),
              std::vector<std::string>{
                  "completion time arrived without a pending request, ignoring event"});
    EXPECT_EQ(again.request_count(), 0U);
}

TEST_P(CommitPipelineStores, ACompletedEntryIsPublishedOnceItsTimeArrives) {
    Pipeline pipeline(GetParam());
    auto update = ActiveWorkspaceUpdate::done();
    // Only the fields set here are marked as changed. The observations are left out of these
    // changes because they travel as a separate text commit beside them.
    commands::entry::JournalChanges changes;
    changes.comments = documents::OperationValue<std::string>::changed("Good");
    changes.sentiment =
        documents::OperationValue<std::optional<Sentiment>>::changed(Sentiment::Positive);
    // The observations typed last go in as a text of their own, answered before the time.
    update.complete_entry = active::StoredEntryCompletion{
        {{commands::entry::NextActionChoice::Defer{testing::day("2026-03-16")}},
         changes,
         pipeline.coffee.entry_id},
        {text(pipeline.coffee.entry_id, "Calm", 7)}};
    auto asked = pipeline.apply(std::move(update));
    // The text is committed during apply, so its answer is already there while the time request is
    // still open. Answering that request adds a second event, which is why the fetched time is
    // read at index 1 below and not at 0.
    ASSERT_EQ(asked.events().size(), 1U);
    const auto& answered = orvella::get<screens::tasks::TasksScreenEvent::EntryTextCommitted>(
        orvella::get<ActiveWorkspaceEvent::Tasks>(asked.events()[0].value).event.value);
    EXPECT_EQ(answered.result->attachment, 7U);
    ASSERT_TRUE(
        asked.answer(0, effects::time::TimeResponse{effects::time::TimeResponse::Now{kNoon}}));
    const auto& fetched =
        orvella::get<ActiveWorkspaceEvent::CompletionTimeFetched>(asked.events().at(1).value);
    PipelineProbe finished(
        complete_at(pipeline.workspace, pipeline.subject.store(), fetched.key, fetched.instant));
    // The probe holds only the command returned by complete_at, so the text stored earlier plays
    // no part in these counts: one command is published and one render requested for the
    // completion alone.
    const auto seen = testing::shell_requests(finished);
    EXPECT_EQ(testing::published_cases(seen), std::vector<std::size_t>{13});
    EXPECT_EQ(seen.renders, 1U);
    // The two fields arrive by different routes, observations through the text commit and comments
    // through the completion. Finding both on the entry shows that finishing the completion did
    // not overwrite the text saved before it.
    const auto& stored = pipeline.subject.document().entries.at(pipeline.coffee.entry_id);
    EXPECT_EQ(stored.observations, "Calm");
    EXPECT_EQ(stored.comments, "Good");
}

TEST_P(CommitPipelineStores, ADeferralOrARescheduleIsPublishedOnlyWhenItApplied) {
    const auto later = testing::day("2026-03-20");
    const auto on = domain::date_value::DateValue::from(later);
    // Runs the same update twice, with the ids of the stored action and with generated ones that
    // match nothing. Only the ids differ, so a difference in what is published comes from whether
    // the commits applied.
    for (const bool known : {true, false}) {
        Pipeline pipeline(GetParam());
        const auto task = known ? pipeline.coffee.task_id : documents::id::TaskId::generate();
        const auto occurrence =
            known ? pipeline.coffee.occurrence_id : documents::id::OccurrenceId::generate();
        auto update = ActiveWorkspaceUpdate::done();
        update.defer_task = commands::date::DeferTaskCommand{later, task};
        update.reschedule_occurrence =
            commands::date::RescheduleOccurrenceCommand{later, occurrence};
        const auto seen = testing::shell_requests(pipeline.apply(std::move(update)));
        std::vector<CommandRequest> published;
        if (known) {
            // The reschedule is expected first although the deferral was filled in first above.
            // The sequence comes from the pipeline's own order of slots, not from the order in
            // which a caller sets them.
            published = {
                {CommandRequest::RescheduleOccurrence{
                    {domain_identifiers::OccurrenceIdValue::from(occurrence), on}}},
                {CommandRequest::DeferTask{{domain_identifiers::TaskIdValue::from(task), on}}}};
        }
        EXPECT_EQ(seen.published, published) << (known ? "applied" : "not found");
    }
}

TEST(CommitPipeline, RefusedConfirmationsAndActionsReopenTheirWorkflowUnpublished) {
    Pipeline pipeline;
    const auto henry = pipeline.subject.add_contact("Henry", ContactGroup::Network);
    // Opened while Grace is still in the store. The confirmation keeps that workflow, which lets
    // it run into a document where she no longer exists.
    auto deletion = workflows::contact_delete::ContactDeleteWorkflow::open(
        pipeline.grace, pipeline.subject.store().reader());
    ASSERT_TRUE(deletion);

    // An action for Henry saved in its workflow.
    using W = workflows::WorkspaceActivityWorkflow;
    using E = workflows::ActiveWorkspaceWorkflowEvent;
    using A = workflows::action::ActionWorkflowEvent;
    using F = workflows::action::ActionFormEvent;
    auto opened =
        W::add_action_for({orvella::commands::individual::IndividualTarget::Contact{henry}});
    for (auto form_event :
         {F{F::EditTitle{{"Lunch", forms::forms::text::content::ContentSource::User}}},
          F{F::EditDate{{forms::forms::date::date_picker::DatePickerEvent::Select{
              forms::forms::date::date_picker_option::DatePickerOption::from_date(
                  testing::day("2026-03-05"))}}}}}) {
        // The first arm of an update holds a workflow that is still open, the second the
        // transition that closes it. Both edits must stay in the first arm; the state moved out of
        // it becomes the input of the next edit, so title and date build up in one form.
        opened =
            std::move(orvella::get<0>(
                          workflows::update(std::move(opened), E{E::Action{A{A::Form{form_event}}}},
                                            pipeline.subject.store().reader(), kPipelineDay)
                              .arm)
                          .state);
    }
    auto saved = workflows::update(std::move(opened), E{E::Action{A{A::Save{}}}},
                                   pipeline.subject.store().reader(), kPipelineDay);
    // Saving has to leave the form through the closing arm. The attempt is taken out here but
    // applied only later, so that the document can change in between.
    ASSERT_FALSE(saved.is_continuing());
    auto attempt = std::move(orvella::get<workflows::WorkspaceActivityWorkflowTransition::Action>(
                                 orvella::get<1>(saved.arm).transition.value)
                                 .attempt);

    // Meanwhile, on another device: Grace is deleted and Henry made inactive.
    auto changed = pipeline.subject.document();
    // The order of these changes matters. The copy still has Henry active, so replacing the
    // document after his deactivation would make him active again; the deactivation is therefore
    // applied to the store last.
    changed.remove_contact(pipeline.grace);
    static_cast<MemoryWorkspaceStore&>(pipeline.subject.store())
        .cached()
        .replace(std::move(changed));
    ASSERT_TRUE(pipeline.subject.store().apply_operation(
        domain::people::contact::deactivate::DeactivateContactOperation{henry}));
    // Counted after the changes from elsewhere, so that the comparison further down shows only
    // whether the pipeline added an action.
    const auto actions = pipeline.subject.document().actions.size();

    auto update = ActiveWorkspaceUpdate::done();
    update.contact_delete = workflows::contact_delete::ContactDeleteAttempt{std::move(*deletion)};
    log::testing::RecordCapture capture("info");
    auto deleted = testing::shell_requests(pipeline.apply(std::move(update)));
    EXPECT_TRUE(deleted.published.empty());
    ASSERT_TRUE(pipeline.workspace.workflow);
    const auto& reopened =
        orvella::get<W::ContactDelete>(pipeline.workspace.workflow->value).workflow;
    ASSERT_TRUE(reopened.failure);
    EXPECT_EQ(reopened.failure->kind,
              workflows::contact_delete::ContactDeleteWorkflowFailure::Kind::MissingContact);

    // Without this reset the deletion reopened above would still satisfy the later check that a
    // workflow is open, and the test could not tell that the action form came back.
    pipeline.workspace.workflow.reset();
    // The earlier update was moved into apply, so a fresh one is assigned before a slot is filled.
    update = ActiveWorkspaceUpdate::done();
    update.action = std::move(attempt);
    auto added = testing::shell_requests(pipeline.apply(std::move(update)));
    EXPECT_TRUE(added.published.empty());
    EXPECT_EQ(pipeline.subject.document().actions.size(), actions);
    ASSERT_TRUE(pipeline.workspace.workflow);
    const auto& action = orvella::get<W::Action>(pipeline.workspace.workflow->value).workflow;
    EXPECT_EQ(action.form.failure,
              (workflows::action::ActionWorkflowFailure{
                  workflows::action::ActionWorkflowFailure::RecipientUnavailable{}}));
    EXPECT_EQ(capture.messages(log::Level::warn).back(),
              "action commit refused: recipient left the workflow's recipients");
}

TEST_P(CommitPipelineStores, AnActionEditPublishesTheRequestItsCommitAsked) {
    using screens::tasks::ScheduleEdit;
    using RecurrenceEdit = orvella::commands::update_action::ActionRecurrenceEdit;
    using DateEdit = domain::concrete_operation_value::DateOperationValue;
    using TitlePatch = documents::OperationValue<primitives::string::NonEmptyString>;
    // One row per edit: what is asked for, and the repetition expected in the published request.
    // An empty `published` marks a row whose edit must be refused, and the loop picks its checks
    // by it.
    struct Case {
        const char* name;
        TitlePatch title;
        ScheduleEdit schedule;
        // The repetition published, or none when the edit is refused.
        std::optional<RecurrenceEdit> published;
    };
    const auto starting = testing::day("2026-02-23");
    // One day before the series starts, so no day of the weekly series lies within its end and the
    // edited occurrence disappears as well.
    const auto ending = testing::day("2026-02-22");
    // In the first row the edit gives only an ending and leaves the other two values out, yet the
    // published repetition is complete: 2026-02-23 and "weekly" come from the stored series,
    // 2026-02-22 from the edit. The second row changes only the title, to one already in use.
    const std::vector<Case> cases{
        {"an ending that also removes the edited occurrence",
         {},
         {ScheduleEdit::Repeating{std::nullopt, std::nullopt, {ending}}},
         {{RecurrenceEdit::Set{domain::date_value::DateValue::from(starting), "weekly",
                               domain::date_value::DateValue::from(ending)}}}},
        {"the name of another open action on the same days",
         TitlePatch::changed(primitives::string::NonEmptyString::from_str("Standup").value()),
         {ScheduleEdit::NoChange{}},
         std::nullopt},
    };
    for (const auto& test : cases) {
        Pipeline pipeline(GetParam());
        const auto user = documents::people::individual::IndividualId::user();
        // Both series belong to the user and share start and rhythm, so renaming "Review" to
        // "Standup" gives two open actions of one name on the same days. A different start or
        // owner would no longer set up that clash.
        pipeline.subject.add_series(user, "Standup", "weekly", starting);
        const auto review = pipeline.subject.add_series(user, "Review", "weekly", starting);
        // Taken once both series exist; comparing whole documents then proves that a refused edit
        // left nothing half applied.
        const auto before = pipeline.subject.document();
        auto update = ActiveWorkspaceUpdate::done();
        update.workflow_action_edit = screens::tasks::ActionEditCommit{
            review.occurrence_id, test.title, std::nullopt, {}, {}, test.schedule};
        log::testing::RecordCapture capture("info");
        auto seen = testing::shell_requests(pipeline.apply(std::move(update)));
        // show_tasks is not called in this test, so the refusal finds no tasks screen to appear on
        // and ends up in the log, which is the message checked here.
        if (!test.published) {
            EXPECT_TRUE(seen.published.empty()) << test.name;
            EXPECT_EQ(pipeline.subject.document(), before) << test.name;
            EXPECT_EQ(capture.messages(log::Level::warn).back(),
                      "action edit failed while Tasks was not selected")
                << test.name;
            continue;
        }
        // The occurrence named in the edit is gone by the time the request is published. That
        // works because the request identifies the action by its own id and not by the occurrence.
        EXPECT_FALSE(pipeline.subject.document().occurrences.contains(review.occurrence_id))
            << test.name;
        ASSERT_EQ(seen.published.size(), 1U) << test.name;
        EXPECT_EQ(seen.published.front(),
                  (CommandRequest{CommandRequest::UpdateAction{
                      {domain_identifiers::ActionIdValue::from(review.action_id),
                       {},
                       {DateEdit::Unchanged{}},
                       {},
                       *test.published,
                       {}}}}))
            << test.name;
    }
}

TEST_P(CommitPipelineStores, RefusedConfirmationsReopenWithTheirFailureAndSpareTheOtherSlots) {
    using W = workflows::WorkspaceActivityWorkflow;
    using Review = domain::work::ActionReferences;
    struct Case {
        const char* name;
        // Opens the confirmation, lets another device change the document, and confirms.
        std::function<void(Pipeline&, const Review&, ActiveWorkspaceUpdate&)> confirm;
        // Reads the failure text out of the reopened workflow. Each row needs its own reader,
        // since each confirmation is a different alternative of the variant.
        std::function<std::string(const W&)> shown;
        const char* failure;
    };
    const std::vector<Case> cases{
        {"ending an action ended meanwhile",
         [](Pipeline& pipeline, const Review& review, ActiveWorkspaceUpdate& update) {
             // Only a series with completed history can end.
             pipeline.subject.complete(review.entry_id, "Fine", Sentiment::Neutral, kPipelineDay);
             // Opened before the action is ended, since opening reads the store as it stands at
             // that moment. The end applied right after it is what makes the confirmation
             // outdated.
             auto opened = workflows::action_end::ActionEndWorkflow::open(
                 review.action_id, pipeline.subject.store().reader());
             ASSERT_TRUE(opened);
             ASSERT_TRUE(pipeline.subject.store().apply_operation(
                 domain::work::action::end::EndActionOperation{review.action_id}));
             update.action_end = workflows::action_end::ActionEndAttempt{std::move(*opened)};
         },
         [](const W& open) {
             return to_string(*orvella::get<W::ActionEnd>(open.value).workflow.failure);
         },
         "already ended"},
        {"deleting an action deleted meanwhile",
         [](Pipeline& pipeline, const Review& review, ActiveWorkspaceUpdate& update) {
             auto opened = workflows::action_delete::ActionDeleteWorkflow::open(
                 review.action_id, pipeline.subject.store().reader());
             ASSERT_TRUE(opened);
             // Deletes through an operation, not by swapping the cached document, so the row works
             // with both store kinds.
             ASSERT_TRUE(pipeline.subject.store().apply_operation(
                 domain::work::action::deletion::DeleteActionOperation{
                     std::nullopt, review.action_id, kPipelineDay}));
             update.action_delete =
                 workflows::action_delete::ActionDeleteAttempt{std::move(*opened)};
         },
         [](const W& open) {
             return to_string(*orvella::get<W::ActionDelete>(open.value).workflow.failure);
         },
         "missing action"},
        {"deactivating a contact deactivated meanwhile",
         [](Pipeline& pipeline, const Review&, ActiveWorkspaceUpdate& update) {
             auto opened = workflows::contact_lifecycle::ContactLifecycleWorkflow::open_deactivate(
                 pipeline.grace, pipeline.subject.store().reader());
             ASSERT_TRUE(opened);
             // Grace stays in the document and only her state changes, so the expected failure
             // speaks of an inactive contact and not of a missing one.
             ASSERT_TRUE(pipeline.subject.store().apply_operation(
                 domain::people::contact::deactivate::DeactivateContactOperation{pipeline.grace}));
             update.contact_lifecycle =
                 workflows::contact_lifecycle::ContactLifecycleAttempt{std::move(*opened)};
         },
         [](const W& open) {
             return to_string(*orvella::get<W::ContactLifecycle>(open.value).workflow.failure);
         },
         "already inactive"},
    };
    for (const auto& test : cases) {
        Pipeline pipeline(GetParam());
        const auto review =
            pipeline.subject.add_series(documents::people::individual::IndividualId::user(),
                                        "Review", "weekly", testing::day("2026-02-23"));
        auto update = ActiveWorkspaceUpdate::done();
        // A failed ASSERT inside the lambda leaves only the lambda, not the test. The slot then
        // stays empty, no workflow is reopened, and the check for an open workflow below stops the
        // run.
        test.confirm(pipeline, review, update);
        // A sentiment picked in the same step, committed after the refused slot.
        const auto walk = pipeline.subject.add_action(
            documents::people::individual::IndividualId::user(), "Walk", kPipelineDay);
        update.entry_sentiments = {{walk.entry_id, Sentiment::Positive}};
        // Read after the walk is added, since that is a change too. The count must then grow by
        // exactly one, for the sentiment; two would mean that the refused confirmation also wrote
        // something.
        const auto changes = pipeline.subject.change_count();
        const auto seen = testing::shell_requests(pipeline.apply(std::move(update)));

        // This covers the sentiment as well: it is stored, but it puts no command on the feed.
        EXPECT_TRUE(seen.published.empty()) << test.name;
        ASSERT_TRUE(pipeline.workspace.workflow) << test.name;
        EXPECT_EQ(test.shown(*pipeline.workspace.workflow), test.failure) << test.name;
        EXPECT_EQ(pipeline.subject.change_count(), changes + 1) << test.name;
        EXPECT_EQ(pipeline.subject.document().entries.at(walk.entry_id).sentiment,
                  Sentiment::Positive)
            << test.name;
    }
}

// Each refusal of a change made on the tasks screen is told on that screen, with its reason,
// and nothing of it is published.
TEST_P(CommitPipelineStores, ARefusedTasksScreenChangeIsShownOnTheScreenWithItsReason) {
    using Reason = screens::tasks::TasksChangeRefusal::Reason;
    const auto later = testing::day("2026-03-20");
    struct Case {
        const char* name;
        // Fills the update the screen asked for, after another device changed the document.
        std::function<void(Pipeline&, ActiveWorkspaceUpdate&)> ask;
        Reason reason;
    };
    // Rows with a generated id expect Gone, because the document knows nothing under that id. The
    // other rows act on something that still exists but no longer allows the change, and expect a
    // different reason. The lambdas refer to `later` by reference, so it must outlive this list.
    const std::vector<Case> cases{
        {"deferring a task deleted meanwhile",
         [&](Pipeline&, ActiveWorkspaceUpdate& update) {
             update.defer_task =
                 commands::date::DeferTaskCommand{later, documents::id::TaskId::generate()};
         },
         Reason::Gone},
        {"deferring a task completed meanwhile",
         [&](Pipeline& pipeline, ActiveWorkspaceUpdate& update) {
             // The completed task can still be found, which is what separates Closed from Gone:
             // the deferral reaches a known task that is no longer open.
             pipeline.subject.complete(pipeline.coffee.entry_id, "Fine", Sentiment::Neutral, later);
             update.defer_task = commands::date::DeferTaskCommand{later, pipeline.coffee.task_id};
         },
         Reason::Closed},
        {"rescheduling an occurrence deleted meanwhile",
         [&](Pipeline&, ActiveWorkspaceUpdate& update) {
             update.reschedule_occurrence = commands::date::RescheduleOccurrenceCommand{
                 later, documents::id::OccurrenceId::generate()};
         },
         Reason::Gone},
        {"skipping an occurrence deleted meanwhile",
         [&](Pipeline&, ActiveWorkspaceUpdate& update) {
             update.skip_occurrence =
                 commands::date::SkipOccurrenceCommand{documents::id::OccurrenceId::generate()};
         },
         Reason::Gone},
        {"a reaction to an entry deleted meanwhile",
         [&](Pipeline&, ActiveWorkspaceUpdate& update) {
             update.entry_sentiments = {{documents::id::EntryId::generate(), Sentiment::Positive}};
         },
         Reason::Gone},
        {"a schedule task's action for a contact made inactive meanwhile",
         [&](Pipeline& pipeline, ActiveWorkspaceUpdate& update) {
             // The contact is made inactive, not removed, so neither Gone nor Closed fits and the
             // reason is Refused. Unlike a refused action from a workflow, this one is reported on
             // the tasks screen and opens no form.
             ASSERT_TRUE(pipeline.subject.store().apply_operation(
                 domain::people::contact::deactivate::DeactivateContactOperation{pipeline.grace}));
             update.schedule_task = active::ScheduleTaskCommit{
                 documents::id::TaskId::generate(),
                 {primitives::string::NonEmptyString::from_str("Lunch").value(),
                  {orvella::commands::individual::IndividualTarget::Contact{pipeline.grace}},
                  {documents::work::schedule::Schedule::OneTime{later}}}};
         },
         Reason::Refused},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Pipeline pipeline(GetParam());
        // The screen is built before `ask` changes the store, so it shows the state in which the
        // change was requested. It must also exist before apply, or the refusal would have no
        // screen to go to.
        pipeline.show_tasks();
        auto update = ActiveWorkspaceUpdate::done();
        test.ask(pipeline, update);
        const auto seen = testing::shell_requests(pipeline.apply(std::move(update)));

        EXPECT_TRUE(seen.published.empty());
        // Each row reports on its own.
        EXPECT_TRUE(pipeline.tasks_refusal()) << "the refusal reached only the log";
        // The expectation above does not end the test when it fails, so the optional has to be
        // checked again before its reason is read.
        if (pipeline.tasks_refusal()) {
            EXPECT_EQ(pipeline.tasks_refusal()->reason, test.reason);
        }
    }
}

// A new action the document refuses for any reason keeps its form open with what was typed.
TEST(CommitPipeline, AnActionRefusedForAnyReasonReopensItsFormWithTheReason) {
    Pipeline pipeline;
    using W = workflows::WorkspaceActivityWorkflow;
    const orvella::commands::individual::IndividualTarget user{
        orvella::commands::individual::IndividualTarget::User{}};
    // Builds the workflow directly instead of sending it form events, so the attempt below can
    // carry a schedule of the test's own choosing.
    auto workflow = workflows::action::ActionWorkflow::add(
        {workflows::recipients::RecipientContext::Individual{user}},
        pipeline.subject.store().reader());
    ASSERT_TRUE(workflow);
    // Typed into the form separately from the title in the attempt. The reopened form is checked
    // against this content, which shows that the workflow itself was handed back.
    workflow->form.title.set_content(
        {"Water the plants", forms::forms::text::content::ContentSource::User});
    // A series that ends before its first day has no occurrence to schedule.
    const documents::work::schedule::Recurrence empty_series{testing::day("2026-03-09"), "weekly",
                                                             testing::day("2026-03-05")};
    auto update = ActiveWorkspaceUpdate::done();
    // The attempt carries two things: the workflow, kept so that it can be reopened, and the
    // values to commit. Here the series would start on 2026-03-09 but ends on 2026-03-05, four
    // days earlier.
    update.action = workflows::action::ActionCommitAttempt{
        std::move(*workflow),
        {primitives::string::NonEmptyString::from_str("Water the plants").value(),
         user,
         {documents::work::schedule::Schedule::Repeating{empty_series}}}};
    const auto actions = pipeline.subject.document().actions.size();

    const auto seen = testing::shell_requests(pipeline.apply(std::move(update)));

    EXPECT_TRUE(seen.published.empty());
    EXPECT_EQ(pipeline.subject.document().actions.size(), actions);
    ASSERT_TRUE(pipeline.workspace.workflow) << "the refused save closed the form";
    const auto& reopened = orvella::get<W::Action>(pipeline.workspace.workflow->value).workflow;
    EXPECT_EQ(reopened.form.title.content().value, "Water the plants");
    ASSERT_TRUE(reopened.form.failure);
    // Refused is the general alternative, while an unavailable recipient has one of its own, as
    // tested above. The recipient here is the user, so the schedule is what the document turns
    // down.
    EXPECT_TRUE(orvella::holds_alternative<workflows::action::ActionWorkflowFailure::Refused>(
        reopened.form.failure->value));
}

}  // namespace
}  // namespace orvella::workspace_activity::activity_commits
