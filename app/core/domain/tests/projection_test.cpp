// The work index, the task, entry, people and history projections.
#include <gtest/gtest.h>

#include <chrono>

#include "app/core/domain/profile/people.hpp"
#include "app/core/domain/tests/fixture.hpp"
#include "app/core/domain/work/occurrence/skip.hpp"
#include "app/core/domain/work/occurrence_work.hpp"
#include "app/core/domain/work_index/work_index.hpp"

namespace orvella::domain::profile {
namespace {

using documents::id::ContactId;
using documents::work::reaction::Sentiment;
using testing::ContactGroup;
using testing::day;
using testing::Fixture;
using testing::IndividualId;
using work_index::WorkspaceWorkIndex;

const temporal::timezone::Timezone kUtc = temporal::timezone::Timezone::utc();

// Created and due share one fixed day, which leaves the completion as the only difference between
// tasks of the same occurrence. An empty completion makes the task open.
documents::work::task::TaskDocument journal_task(const OccurrenceId& occurrence,
                                                 std::optional<temporal::time::Instant> completed) {
    return {.kind = {documents::work::task::TaskReference::Journal{occurrence}},
            .created = day("2026-03-01"),
            .due = day("2026-03-01"),
            .completed_at = completed};
}

// An entry of the user's event, with what the history cases vary.
HistoryEntrySnapshot history_entry(std::optional<temporal::time::Instant> completed_at,
                                   Sentiment sentiment, temporal::date::Date date) {
    return {.completed_at = completed_at,
            .name = "Dinner",
            .observations = std::nullopt,
            .comments = std::nullopt,
            .entry_id = EntryId::generate(),
            .occurrence_id = OccurrenceId::generate(),
            .action_id = ActionId::generate(),
            .target = IndividualId::user(),
            .kind = documents::work::action_kind::ActionKind::Event,
            .sentiment = sentiment,
            .date = date};
}

TEST(WorkIndex, SmallestIdsEarliestCompletionAndDateOrder) {
    EXPECT_TRUE(
        WorkspaceWorkIndex::from_document({}).occurrences_for_action(ActionId::generate()).empty());

    Fixture fixture;
    const auto weekly = fixture.add_action(IndividualId::user(), "Review",
                                           testing::repeating("weekly", fixture.today()));
    auto document = fixture.document();
    const auto occurrence = weekly.occurrence_id;
    std::array<TaskId, 3> tasks{TaskId::generate(), TaskId::generate(), TaskId::generate()};
    // Generated ids come in no order to rely on, so they are sorted first. The checks can then
    // name the expected task by position, with tasks[0] as the smallest id.
    std::sort(tasks.begin(), tasks.end());
    // The fixture's own journal task has to go first. It is open and has an id of its own, so left
    // in place it could win the look-up for the smallest id or for the open task.
    document.remove_task(weekly.task_id);
    // The smallest id carries the later completion, 200 against 100 seconds, and the middle one is
    // open. Each of the three answers therefore comes from a different task, and a look-up that
    // stopped at the smallest id would fail two of them.
    document.insert_task(tasks[0], journal_task(occurrence, temporal::time::Instant{200, 0}));
    document.insert_task(tasks[1], journal_task(occurrence, std::nullopt));
    document.insert_task(tasks[2], journal_task(occurrence, temporal::time::Instant{100, 5}));
    auto second_entry = EntryId::generate();
    document.insert_entry(second_entry, {.occurrence_id = occurrence,
                                         .observations = std::nullopt,
                                         .sentiment = std::nullopt,
                                         .comments = std::nullopt,
                                         .next_action = std::nullopt});
    // Two more occurrences of the action: one earlier, one on the same date.
    for (const auto& date : {day("2026-03-01"), fixture.today()}) {
        // Only the occurrence of each plan is inserted. The index must list it by its action even
        // though no task or entry was added for it.
        auto plan = work::materialized_occurrence_plan(
            weekly.action_id,
            {primitives::string::NonEmptyString::from_str("Review").value(), IndividualId::user(),
             documents::work::action_kind::ActionKind::Event,
             documents::work::action_kind::Owner::Mine},
            date, fixture.today());
        document.insert_occurrence(plan.ids.occurrence_id, plan.occurrence);
    }
    const auto index = WorkspaceWorkIndex::from_document(document);
    EXPECT_EQ(index.journal_task_id_for_occurrence(occurrence), tasks[0]);
    EXPECT_EQ(index.open_journal_task_id_for_occurrence(occurrence), tasks[1]);
    EXPECT_EQ(index.completed_at(occurrence), (temporal::time::Instant{100, 5}));
    EXPECT_EQ(index.entry_id_for_occurrence(occurrence), std::min(second_entry, weekly.entry_id));
    const auto listed = index.occurrences_for_action(weekly.action_id);
    ASSERT_EQ(listed.size(), 3U);
    EXPECT_EQ(document.occurrences.at(listed[0]).date, day("2026-03-01"));
    // The last two share today's date, so only their ids can put them in order.
    EXPECT_LT(listed[1], listed[2]);
}

TEST(History, EntriesOfTheTargetsAndTheHeatmapOfCompletedDays) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    const auto alan = fixture.add_contact("Alan");
    const auto first =
        fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(fixture.today()));
    const auto second =
        fixture.add_action(IndividualId::contact(grace), "Call", testing::once(fixture.today()));
    const auto open =
        fixture.add_action(IndividualId::user(), "Plan", testing::once(fixture.today()));
    fixture.add_action(IndividualId::contact(alan), "Walk", testing::once(fixture.today()));
    fixture.complete(first.entry_id, day("2026-04-01"));
    // A draft with a changed sentiment, to set against the positive one that the fixture's plain
    // completion leaves on the first entry.
    auto negative = testing::complete_draft(day("2026-04-02"));
    negative.sentiment =
        documents::OperationValue<std::optional<Sentiment>>::changed(Sentiment::Negative);
    // This goes through the operation itself, not the fixture's helper, because it needs its own
    // time. The helper completes at noon; the extra 60 seconds make this the later completion.
    ASSERT_TRUE(fixture.apply(work::entry::complete::CompleteEntryOperation{
        negative, second.entry_id,
        temporal::time::Instant{testing::at_noon(fixture.today()).seconds + 60, 0},
        fixture.today()}));

    const std::vector<IndividualId> targets{IndividualId::contact(grace), IndividualId::user()};
    const auto history = HistorySnapshot::for_targets_reader(
        workspace::WorkspaceReader(fixture.document()), targets);
    ASSERT_EQ(history.entries.size(), 3U) << "Alan's entry is left out";
    EXPECT_TRUE(std::is_sorted(
        history.entries.begin(), history.entries.end(), [](const auto& left, const auto& right) {
            return std::tie(left.date, left.entry_id) < std::tie(right.date, right.entry_id);
        }));
    const auto open_entry =
        std::find_if(history.entries.begin(), history.entries.end(),
                     [&](const auto& item) { return item.entry_id == open.entry_id; });
    ASSERT_NE(open_entry, history.entries.end());
    EXPECT_FALSE(open_entry->completed_at);

    const auto heatmap = HistoryHeatmapSnapshot::from_history(history, kUtc);
    // The open entry adds nothing, so the cell counts two of the three. Their sentiments weigh 100
    // and -100, which gives a mean of 0 and an intensity of 0.
    ASSERT_EQ(heatmap.cells.size(), 1U);
    EXPECT_EQ(heatmap.cells[0].entry_count, 2U);
    EXPECT_EQ(heatmap.cells[0].entry_id, second.entry_id) << "the later completion leads";
    EXPECT_EQ(heatmap.cells[0].score, 0);
    EXPECT_EQ(heatmap.cells[0].intensity, 0);
}

TEST(History, HeatmapScoresAreMeansInHundredths) {
    const auto entry = [](Sentiment sentiment) {
        return history_entry(temporal::time::Instant{1, 0}, sentiment, day("2026-03-02"));
    };
    struct Case {
        std::vector<Sentiment> sentiments;
        std::int16_t score;
        std::uint8_t intensity;
    };
    // Two positives and a neutral make (100 + 100 + 0) / 3 = 66.67, kept as 66, so the mean is
    // truncated and not rounded. The intensity is the score without its sign, as -100 and 100 in
    // the second row show.
    const std::vector<Case> cases{
        {{Sentiment::Positive, Sentiment::Positive, Sentiment::Neutral}, 66, 66},
        {{Sentiment::Negative}, -100, 100},
    };
    for (const Case& c : cases) {
        HistorySnapshot history;
        for (const auto sentiment : c.sentiments) {
            history.entries.push_back(entry(sentiment));
        }
        const auto cells = HistoryHeatmapSnapshot::from_history(history, kUtc).cells;
        ASSERT_EQ(cells.size(), 1U);
        EXPECT_EQ(cells[0].score, c.score);
        EXPECT_EQ(cells[0].intensity, c.intensity);
    }
    EXPECT_TRUE(HistoryHeatmapSnapshot::from_history({}, kUtc).cells.empty());
}

// Work done ahead of its occurrence counts on the day it was done in the zone, never in the
// future; work done on or after its date counts on the occurrence's date.
TEST(History, CompletedEntriesCountOnTheEarlierOfTheirDateAndTheirCompletion) {
    // Hours from midnight UTC of the day.
    const auto at = [](const char* text, int hours) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
            day(text).sys_days().time_since_epoch() + std::chrono::hours(hours));
        return temporal::time::Instant{static_cast<std::uint64_t>(seconds.count()), 0};
    };
    // Auckland is thirteen hours ahead of UTC in December. 23:00 UTC on the 21st is noon on the
    // 22nd there, while 10:00 UTC on the 21st is 23:00 on the same day. The first of these only
    // lands on the 22nd if the completion is turned into a day of the given zone before it is
    // compared with the entry's date.
    const auto auckland = temporal::timezone::Timezone::from_str("Pacific/Auckland").value();
    struct Case {
        const char* name;
        std::optional<temporal::time::Instant> completed_at;
        const temporal::timezone::Timezone& zone;
        std::optional<temporal::date::Date> cell;
    };
    const std::vector<Case> cases{
        {"done four days early", at("2026-12-18", 12), kUtc, day("2026-12-18")},
        {"done on its day", at("2026-12-22", 12), kUtc, day("2026-12-22")},
        {"done late", at("2026-12-24", 12), kUtc, day("2026-12-22")},
        {"open", std::nullopt, kUtc, std::nullopt},
        {"the eve in UTC, its day in Auckland", at("2026-12-21", 23), auckland, day("2026-12-22")},
        {"the eve in Auckland too", at("2026-12-21", 10), auckland, day("2026-12-21")},
    };
    for (const Case& c : cases) {
        const auto entry = history_entry(c.completed_at, Sentiment::Positive, day("2026-12-22"));
        const auto cells = HistoryHeatmapSnapshot::from_history({{entry}}, c.zone).cells;
        ASSERT_EQ(cells.size(), c.cell ? 1U : 0U) << c.name;
        if (c.cell) {
            EXPECT_EQ(cells[0].date, *c.cell) << c.name;
            EXPECT_EQ(cells[0].entry_id, entry.entry_id) << c.name;
        }
    }
}

TEST(TaskProfiles, SortedByDueThenScheduleFirstThenIdAndSplitAtToday) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    // Planned on the same day as Grace's task, so the two schedule tasks tie on the due date and
    // only their ids separate them.
    const auto alan = fixture.add_contact_planned_on(fixture.today(), "Alan");
    const auto call =
        fixture.add_action(IndividualId::user(), "Call", testing::once(fixture.today()));
    const auto tomorrow =
        fixture.add_action(IndividualId::user(), "Plan", testing::once(day("2026-03-03")));
    // Completed tasks stay in the list. This one is done but due on 3 March, and it must still
    // appear among the tasks due after today.
    fixture.complete(tomorrow.entry_id, day("2026-04-01"));
    const auto yesterday =
        fixture.add_action(IndividualId::user(), "Old", testing::once(day("2026-03-01")));

    const auto index = WorkspaceWorkIndex::from_document(fixture.document());
    const auto tasks = TaskListSnapshot::for_workspace(fixture.document(), index, fixture.today());
    std::vector<TaskId> due_by_today;
    for (const auto& profile : tasks.due_by_today) {
        due_by_today.push_back(profile.task_id);
    }
    // Adding a contact leaves an open schedule task for it. The look-up's first id is taken
    // unchecked, so the test depends on that task being there.
    const auto grace_task =
        work::open_schedule_task_ids_for(fixture.document(), IndividualId::contact(grace)).front();
    const auto alan_task =
        work::open_schedule_task_ids_for(fixture.document(), IndividualId::contact(alan)).front();
    // Yesterday's task leads by due date. The other three are all due today: the two schedule
    // tasks come first, in id order, and the journal task of the call follows.
    EXPECT_EQ(due_by_today, (std::vector{yesterday.task_id, std::min(grace_task, alan_task),
                                         std::max(grace_task, alan_task), call.task_id}));
    // The span needs contiguous storage and does not own it, so the copy has to stay alive as long
    // as the pages are read.
    const std::vector<TaskProfile> due(tasks.due_by_today.begin(), tasks.due_by_today.end());
    const std::span<const TaskProfile> listed(due);
    // The arguments are an offset and an optional limit. No limit means everything from the offset
    // on; with four tasks, offset 1 and limit 2 give the second and third. An offset equal to the
    // size and a limit of zero both give an empty page.
    EXPECT_EQ(page(listed, 0, std::nullopt).size(), listed.size());
    EXPECT_EQ(page(listed, 1, 2).front().task_id, listed[1].task_id);
    EXPECT_EQ(page(listed, 1, 2).size(), 2U);
    EXPECT_TRUE(page(listed, listed.size(), std::nullopt).empty());
    EXPECT_TRUE(page(listed, 0, 0).empty());
    ASSERT_FALSE(tasks.due_after_today.empty());
    EXPECT_EQ(tasks.due_after_today.front().task_id, tomorrow.task_id) << "completed, due tomorrow";

    // By the order checked above the last task is the call, the only journal task due today. Being
    // a one-time action it can be deleted but not ended, and since its entry is open with no open
    // action planned after it, the next step is Missing.
    const auto& journal =
        orvella::get<TaskProfileDetails::Journal>(tasks.due_by_today.back().details.value);
    EXPECT_TRUE(journal.delete_availability.available);
    EXPECT_EQ(journal.end.unavailable_reason->kind, EndUnavailableKind::NotRecurring);
    EXPECT_TRUE(journal.occurrence.is_active);
    ASSERT_TRUE(journal.entry);
    EXPECT_TRUE(orvella::holds_alternative<TaskEntryNextActionStateProfile::Missing>(
        journal.entry->next_action_state.value));
}

TEST(TaskProfiles, MissingRecordsLeaveTasksOutAndInactiveContactsAreNotActive) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    const auto lunch =
        fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(fixture.today()));
    auto document = fixture.document();
    // The task stays while its occurrence goes. A task whose occurrence cannot be found gets no
    // profile.
    document.remove_occurrence(lunch.occurrence_id);
    document.contacts.at(grace).lifecycle = documents::people::contact::ContactLifecycle::Inactive;
    const auto index = WorkspaceWorkIndex::from_document(document);
    EXPECT_FALSE(TaskProfile::from_document(document, index, lunch.task_id,
                                            document.tasks.at(lunch.task_id)));

    // A second copy, taken from the untouched document, differs only in the contact's lifecycle.
    // Inactive contacts still get a task profile; it merely reports the occurrence as not active.
    auto kept = fixture.document();
    kept.contacts.at(grace).lifecycle = documents::people::contact::ContactLifecycle::Inactive;
    const auto kept_index = WorkspaceWorkIndex::from_document(kept);
    const auto profile =
        TaskProfile::from_document(kept, kept_index, lunch.task_id, kept.tasks.at(lunch.task_id));
    ASSERT_TRUE(profile);
    EXPECT_FALSE(
        orvella::get<TaskProfileDetails::Journal>(profile->details.value).occurrence.is_active);
    // The index is still the one built before this removal, so the missing profile can only come
    // from the contact being gone from the document.
    kept.remove_contact(grace);
    EXPECT_FALSE(
        TaskProfile::from_document(kept, kept_index, lunch.task_id, kept.tasks.at(lunch.task_id)));
}

TEST(TaskEntryProfiles, TheNextStepIsWorkedOutFromTheDocument) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    const auto lunch =
        fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(fixture.today()));
    const auto walk =
        fixture.add_action(IndividualId::contact(grace), "Walk", testing::once(day("2026-03-09")));
    const auto weekly = fixture.add_action(IndividualId::user(), "Review",
                                           testing::repeating("weekly", fixture.today()));
    // The index is rebuilt on each call because the completions further down change the fixture's
    // document between calls. An index kept from the start would describe the document as it was
    // before them and would not know the next weekly occurrence.
    const auto state_of = [&](const EntryId& entry_id) {
        const auto index = WorkspaceWorkIndex::from_document(fixture.document());
        return TaskEntryProfile::from_document(fixture.document(), index, entry_id,
                                               fixture.document().entries.at(entry_id))
            .next_action_state;
    };
    // Grace's later walk is already planned.
    const auto planned = state_of(lunch.entry_id);
    ASSERT_TRUE(
        orvella::holds_alternative<TaskEntryNextActionStateProfile::AlreadyDefined>(planned.value));
    EXPECT_EQ(orvella::get<TaskEntryNextActionStateProfile::AlreadyDefined>(planned.value)
                  .occurrence.occurrence_id,
              walk.occurrence_id);
    // A weekly action shows its recurrence and the next occurrence once it exists.
    const auto next = orvella::get<work::entry::NextActionResolution::RecurringOccurrence>(
                          fixture.complete(weekly.entry_id, day("2026-04-01")).resolution.value)
                          .references;
    const auto recurring = state_of(weekly.entry_id);
    ASSERT_TRUE(
        orvella::holds_alternative<TaskEntryNextActionStateProfile::Recurrence>(recurring.value));
    EXPECT_EQ(orvella::get<TaskEntryNextActionStateProfile::Recurrence>(recurring.value)
                  .next_occurrence->occurrence_id,
              next.occurrence_id);
    // A completed entry with nothing further planned.
    const auto alan = fixture.add_contact("Alan");
    const auto call =
        fixture.add_action(IndividualId::contact(alan), "Call", testing::once(fixture.today()));
    EXPECT_TRUE(orvella::holds_alternative<TaskEntryNextActionStateProfile::Missing>(
        state_of(call.entry_id).value));
    fixture.complete(call.entry_id, day("2026-04-01"));
    EXPECT_TRUE(orvella::holds_alternative<TaskEntryNextActionStateProfile::NotRequired>(
        state_of(call.entry_id).value))
        << "the deferral became a schedule task, which is not an occurrence";
}

TEST(PeopleProfiles, SummariesMembersAndCounts) {
    Fixture fixture;
    const auto padded = fixture.add_contact("  Grace  ", "", ContactGroup::Guide);
    const auto upper = fixture.add_contact("Zed", "", ContactGroup::Guide);
    const auto lower = fixture.add_contact("ann", "", ContactGroup::Guide);
    const auto gone = fixture.add_contact("Old", "", ContactGroup::Guide);
    fixture.deactivate(gone);
    EXPECT_EQ(individual_display_name("  Grace  ", ""), "Grace");
    EXPECT_EQ(individual_display_name("", ""), "");

    const auto index = WorkspaceWorkIndex::from_document(fixture.document());
    const auto group = GroupProfile::from_document(fixture.document(), index, ContactGroup::Guide,
                                                   fixture.today());
    // Inactive contacts remain members, so four are counted here, while active_members() passes
    // over the deactivated one.
    EXPECT_EQ(group.members.size(), 4U);
    std::vector<ContactId> active;
    for (const auto& [id, summary] : group.active_members()) {
        active.push_back(id);
    }
    // The order agrees with a byte comparison of the names, where Z (0x5A) comes before a (0x61),
    // so upper case sorts ahead of lower case.
    EXPECT_EQ(active, (std::vector{padded, upper, lower}));
    EXPECT_EQ(group.context, "guide");

    const auto workspace = WorkspaceProfile::from_document(fixture.document(), fixture.today());
    // The groups are read by position here, and index 2 is Guide.
    EXPECT_EQ(workspace.groups[2].active_contact_count, 3U);
    EXPECT_EQ(workspace.contacts.size(), 4U);
    EXPECT_EQ(workspace.due_task_count, 3U) << "one open deferral per active contact";
    // A contact id without a record gives no profile. The user needs no id and is found in the
    // same document.
    EXPECT_FALSE(IndividualProfile::from_document(
        fixture.document(), index, IndividualId::contact(ContactId::generate()), fixture.today()));
    EXPECT_TRUE(IndividualProfile::from_document(fixture.document(), index, IndividualId::user(),
                                                 fixture.today()));
}

}  // namespace
}  // namespace orvella::domain::profile
