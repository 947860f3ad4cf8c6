// The tasks section: building it plainly or from a destination, keeping its selection, the
// occurrence picker behind the selection, and its answers to one-step filter changes.
#include "app/core/workspace_activity/screens/tasks/tasks_section.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/workspace_activity/tests/fixture.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::screens::tasks {
namespace {

using documents::people::individual::IndividualId;
using forms::forms::date::date_picker::DatePickerEvent;
using forms::forms::date::date_picker::DatePickerOption;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using F = TasksSectionFilter;

// Opens a tasks section over a fixed workspace and checks how its state moves as filters,
// selections and destinations are applied. A section is built by from_workspace or
// from_workspace_with_destination, then changed with apply_filter. After a filter change,
// reconcile_selection brings the selection and the occurrence picker back in line with what is
// listed. These steps run inside SectionWorkspace::read, which supplies the context they need, all
// at the same fixed day and zone.
const auto kSectionToday = testing::day("2026-03-02");
const auto kSectionZone = temporal::timezone::Timezone::utc();

// June's deferral today, a lunch with Grace tomorrow, and a weekly review whose first
// occurrence (last Monday) is completed and whose next one is next Monday.
struct SectionWorkspace {
    // Declared first because the members below are filled by calling it; the lunch in turn needs
    // grace.
    testing::StoreUnderTest subject{testing::StoreKind::Memory, testing::active_workspace(),
                                    kSectionToday};
    documents::id::ContactId june = subject.add_contact("June");
    documents::id::ContactId grace = subject.add_contact("Grace");
    domain::work::ActionReferences lunch =
        subject.add_action(IndividualId::contact(grace), "Lunch", testing::day("2026-03-03"));
    // The references returned here belong to the first occurrence, so review.task_id and
    // review.occurrence_id go on naming the completed one after the constructor has run.
    domain::work::ActionReferences review =
        subject.add_series(IndividualId::user(), "Review", "weekly", testing::day("2026-02-23"));

    SectionWorkspace() {
        // Leaves the action with one completed occurrence and one open one on 9 March, which the
        // selection tests rely on.
        subject.complete(review.entry_id, "next week",
                         documents::work::reaction::Sentiment::Neutral, testing::day("2026-03-09"));
    }

    template <class Use>
    void read(Use use) {
        // Whatever the callable returns is dropped, so the tests make their checks inside it,
        // while the context can be read.
        TasksContext::read(subject.store(), kSectionToday, kSectionZone, use);
    }
};

TasksSelection task(const documents::id::TaskId& id) {
    return {TasksSelection::Task{domain_identifiers::TaskIdValue::from(id)}};
}

// A change of status picks the direction afresh, descending for completed tasks and ascending for
// open or all, and so drops an earlier choice of sorting. Applying the status already set leaves
// the direction alone.
TEST(TasksSection, StatusSetsTheDirectionAndOverridesSorting) {
    SectionWorkspace workspace;
    workspace.read([](const TasksContext& context) {
        auto section = TasksSection::from_workspace(context, false);
        EXPECT_EQ(section.sort_direction, TasksSortDirection::Ascending);
        section.apply_filter({F::Status{TasksFilter::Completed}}, kSectionToday);
        EXPECT_EQ(section.sort_direction, TasksSortDirection::Descending);
        // Goes against the default for completed tasks, so that a repeated Completed filter which
        // reset the direction would show up as Descending.
        section.sort_direction = TasksSortDirection::Ascending;
        section.apply_filter({F::Status{TasksFilter::Completed}}, kSectionToday);
        EXPECT_EQ(section.sort_direction, TasksSortDirection::Ascending);
        section.apply_filter({F::Status{TasksFilter::Open}}, kSectionToday);
        EXPECT_EQ(section.sort_direction, TasksSortDirection::Ascending);
        // Set against the default first, so the ascending result has to come from the move from
        // Open to All.
        section.sort_direction = TasksSortDirection::Descending;
        section.apply_filter({F::Status{TasksFilter::All}}, kSectionToday);
        EXPECT_EQ(section.sort_direction, TasksSortDirection::Ascending);
    });
}

TEST(TasksSection, SelectionFollowsWhatIsListed) {
    SectionWorkspace workspace;
    workspace.read([&](const TasksContext& context) {
        // Passing true asks for the first listed task to be selected at once.
        auto section = TasksSection::from_workspace(context, true);
        const auto visible = section.visible_tasks(context);
        ASSERT_FALSE(visible.empty());
        ASSERT_TRUE(section.selection);
        EXPECT_EQ(*section.selection, task(visible.front().task->task_id));

        // The lunch stays selected while it is listed; its occurrence's picker shows its date.
        section.set_selection(task(workspace.lunch.task_id), context.reader);
        section.reconcile_selection(context, true);
        EXPECT_EQ(*section.selection, task(workspace.lunch.task_id));
        ASSERT_TRUE(section.occurrence_picker);
        EXPECT_EQ(section.occurrence_picker->picker.resolved(kSectionToday),
                  testing::day("2026-03-03"));

        // Hidden by a filter: the first listed task, or nothing without select-first.
        section.apply_filter({F::Kind{TaskKindFilter::Schedule}}, kSectionToday);
        // Copied before either reconcile, so both sections start from the same state, with the
        // lunch hidden because it is a journal task. One then moves to the first listed task, and
        // the other ends with no selection.
        auto cleared = section;
        section.reconcile_selection(context, true);
        ASSERT_TRUE(section.selection);
        EXPECT_EQ(*section.selection, task(section.visible_tasks(context).front().task->task_id));
        // The picker belonged to the lunch's occurrence, so it must go when the selection moves to
        // a schedule task.
        EXPECT_FALSE(section.occurrence_picker);
        cleared.reconcile_selection(context, false);
        EXPECT_FALSE(cleared.selection);
    });
}

TEST(TasksSection, AnActionShowsItsActiveOccurrenceFirst) {
    SectionWorkspace workspace;
    const auto& document = workspace.subject.document();
    // The lookup needs just a reader, so one is built straight on the document without a context
    // read.
    const domain::workspace::WorkspaceReader reader(document);
    const TasksSelection review{TasksSelection::Action{
        domain_identifiers::ActionIdValue::from(workspace.review.action_id)}};
    // The action has an occurrence completed on 23 February and an open one on 9 March. Resolving
    // by action must give the open one, although the ids kept in review name the first.
    const auto occurrence = occurrence_id_for_selection(review, reader);
    ASSERT_TRUE(occurrence);
    EXPECT_NE(*occurrence, workspace.review.occurrence_id);
    EXPECT_EQ(document.occurrences.at(*occurrence).date, testing::day("2026-03-09"));

    // Capturing has to start before the failing lookup, or its warning would be missed.
    log::testing::RecordCapture capture("info");
    const auto missing = documents::id::TaskId::generate();
    // A task that does not exist gives no occurrence and one warning naming its id. The whole list
    // of warnings is compared below, so a second one would fail the test too.
    EXPECT_FALSE(occurrence_id_for_selection(task(missing), reader));
    EXPECT_EQ(capture.messages(log::Level::warn),
              std::vector<std::string>{"tasks selection could not resolve task: task " +
                                       documents::id::to_string(missing) + " does not exist"});
}

TEST(TasksSection, DestinationsOpenWithTheirScopeStatusAndSelection) {
    SectionWorkspace workspace;
    workspace.read([&](const TasksContext& context) {
        const auto destination =
            TasksDestination::for_list(PeopleScope{PeopleScope::Me{}}, TasksFilter::Completed,
                                       OwnerScope::All, testing::day("2026-02-01"), std::nullopt)
                .with_selection(task(workspace.review.task_id));
        // The selected task is the user's own, completed, and later than 1 February, so it passes
        // the scope, the status and the start date. That is why the destination's selection is
        // taken and opened on arrival.
        const auto automatic =
            TasksSection::from_workspace_with_destination(context, destination, false);
        EXPECT_EQ(automatic.scope,
                  TasksSectionScope{
                      TasksSectionScope::Individual{orvella::commands::individual::IndividualTarget{
                          orvella::commands::individual::IndividualTarget::User{}}}});
        // No filter is applied here: the destination's Completed status sets the direction while
        // the section is being built.
        EXPECT_EQ(automatic.sort_direction, TasksSortDirection::Descending);
        EXPECT_EQ(automatic.filters.dates.from, testing::day("2026-02-01"));
        EXPECT_EQ(automatic.selection, task(workspace.review.task_id));
        EXPECT_TRUE(automatic.opens_selected_task_on_arrival);

        // A selection the list does not show is not taken; user-directed selects nothing.
        const auto hidden =
            TasksDestination::for_list(PeopleScope{PeopleScope::Everyone{}}, TasksFilter::Open,
                                       OwnerScope::All, std::nullopt, std::nullopt)
                .with_selection(task(workspace.review.task_id));
        // The last argument marks the list as user-directed. The completed task is not listed
        // under Open, and the section must then stay without a selection instead of falling back
        // to the first listed task.
        const auto directed = TasksSection::from_workspace_with_destination(context, hidden, true);
        EXPECT_FALSE(directed.selection);
        EXPECT_FALSE(directed.opens_selected_task_on_arrival);
    });
}

TEST(TasksSection, SearchListAndDateFilters) {
    SectionWorkspace workspace;
    workspace.read([&](const TasksContext& context) {
        auto section = TasksSection::from_workspace(context, false);
        section.apply_filter({F::Search{TextContent{"  lun ", ContentSource::User}}},
                             kSectionToday);
        EXPECT_EQ(section.filters.search, ListSearch{"lun"});
        // The filter holds the trimmed search, while the input keeps exactly what was typed.
        // Writing the trimmed text back would change the field while the user is still typing in
        // it.
        EXPECT_EQ(section.search_input.value, "  lun ");
        // Blanks alone trim to nothing and count as no search, not as a search for blanks.
        section.apply_filter({F::Search{TextContent{"   ", ContentSource::User}}}, kSectionToday);
        EXPECT_FALSE(section.filters.search);

        // Picking a start date leaves the end open and sets the date editor.
        section.apply_filter({F::StartDate{DatePickerEvent{DatePickerEvent::Select{
                                 DatePickerOption::from_date(testing::day("2026-03-03"))}}}},
                             kSectionToday);
        EXPECT_EQ(section.filters.dates.from, testing::day("2026-03-03"));
        EXPECT_FALSE(section.filters.dates.to);
        EXPECT_TRUE(section.date_editor);

        TasksSectionFiltersValue refused;
        // 30 February does not exist, so the list is refused: the start of 3 March and the date
        // editor must both survive it.
        refused.date_range = DateRangeFilterValue{DateRangeFilterValue::From{"2026-02-30"}};
        refused.search = ListSearch{"ignored"};
        section.apply_filter({F::List{refused}}, kSectionToday);
        EXPECT_EQ(section.filters.dates.from, testing::day("2026-03-03"));
        EXPECT_TRUE(section.date_editor);

        TasksSectionFiltersValue accepted;
        accepted.status = TasksFilter::Completed;
        accepted.search = ListSearch{"review"};
        // A valid list replaces the filters as a whole. This one has no date range, so the start
        // of 3 March is dropped and the editor closes, and its Completed status turns the sorting
        // to descending.
        section.apply_filter({F::List{accepted}}, kSectionToday);
        // The text was put there by the list and not by typing, so its source is System.
        EXPECT_EQ(section.search_input, (TextContent{"review", ContentSource::System}));
        EXPECT_EQ(section.filters.status, TasksFilter::Completed);
        EXPECT_EQ(section.sort_direction, TasksSortDirection::Descending);
        EXPECT_FALSE(section.filters.dates.from);
        EXPECT_FALSE(section.date_editor);

        // Typed by the user first, so that clearing has both a search to drop and a User text to
        // replace.
        section.apply_filter({F::Search{{"rev", ContentSource::User}}}, kSectionToday);
        section.apply_filter({F::ClearSearch{}}, kSectionToday);
        EXPECT_FALSE(section.filters.search);
        EXPECT_EQ(section.search_input, (TextContent{"", ContentSource::System}))
            << "the core's own text, so the field showing the user's search adopts it";
    });
}

}  // namespace
}  // namespace orvella::workspace_activity::screens::tasks
