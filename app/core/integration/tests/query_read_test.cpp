// Queries read from the open workspace: one item as its snapshot, a page with the total of
// matches, and each failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/integration/tests/workspace.hpp"

namespace orvella::integration::testing {
namespace {

using documents::people::contact::ContactLifecycle;
using documents::people::group::ContactGroup;
using documents::people::individual::IndividualId;
using query::QueryAnswer;
using query::QueryFailure;
using query::QueryRequest;
using workspace_activity::screens::tasks::TaskKindFilter;
using workspace_activity::screens::tasks::TasksFilter;
using workspace_activity::screens::tasks::TasksSectionScope;
namespace tasks_values = workspace_activity::screens::tasks;

// Returns the named case or throws with the index of the case that was found, which ends the test
// with a usable message. The result refers into the answer, so the answer has to outlive it; that
// is why the tests keep each answer in a local variable before taking a reference from it.
template <class Case>
const Case& answered(const QueryAnswer& answer) {
    const auto* found = orvella::get_if<Case>(&answer.value);
    if (found == nullptr) {
        throw std::runtime_error("answered with case " + std::to_string(answer.value.index()));
    }
    return *found;
}

// Returns a copy, so it can be called on a temporary answer, as the table of failures does.
QueryFailure failure(const QueryAnswer& answer) {
    return answered<QueryAnswer::Failed>(answer).failure;
}

// Starts from contacts in both lifecycles, so a test narrows the filter itself. Without a limit
// the pagination policy keeps its default, which the page reports back as no limit.
workspace_activity::activity::SidebarContactsFilter contacts_filter(
    std::optional<std::uint64_t> limit, std::uint64_t offset) {
    workspace_activity::activity::SidebarContactsFilter filter;
    filter.lifecycle = workspace_activity::activity::ContactLifecycleFilter::All;
    if (limit) {
        filter.pagination.policy = {tasks_values::PaginationPolicy::Limited{{*limit}}};
    }
    filter.pagination.offset = {offset};
    return filter;
}

// Keeps the order of the page, so comparing the result checks the sorting as well as the members.
std::vector<std::string> names(
    const query::Page<snapshots::contact::ContactSummarySnapshot>& page) {
    std::vector<std::string> all;
    for (const auto& contact : page.items) {
        all.push_back(contact.name);
    }
    return all;
}

// The widest filter: everyone's work in every status, without a limit unless one is given. Tasks,
// entries, occurrences and actions share this query type, so tests copy it and narrow one field.
query::tasks::TasksQuery everything(std::optional<std::uint64_t> limit = std::nullopt,
                                    std::uint64_t offset = 0) {
    query::tasks::TasksQuery query{{TasksSectionScope::Everyone{}}, {}};
    query.filters.status = TasksFilter::All;
    query.filters.pagination = {limit, offset};
    return query;
}

// Three contacts in two groups, added in an order that differs from the expected sorting: Grace,
// Alan, Edsger go in, while Alan, Edsger, Grace come out. Edsger is made inactive, which separates
// reads that cover all contacts from those that cover active ones.
class QueryRead : public ::testing::Test {
  protected:
    // Runs after the members below are initialized, so edsger already holds a real identifier.
    void SetUp() override { workspace.deactivate(edsger); }

    // Must stay declared before the contacts: members are initialized in declaration order, and
    // the initializers below call into this one.
    Workspace workspace;
    documents::id::ContactId grace =
        workspace.add_contact("Grace", "Hopper", ContactGroup::Partner);
    documents::id::ContactId alan = workspace.add_contact("Alan", "Turing", ContactGroup::Align);
    documents::id::ContactId edsger =
        workspace.add_contact("Edsger", "Dijkstra", ContactGroup::Partner);
};

TEST_F(QueryRead, ContactsPageCarriesTheTotalOfMatches) {
    struct Case {
        const char* name;
        std::optional<std::uint64_t> limit;
        std::uint64_t offset;
        std::vector<std::string> expected;
    };
    // The profile's order: by group, then last name.
    for (const auto& row : std::vector<Case>{
             {"a first page", 2, 0, {"Alan Turing", "Edsger Dijkstra"}},
             {"the rest without a limit", std::nullopt, 1, {"Edsger Dijkstra", "Grace Hopper"}},
             {"an offset at the total", 5, 3, {}},
             {"an offset past the total", 5, 9, {}},
         }) {
        SCOPED_TRACE(row.name);
        const auto answer =
            workspace.read({QueryRequest::Contacts{contacts_filter(row.limit, row.offset)}});
        const auto& page = answered<QueryAnswer::Contacts>(answer).contacts;
        EXPECT_EQ(names(page), row.expected);
        // The total stays 3 on whichever page is read, and limit and offset come back as they were
        // asked. Offset 9 is reported as 9, not cut down to the total.
        EXPECT_EQ(page.page, (query::ListPage{row.limit, 3, row.offset}));
    }
}

TEST_F(QueryRead, ContactsFilterByGroupAndLifecycle) {
    // Both conditions apply together. Partner alone matches Grace and Edsger; Active then removes
    // Edsger, and the total of 1 is counted after filtering.
    auto filter = contacts_filter(std::nullopt, 0);
    filter.group = ContactGroup::Partner;
    filter.lifecycle = workspace_activity::activity::ContactLifecycleFilter::Active;
    const auto answer = workspace.read({QueryRequest::Contacts{filter}});
    const auto& page = answered<QueryAnswer::Contacts>(answer).contacts;
    EXPECT_EQ(names(page), std::vector<std::string>{"Grace Hopper"});
    EXPECT_EQ(page.page.total_matches, 1U);
}

TEST_F(QueryRead, OneContactOrNotFound) {
    // Renaming the group first shows that the summary takes its group name from the document: a
    // built-in label would still read Partner.
    workspace.rename_group(ContactGroup::Partner, "Crew");
    // Edsger is inactive, yet a read by identifier finds him; his lifecycle is reported, not used
    // to hide him.
    const auto answer =
        workspace.read({QueryRequest::Contact{domain_identifiers::ContactIdValue::from(edsger)}});
    const auto& contact = answered<QueryAnswer::Contact>(answer).contact;
    EXPECT_EQ(contact.summary, (snapshots::contact::ContactSummarySnapshot{
                                   edsger, "Edsger Dijkstra", ContactGroup::Partner, "Crew",
                                   ContactLifecycle::Inactive}));
    EXPECT_EQ(contact.first_name, "Edsger");
    EXPECT_EQ(contact.context, "met at work");
    // The workspace's avatar lookup answers Hydrating for any asset, so None shows that a contact
    // without an avatar does not get its status from there.
    EXPECT_EQ(contact.avatar, snapshots::AvatarStatus{snapshots::AvatarStatus::None{}});

    // A well-formed identifier that belongs to no contact, so the failure comes from the lookup
    // and not from parsing.
    const auto missing = workspace.read({QueryRequest::Contact{
        domain_identifiers::ContactIdValue::from_str("0f8fad5b-d9cb-469f-a165-70867728950e")
            .value()}});
    EXPECT_EQ(failure(missing), QueryFailure::NotFound);
}

TEST_F(QueryRead, GroupListsItsActiveMembersAndGroupsCountThem) {
    const auto answer = workspace.read({QueryRequest::Group{ContactGroup::Partner}});
    const auto& group = answered<QueryAnswer::Group>(answer).group;
    // The name the document stores for the group.
    EXPECT_EQ(group.name, "Partner");
    EXPECT_EQ(group.context, "partner");
    // Partner has two contacts, but Edsger is inactive and is left out, so Grace stands alone. The
    // group counts further down follow the same rule.
    ASSERT_EQ(group.contacts.size(), 1U);
    EXPECT_EQ(group.contacts[0].id, grace);

    const auto all = workspace.read({QueryRequest::Groups{}});
    const auto& groups = answered<QueryAnswer::Groups>(all).groups;
    ASSERT_EQ(groups.size(), 4U);
    EXPECT_EQ(groups[0], (snapshots::group::GroupSummarySnapshot{ContactGroup::Align, "Align", 1}));
    EXPECT_EQ(groups[1],
              (snapshots::group::GroupSummarySnapshot{ContactGroup::Partner, "Partner", 1}));
    // A group without contacts is still listed, with a count of zero.
    EXPECT_EQ(groups[3].contact_count, 0U);
}

TEST_F(QueryRead, User) {
    const auto answer = workspace.read({QueryRequest::User{}});
    const auto& user = answered<QueryAnswer::User>(answer).user;
    EXPECT_EQ(user.first_name, "Ada");
    EXPECT_EQ(user.last_name, "Lovelace");
}

TEST_F(QueryRead, TasksPageOfEveryonesWork) {
    const auto action =
        workspace.add_action(IndividualId::contact(grace), "Coffee", day("2026-03-12"));
    // Alan's next step is a schedule task planned today; Grace's is her coffee, a journal task.
    const auto first = workspace.read({QueryRequest::Tasks{everything(1, 0)}});
    const auto& alans = answered<QueryAnswer::Tasks>(first).tasks;
    // The total is 2: one task for each active contact, none for Edsger. Alan's comes first
    // because it is due on 2026-03-10, two days before Grace's coffee.
    EXPECT_EQ(alans.page, (query::ListPage{1, 2, 0}));
    ASSERT_EQ(alans.items.size(), 1U);
    // A schedule task has no occurrence behind it; the coffee on the next page does.
    EXPECT_FALSE(alans.items[0].occurrence.has_value());
    EXPECT_EQ(alans.items[0].target.contact_id, alan);

    const auto answer = workspace.read({QueryRequest::Tasks{everything(1, 1)}});
    const auto& page = answered<QueryAnswer::Tasks>(answer).tasks;
    EXPECT_EQ(page.page, (query::ListPage{1, 2, 1}));
    ASSERT_EQ(page.items.size(), 1U);
    const auto& coffee = page.items[0];
    EXPECT_EQ(coffee.id, action.task_id);
    ASSERT_TRUE(coffee.occurrence.has_value());
    EXPECT_EQ(coffee.occurrence->name, "Coffee");
    EXPECT_EQ(coffee.target.contact_id, grace);
    EXPECT_EQ(coffee.due_on, day("2026-03-12"));

    const auto one =
        workspace.read({QueryRequest::Task{domain_identifiers::TaskIdValue::from(action.task_id)}});
    // Compares whole snapshots, so a task must read the same alone as it does in a page.
    EXPECT_EQ(answered<QueryAnswer::Task>(one).task, coffee);
}

TEST_F(QueryRead, InvalidFiltersAndMissingItems) {
    // Both dates are valid by themselves; only their order is wrong, with the range ending eleven
    // days before it starts.
    auto backwards = everything();
    backwards.filters.date_range = {
        tasks_values::DateRangeFilterValue::Between{"2026-03-12", "2026-03-01"}};
    // Parses as each of the four identifier types below but names no item, so those rows reach the
    // lookup and end in NotFound.
    const auto unknown = "16fd2706-8baf-433b-82eb-8c7fada847da";
    for (const auto& [name, request, expected] :
         std::vector<std::tuple<const char*, QueryRequest, QueryFailure>>{
             {"tasks ending before they start",
              {QueryRequest::Tasks{backwards}},
              QueryFailure::InvalidFilters},
             {"entries ending before they start",
              {QueryRequest::Entries{backwards}},
              QueryFailure::InvalidFilters},
             {"a task",
              {QueryRequest::Task{domain_identifiers::TaskIdValue::from_str(unknown).value()}},
              QueryFailure::NotFound},
             {"an occurrence",
              {QueryRequest::Occurrence{
                  domain_identifiers::OccurrenceIdValue::from_str(unknown).value()}},
              QueryFailure::NotFound},
             {"an action",
              {QueryRequest::Action{domain_identifiers::ActionIdValue::from_str(unknown).value()}},
              QueryFailure::NotFound},
             {"an entry",
              {QueryRequest::Entry{domain_identifiers::EntryIdValue::from_str(unknown).value()}},
              QueryFailure::NotFound},
         }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(failure(workspace.read(request)), expected);
    }
}

TEST_F(QueryRead, WorkListsHoldOnlyJournalWork) {
    const auto series =
        workspace.add_series(IndividualId::user(), "Run", "every 2 weeks", day("2026-03-11"));
    auto schedule_only = everything();
    // Asks for schedule tasks on purpose. Occurrences and actions come from journal work, so the
    // kind does not narrow them: the run is still listed, and the contacts' schedule tasks do not
    // appear.
    schedule_only.filters.kind = TaskKindFilter::Schedule;

    const auto occurrences = workspace.read({QueryRequest::Occurrences{schedule_only}});
    const auto& page = answered<QueryAnswer::Occurrences>(occurrences).occurrences;
    ASSERT_EQ(page.items.size(), 1U);
    EXPECT_EQ(page.items[0].id, series.occurrence_id);
    // The series belongs to the user, so there is no contact to name.
    EXPECT_FALSE(page.items[0].target.contact_id.has_value());
    EXPECT_EQ(page.page.total_matches, 1U);

    const auto actions = workspace.read({QueryRequest::Actions{schedule_only}});
    // Uses at(0) so that an empty list throws and fails the test instead of being read out of
    // bounds.
    const auto& run = answered<QueryAnswer::Actions>(actions).actions.items.at(0);
    ASSERT_TRUE(run.recurrence.has_value());
    // The rule reads back in the words it was written with, next to its first date.
    EXPECT_EQ(run.recurrence->repeats, "every 2 weeks");
    EXPECT_EQ(run.recurrence->starting, day("2026-03-11"));

    const auto entry = workspace.read(
        {QueryRequest::Entry{domain_identifiers::EntryIdValue::from(series.entry_id)}});
    const auto& draft = answered<QueryAnswer::Entry>(entry).entry;
    // The entry exists as soon as the series is created: it has no completion date yet and does
    // carry a next action. The completed entry in the next test shows the reverse.
    EXPECT_FALSE(draft.completed_on.has_value());
    ASSERT_TRUE(draft.next_action.has_value());
}

TEST_F(QueryRead, CompletedWorkIsStillFound) {
    const auto coffee =
        workspace.add_action(IndividualId::contact(alan), "Coffee", day("2026-03-10"));
    // The second date is when Alan's next step is deferred to, not when the work was done.
    workspace.complete(coffee.entry_id, day("2026-03-20"));

    const auto action = workspace.read(
        {QueryRequest::Action{domain_identifiers::ActionIdValue::from(coffee.action_id)}});
    const auto& found = answered<QueryAnswer::Action>(action).action;
    EXPECT_EQ(found.name, "Coffee");
    EXPECT_FALSE(found.recurrence.has_value());

    const auto entry = workspace.read(
        {QueryRequest::Entry{domain_identifiers::EntryIdValue::from(coffee.entry_id)}});
    const auto& completed = answered<QueryAnswer::Entry>(entry).entry;
    // The completion date is the workspace's fixed today, 2026-03-10, and not the deferral date
    // 2026-03-20.
    EXPECT_EQ(completed.completed_on, day("2026-03-10"));
    // The deferral given on completion does not show up as the entry's next action.
    EXPECT_FALSE(completed.next_action.has_value());
    // The observations and the sentiment are the fixed ones that Workspace::complete records.
    EXPECT_EQ(completed.observations, "calm");
    EXPECT_EQ(completed.sentiment, documents::work::reaction::Sentiment::Positive);

    auto completed_only = everything();
    completed_only.filters.status = TasksFilter::Completed;
    const auto entries = workspace.read({QueryRequest::Entries{completed_only}});
    EXPECT_EQ(answered<QueryAnswer::Entries>(entries).entries.items.at(0).id, coffee.entry_id);
}

// An occurrence whose entry is completed reads as completed, even ahead of its date.
TEST_F(QueryRead, OccurrencesSayWhetherTheirWorkIsDone) {
    using State = documents::work::occurrence::ShownOccurrenceState;
    struct Case {
        const char* name;
        const char* date;
        bool completed;
        State state;
    };
    // Coffee and Dinner share a date four days ahead and differ just in being completed, so
    // completion alone must explain their different states. Lunch is the plain case, completed on
    // its own day.
    const Case cases[] = {
        {"Coffee", "2026-03-14", false, State::Scheduled},
        {"Dinner", "2026-03-14", true, State::Completed},
        {"Lunch", "2026-03-10", true, State::Completed},
    };
    // Creates and completes the work in full before the single read below, so the states are
    // judged from one answer.
    for (const Case& c : cases) {
        const auto work = workspace.add_action(IndividualId::contact(alan), c.name, day(c.date));
        if (c.completed) {
            workspace.complete(work.entry_id, day("2026-03-30"));
        }
    }
    const auto answer = workspace.read({QueryRequest::Occurrences{everything()}});
    const auto& items = answered<QueryAnswer::Occurrences>(answer).occurrences.items;
    for (const Case& c : cases) {
        // Searches by name because the order of the list is not under test. The assertion that
        // follows stops the test before a missing item is dereferenced.
        const auto found = std::find_if(items.begin(), items.end(),
                                        [&](const auto& item) { return item.name == c.name; });
        ASSERT_NE(found, items.end()) << c.name;
        EXPECT_EQ(found->state, c.state) << c.name;
    }
}

TEST_F(QueryRead, ReadyOverviewCountsOpenTasks) {
    // Dated three weeks after the fixed today, which makes it upcoming and not due.
    workspace.add_action(IndividualId::user(), "Plan", day("2026-04-01"));
    const auto answer = workspace.read({QueryRequest::Overview{}});
    const auto& ready = orvella::get<snapshots::overview::ReadyOverview>(
        answered<QueryAnswer::Overview>(answer).overview.value);
    // First and last name are joined with a space.
    EXPECT_EQ(ready.user_name, "Ada Lovelace");
    // The two active contacts' schedule tasks are due today; the plan comes later.
    EXPECT_EQ(ready.due_tasks, 2U);
    EXPECT_EQ(ready.upcoming_tasks, 1U);
    EXPECT_EQ(ready.groups.size(), 4U);
}

// Does without the fixture, whose workspace is past onboarding and already has contacts. Here the
// workspace starts in onboarding with no contacts, and each change below moves it one step on.
TEST(QueryReadOnboarding, OverviewFollowsTheSteps) {
    using snapshots::overview::OnboardingNextStep;
    using snapshots::overview::OnboardingOverview;
    using snapshots::overview::OnboardingStep;
    Workspace workspace(true);
    // Reads again on each call, so it shows the workspace as it is at that moment. It returns a
    // copy, since the answer it reads from is a temporary.
    const auto overview = [&] {
        return orvella::get<OnboardingOverview>(
            answered<QueryAnswer::Overview>(workspace.read({QueryRequest::Overview{}}))
                .overview.value);
    };
    EXPECT_EQ(overview().current_step, OnboardingStep::User);
    EXPECT_EQ(overview().next_step, OnboardingNextStep{OnboardingNextStep::UserContext{}});

    // Giving the user a context is what completes the first step.
    workspace.set_user_context("writing");
    const auto contacts = overview();
    EXPECT_EQ(contacts.current_step, OnboardingStep::Contacts);
    EXPECT_EQ(contacts.next_step, OnboardingNextStep{OnboardingNextStep::Contact{}});
    // The progress list holds the three steps in order with a flag for each; at this point just
    // the first is done.
    EXPECT_EQ(contacts.steps, (std::vector<snapshots::overview::OnboardingProgress>{
                                  {OnboardingStep::User, true},
                                  {OnboardingStep::Contacts, false},
                                  {OnboardingStep::Review, false}}));

    // One contact is enough to reach the review, and its group is the one the review then names.
    workspace.add_contact("Grace", "Hopper", ContactGroup::Guide);
    const auto review = overview();
    EXPECT_EQ(review.current_step, OnboardingStep::Review);
    EXPECT_EQ(review.next_step,
              OnboardingNextStep{OnboardingNextStep::Review{ContactGroup::Guide}});
}

}  // namespace
}  // namespace orvella::integration::testing
