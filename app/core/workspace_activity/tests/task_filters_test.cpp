// Which tasks a list shows, in which order, split and paged, over a small workspace: June's
// deferral today, Ivy's in three days, a lunch with Grace today, Henry's coffee commitment
// (theirs) in two days, and the user's report, completed today with a deferral to tomorrow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/workspace_activity/screens/tasks/filters.hpp"
#include "app/core/workspace_activity/task_selection/context.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity::screens::tasks {
namespace {

using documents::people::group::ContactGroup;
using documents::people::individual::IndividualId;
using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;
using task_selection::context::TasksContext;

// Builds a small workspace in memory and checks the lists that the tasks section's filters draw
// from it. A test that lists tasks makes a fresh Workspace, turns a plain TasksSectionFiltersValue
// into checked filters with try_from, and applies them inside the TasksContext::read callback,
// which supplies the tasks and the reader. The results are flattened to short names by shown and
// listed, so an expected list reads as plain text in order. The date range test needs no workspace
// and looks at try_from alone. What is due or upcoming is measured from kToday.
const auto kToday = testing::day("2026-03-02");

// Members are initialised in the order they are declared, so subject must come first, and each
// contact before the action that names it: coffee needs henry, lunch needs grace.
struct Workspace {
    testing::StoreUnderTest subject{testing::StoreKind::Memory, testing::active_workspace(),
                                    kToday};
    documents::id::ContactId june = subject.add_contact("June");
    documents::id::ContactId ivy =
        subject.add_contact("Ivy", ContactGroup::Guide, testing::day("2026-03-05"));
    // Their deferrals give way to the actions planned for them below.
    documents::id::ContactId grace = subject.add_contact("Grace");
    documents::id::ContactId henry = subject.add_contact("Henry", ContactGroup::Guide);
    domain::work::ActionReferences report =
        subject.add_action(IndividualId::user(), "Write report", kToday);
    domain::work::ActionReferences coffee =
        subject.add_action(IndividualId::contact(henry), "Coffee", testing::day("2026-03-04"),
                           ActionKind::Commitment, Owner::Theirs);
    domain::work::ActionReferences lunch =
        subject.add_action(IndividualId::contact(grace), "Lunch", kToday);

    // Completing waits for the constructor body, when report has its entry id. The last argument
    // plans the user's next deferral for 3 March, which the lists show under the user's own name,
    // Ada Lovelace.
    Workspace() {
        subject.complete(report.entry_id, "Ask Ada about the Engine",
                         documents::work::reaction::Sentiment::Positive,
                         testing::day("2026-03-03"));
    }
};

// Each listed task as "name" (a journal task's action, a schedule task's individual), with a
// "✓" for a completed one.
std::string shown(const domain::profile::TaskProfile& task) {
    // A null pointer here means a schedule task, which has no action to name, so the individual's
    // display name is used: Ivy's deferral reads "Ivy", while Henry's commitment reads "Coffee".
    const auto* journal =
        orvella::get_if<domain::profile::TaskProfileDetails::Journal>(&task.details.value);
    auto name = journal != nullptr ? journal->action.name : task.individual.display_name;
    return task.completed_at ? name + " ✓" : name;
}

// Keeps the order it is given, since the tests compare order as well as content. The tasks are
// held by pointer, so the names are copied out while the context behind them can still be read.
std::vector<std::string> listed(const TaskProfiles& tasks) {
    std::vector<std::string> names;
    for (const auto* task : tasks) {
        names.push_back(shown(*task));
    }
    return names;
}

// Narrows by status alone; a test then sets the one field it is about. The values are matched to
// fields by position, so a change in the order of the struct's fields would change what this sets.
TasksSectionFiltersValue with(TasksFilter status) {
    return {status, TaskKindFilter::All, OwnerScope::All, std::nullopt, std::nullopt, std::nullopt,
            {}};
}

TEST(TaskFilters, MatchingTasksByScopeAndFilters) {
    Workspace workspace;
    const auto everyone = TasksSectionScope{TasksSectionScope::Everyone{}};
    const auto user = TasksSectionScope{
        TasksSectionScope::Individual{{orvella::commands::individual::IndividualTarget::User{}}}};
    const auto guides = TasksSectionScope{TasksSectionScope::Group{ContactGroup::Guide}};
    const auto lunch = TasksSectionScope{TasksSectionScope::Item{TasksItemFilter{
        TasksItemFilter::Entry{domain_identifiers::EntryIdValue::from(workspace.lunch.entry_id)}}}};
    // A freshly generated id belongs to no contact in the store. Such a scope must give an empty
    // list and not an error, as the last case expects.
    const auto gone = TasksSectionScope{
        TasksSectionScope::Individual{{orvella::commands::individual::IndividualTarget::Contact{
            documents::id::ContactId::generate()}}}};
    struct Case {
        const char* name;
        // Held by reference, so each scope has to be a local declared above that outlives the
        // cases. A temporary written inside a case would be gone once the vector is built.
        const TasksSectionScope& scope;
        TasksSectionFiltersValue filters;
        TasksSortDirection direction;
        std::vector<std::string> expected;
    };
    auto journal_only = with(TasksFilter::All);
    journal_only.kind = TaskKindFilter::Journal;
    // Coffee is owed by Henry, so it is the one task this drops from the five open ones.
    auto mine = with(TasksFilter::Open);
    mine.owner = OwnerScope::Mine;
    auto theirs = with(TasksFilter::All);
    theirs.owner = OwnerScope::Theirs;
    // Lunch and Coffee are still open and carry no sentiment, so they drop out along with the
    // schedule tasks.
    auto positive = with(TasksFilter::All);
    positive.sentiment = documents::work::reaction::Sentiment::Positive;
    // The report's comment is "Ask Ada about the Engine". Two words are searched because "ada"
    // alone would also match the user's name on the deferral of 3 March.
    auto searched = with(TasksFilter::All);
    searched.search = ListSearch{"ADA ABOUT"};
    // The action is called Lunch, so the hit has to come from the name of its individual.
    auto named = with(TasksFilter::All);
    named.search = ListSearch{"gRaCe"};
    auto schedule_named = with(TasksFilter::All);
    schedule_named.search = ListSearch{"jUnE"};
    // Ada Lovelace on the 3rd and Coffee on the 4th sit exactly on the two bounds and stay. June
    // and Lunch on the 2nd and Ivy on the 5th fall one day outside.
    auto this_week = with(TasksFilter::Open);
    this_week.date_range =
        DateRangeFilterValue{DateRangeFilterValue::Between{"2026-03-03", "2026-03-04"}};
    const auto asc = TasksSortDirection::Ascending;
    const auto desc = TasksSortDirection::Descending;
    // In the first case June and Lunch share 2 March, so the schedule task goes first; the 3rd,
    // 4th and 5th follow. Descending turns that round, with Lunch now before June, but leaves the
    // completed report at the end.
    const std::vector<Case> cases{
        {"open work in date order, schedule before journal",
         everyone,
         with(TasksFilter::Open),
         asc,
         {"June", "Lunch", "Ada Lovelace", "Coffee", "Ivy"}},
        {"descending keeps completed work last",
         everyone,
         with(TasksFilter::All),
         desc,
         {"Ivy", "Coffee", "Ada Lovelace", "Lunch", "June", "Write report ✓"}},
        {"completed only", everyone, with(TasksFilter::Completed), asc, {"Write report ✓"}},
        {"journal tasks only", everyone, journal_only, asc, {"Lunch", "Coffee", "Write report ✓"}},
        {"mine keeps every schedule task",
         everyone,
         mine,
         asc,
         {"June", "Lunch", "Ada Lovelace", "Ivy"}},
        {"theirs drops every schedule task", everyone, theirs, asc, {"Coffee"}},
        {"a sentiment hides schedule tasks", everyone, positive, asc, {"Write report ✓"}},
        {"a search finds entry comments in another case",
         everyone,
         searched,
         asc,
         {"Write report ✓"}},
        {"a search finds the individual of a journal task", everyone, named, asc, {"Lunch"}},
        {"a search finds the individual of a schedule task",
         everyone,
         schedule_named,
         asc,
         {"June"}},
        {"inclusive date bounds", everyone, this_week, asc, {"Ada Lovelace", "Coffee"}},
        {"the user", user, with(TasksFilter::All), asc, {"Ada Lovelace", "Write report ✓"}},
        {"a group", guides, with(TasksFilter::Open), asc, {"Coffee", "Ivy"}},
        {"an item by its entry", lunch, with(TasksFilter::All), asc, {"Lunch"}},
        {"a contact the workspace does not hold", gone, with(TasksFilter::All), asc, {}},
    };
    const auto& store = workspace.subject.store();
    const auto zone = temporal::timezone::Timezone::utc();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto filters = TasksSectionFilters::try_from(test.filters);
        // A failure here ends the whole test before the filters are dereferenced. An ASSERT inside
        // the callback returns from the callback alone, and the next case still runs.
        ASSERT_TRUE(filters);
        TasksContext::read(store, kToday, zone, [&](const TasksContext& context) {
            const ListContext list{test.scope, test.direction, kToday, zone};
            auto tasks = filters->matching_tasks(context.tasks, context.reader, list);
            ASSERT_TRUE(tasks);
            EXPECT_EQ(listed(*tasks), test.expected);
        });
    }
}

TEST(TaskFilters, SplitsByDateAndPages) {
    Workspace workspace;
    const auto everyone = TasksSectionScope{TasksSectionScope::Everyone{}};
    const auto zone = temporal::timezone::Timezone::utc();
    TasksContext::read(workspace.subject.store(), kToday, zone, [&](const TasksContext& context) {
        const ListContext list{everyone, TasksSortDirection::Ascending, kToday, zone};
        auto all = *TasksSectionFilters::try_from(with(TasksFilter::All));
        // June and Lunch are due, Ada Lovelace, Coffee and Ivy are upcoming, and the report is
        // completed: 2, 3 and 1.
        EXPECT_EQ(*all.section_counts(context.tasks, context.reader, list),
                  (SectionCounts{2, 3, 1}));

        auto page = with(TasksFilter::All);
        // Paging runs over the whole ordered list, not over each section. Skipping June and Lunch
        // leaves Ada Lovelace as the one row, so the due section is empty although two tasks are
        // due, and total still counts the six matches before paging.
        page.pagination = {.limit = 1, .offset = 2};
        auto selection =
            TasksSectionFilters::try_from(page)->select(context.tasks, context.reader, list);
        ASSERT_TRUE(selection);
        EXPECT_EQ(selection->total, 6u);
        EXPECT_TRUE(selection->due.empty());
        EXPECT_EQ(listed(selection->upcoming), std::vector<std::string>{"Ada Lovelace"});
        EXPECT_TRUE(selection->completed.empty());

        // Skipping four leaves two rows, which fall into different sections. The limit of 5
        // reaches past the end and simply gives a shorter page.
        page.pagination = {.limit = 5, .offset = 4};
        selection =
            TasksSectionFilters::try_from(page)->select(context.tasks, context.reader, list);
        EXPECT_EQ(listed(selection->upcoming), std::vector<std::string>{"Ivy"});
        EXPECT_EQ(listed(selection->completed), std::vector<std::string>{"Write report ✓"});

        // Unlike matching_tasks, this leaves out schedule tasks even though the kind filter is
        // All.
        EXPECT_EQ(listed(*all.matching_actions(context.tasks, context.reader, list)),
                  (std::vector<std::string>{"Lunch", "Coffee", "Write report ✓"}));
    });
}

TEST(TaskFilters, DateRangesAreValidatedWhole) {
    using Value = DateRangeFilterValue;
    struct Case {
        Value value;
        std::string expected;
    };
    // A range may start and end on one day, but a start after its end is refused. 2026-02-30 has
    // the right shape yet names no day, while 2026-3-4 fails on its shape, so the two give
    // different messages.
    const std::vector<Case> cases{
        {Value{Value::Between{"2026-03-04", "2026-03-04"}}, "2026-03-04..2026-03-04"},
        {Value{Value::From{"2026-03-04"}}, "2026-03-04.."},
        {Value{Value::To{"2026-03-04"}}, "..2026-03-04"},
        {Value{Value::From{"2026-02-30"}}, "invalid filter date"},
        {Value{Value::To{"2026-3-4"}}, "filter dates must use YYYY-MM-DD"},
        {Value{Value::Between{"2026-03-05", "2026-03-04"}},
         "filter start date must not follow its end date"},
    };
    for (const auto& test : cases) {
        auto value = with(TasksFilter::All);
        value.date_range = test.value;
        const auto filters = TasksSectionFilters::try_from(value);
        std::string shown_range;
        if (!filters) {
            // The error text goes into the same string as a good range would, so one expected
            // column covers both outcomes.
            shown_range = filters.error();
        } else {
            const auto& dates = filters->dates;
            shown_range = (dates.from ? dates.from->into_iso_string() : "") + ".." +
                          (dates.to ? dates.to->into_iso_string() : "");
            // Turning the checked dates back must give the very form that went in: a From stays a
            // From, and a Between of one day stays a Between.
            EXPECT_EQ(dates.to_value(), test.value);
        }
        EXPECT_EQ(shown_range, test.expected);
    }
}

}  // namespace
}  // namespace orvella::workspace_activity::screens::tasks
