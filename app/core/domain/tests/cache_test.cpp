// The projection cache hands out shared snapshots, rebuilds only what a change made stale, and
// is left exactly as it was by a refused operation.
#include <gtest/gtest.h>

#include "app/core/domain/people/group/update.hpp"
#include "app/core/domain/people/user/update.hpp"
#include "app/core/domain/tests/fixture.hpp"
#include "app/core/domain/work/entry/edit.hpp"

namespace orvella::domain::cache {
namespace {

using testing::ContactGroup;
using testing::day;
using testing::Fixture;
using testing::IndividualId;

// Reads seven projections of one cached document into shared pointers, applies a change, reads
// them again and compares the two sets. A pointer that is equal on both sides means the cache kept
// that value; a different one means it was built anew. Other tests compare the values themselves
// with ones built directly from the document, so that reuse cannot hide a stale result. The rest
// replace the document, throw while the cache's write guard is held, or run the invariant repair,
// and then check what was kept.
struct Snapshots {
    std::shared_ptr<const profile::TasksProfile> tasks;
    std::shared_ptr<const profile::WorkspaceProfile> workspace;
    std::shared_ptr<const profile::GroupProfile> align;
    std::shared_ptr<const profile::GroupProfile> guide;
    std::shared_ptr<const profile::IndividualProfile> user;
    std::shared_ptr<const profile::IndividualProfile> grace;
    std::shared_ptr<const work_index::WorkspaceWorkIndex> index;
};

// Asking for the projections also fills the cache, so the set taken before a change is what gives
// the change something to drop. A braced list is evaluated left to right: the tasks profile is
// requested before the group and individual profiles, and the index last.
Snapshots take(const CachedWorkspaceDocument& cached, const documents::id::ContactId& grace,
               testing::Date today) {
    return {cached.tasks_profile(today),
            cached.workspace_profile(today),
            cached.group_profile(ContactGroup::Align, today),
            cached.group_profile(ContactGroup::Guide, today),
            cached.individual_profile(IndividualId::user(), today),
            cached.individual_profile(IndividualId::contact(grace), today),
            cached.work_index()};
}

// Which snapshots are the very same shared values as before.
std::vector<bool> reused(const Snapshots& before, const Snapshots& after) {
    // Compares addresses, not contents: a rebuilt value that happens to be equal still counts as
    // false. Both sets own their values, so a freed address cannot be handed out again and pass
    // for reuse. The positions must match the order of the expected lists.
    return {before.tasks == after.tasks, before.workspace == after.workspace,
            before.align == after.align, before.guide == after.guide,
            before.user == after.user,   before.grace == after.grace,
            before.index == after.index};
}

// The cases share one fixture and run in order, each starting from the document the one before it
// left. Moving one can break another: the last case removes the contact that the case before it
// adds.
TEST(ProjectionCache, ScopedChangesRebuildOnlyWhatTheyName) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    const auto lunch =
        fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(fixture.today()));
    auto& cached = fixture.cached();
    const auto today = fixture.today();
    using Patch = documents::OperationValue<std::string>;
    // This id stands in until the case that adds Alan assigns the real one. The lambdas capture
    // the variable by reference, so the removal that follows sees the new value.
    auto alan = documents::id::ContactId::generate();
    struct Case {
        const char* name;
        // Returns void because the ASSERT macros need that. A failed one leaves just the lambda,
        // and the loop still goes on to compare the snapshots.
        std::function<void()> change;
        // tasks, workspace, align, guide, user, grace, work index
        std::vector<bool> expected_reused;
    };
    const std::vector<Case> cases{
        {"the same day reuses everything", [] {}, {true, true, true, true, true, true, true}},
        {"a user update",
         [&] {
             ASSERT_TRUE(fixture.apply(people::user::update::UpdateUserOperation::profile(
                 Patch::changed("Augusta"), {}, {})));
         },
         {false, false, true, true, false, true, true}},
        {"a group rename",
         [&] {
             ASSERT_TRUE(fixture.apply(
                 people::group::UpdateGroupOperation::new_context(ContactGroup::Guide, "mentors")));
         },
         // The workspace profile shows no group's context.
         {true, true, true, false, true, true, true}},
        {"an entry text",
         [&] {
             // Lunch is Grace's and she is in the align group, so the tasks, that group and her
             // own profile are rebuilt. The workspace, the guide group, the user and the index
             // stay shared.
             ASSERT_TRUE(fixture.apply(work::entry::edit::EditEntryTextOperation{
                 primitives::string::NonEmptyString::from_str("notes").value(), lunch.entry_id,
                 work::entry::edit::EntryTextField::Observations}));
         },
         {false, true, false, true, true, false, true}},
        {"a refused operation",
         [&] {
             // A freshly generated id belongs to no contact, so the removal is refused and all
             // seven pointers must survive.
             ASSERT_FALSE(fixture.apply(people::contact::remove::RemoveContactOperation{
                 documents::id::ContactId::generate()}));
         },
         {true, true, true, true, true, true, true}},
        // The user's work: the tasks and the count due follow it; its profile goes.
        {"an action for the user",
         [&] { fixture.add_action(IndividualId::user(), "Plan", testing::once(fixture.today())); },
         {false, false, true, true, false, true, false}},
        // Into the align group; the tasks, the workspace's contacts and the index follow it.
        {"a contact added",
         [&] { alan = fixture.add_contact("Alan"); },
         {false, false, false, true, true, true, false}},
        {"an operation of everything",
         [&] { ASSERT_TRUE(fixture.apply(people::contact::remove::RemoveContactOperation{alan})); },
         {false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Taken anew in each round, after the previous case's change, so that all seven values are
        // filled again and the comparison measures this case's change alone. The day is the same
        // on both sides, which rules it out as a cause of rebuilding.
        const Snapshots before = take(cached, grace, today);
        c.change();
        EXPECT_EQ(reused(before, take(cached, grace, today)), c.expected_reused) << c.name;
    }
}

TEST(ProjectionCache, AnEntryEditRefreshesTheTasksProfileAndOldSnapshotsKeepOldValues) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    const auto lunch =
        fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(fixture.today()));
    // Held across the edit on purpose: this pointer keeps the earlier value alive, so the test can
    // see whether the refresh wrote into it.
    const auto old_tasks = fixture.cached().tasks_profile(fixture.today());
    // Finds lunch's entry by task id among the tasks due by today, where it is listed because the
    // action is scheduled for today.
    const auto entry_of = [&](const profile::TasksProfile& tasks) {
        for (const auto& task : tasks.tasks.due_by_today) {
            if (task.task_id == lunch.task_id) {
                return orvella::get<profile::TaskProfileDetails::Journal>(task.details.value).entry;
            }
        }
        // The type is spelled out because both returns of the lambda must deduce to the same one,
        // the optional entry of a journal task.
        return std::optional<profile::TaskEntryProfile>();
    };
    ASSERT_TRUE(fixture.apply(work::entry::edit::EditEntryTextOperation{
        primitives::string::NonEmptyString::from_str("notes").value(), lunch.entry_id,
        work::entry::edit::EntryTextField::Observations}));
    const auto new_tasks = fixture.cached().tasks_profile(fixture.today());
    EXPECT_EQ(entry_of(*new_tasks)->observations, "notes");
    // The old snapshot still has no observations while the new one reads "notes", so the refresh
    // made a new value and did not edit the shared one in place.
    EXPECT_EQ(entry_of(*old_tasks)->observations, std::nullopt);
    EXPECT_EQ(new_tasks->tasks.due_by_today.size(), old_tasks->tasks.due_by_today.size());
    const auto rebuilt = profile::TasksProfile::from_document(
        fixture.document(), *fixture.cached().work_index(), fixture.today());
    // Compares contents, not pointers: a partial refresh is correct only if it gives the same
    // value as building from the whole document.
    EXPECT_EQ(*new_tasks, rebuilt) << "the refresh equals a full rebuild";
}

// Group profiles copy their tasks from a tasks profile built from the same document and day;
// they must equal the profiles built alone, also once the tasks profile was only refreshed by an
// entry edit and so may no longer be copied from.
TEST(ProjectionCache, ProfilesSharingTheTasksProfileEqualProfilesBuiltAlone) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    const auto alan = fixture.add_contact("Alan", "Turing", ContactGroup::Guide);
    const auto ada = fixture.add_contact("Ada", "", ContactGroup::Align);
    const auto lunch =
        fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(fixture.today()));
    fixture.complete(lunch.entry_id, day("2026-03-09"));
    fixture.add_action(IndividualId::contact(alan), "Walk",
                       testing::repeating("weekly", fixture.today()));
    fixture.add_action(IndividualId::user(), "Plan", testing::once(day("2026-03-05")));
    auto& cached = fixture.cached();
    const auto today = fixture.today();
    // Dereferences both sides, so it checks values and says nothing of reuse. The index is fetched
    // inside the lambda, so the second call works with whatever index the cache holds after the
    // edit.
    const auto expect_built_alone = [&](const char* when) {
        const auto index = cached.work_index();
        for (const auto group : {ContactGroup::Align, ContactGroup::Guide}) {
            EXPECT_EQ(
                *cached.group_profile(group, today),
                profile::GroupProfile::from_document(fixture.document(), *index, group, today))
                << when;
        }
        for (const auto& individual : {IndividualId::user(), IndividualId::contact(grace),
                                       IndividualId::contact(alan), IndividualId::contact(ada)}) {
            EXPECT_EQ(*cached.individual_profile(individual, today),
                      *profile::IndividualProfile::from_document(fixture.document(), *index,
                                                                 individual, today))
                << when;
        }
    };
    // Builds the tasks profile before any group or individual profile is asked for, so there is
    // one to share. The check for tasks due keeps the comparison from passing on empty lists.
    ASSERT_FALSE(cached.tasks_profile(today)->tasks.due_by_today.empty());
    expect_built_alone("after the tasks profile was built");
    ASSERT_TRUE(fixture.apply(work::entry::edit::EditEntryTextOperation{
        primitives::string::NonEmptyString::from_str("notes").value(), lunch.entry_id,
        work::entry::edit::EntryTextField::Comments}));
    // The result is dropped; the call is there for its effect. It makes the cache bring the tasks
    // profile up to date after the edit, before the group and individual profiles are requested.
    cached.tasks_profile(today);
    expect_built_alone("after an entry edit refreshed it");
}

TEST(ProjectionCache, ANewDayRebuildsProfilesButKeepsTheWorkIndex) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    const auto before = take(fixture.cached(), grace, fixture.today());
    // Nothing in the document changes between the two sets, just the day asked for. The six
    // profiles take that day as an argument and are rebuilt; the work index takes none and stays.
    const auto after = take(fixture.cached(), grace, day("2026-03-03"));
    EXPECT_EQ(reused(before, after),
              (std::vector<bool>{false, false, false, false, false, false, true}));
}

TEST(ProjectionCache, ReplaceResetsEverythingAndMissingIndividualsAreNotCached) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    const auto before = take(fixture.cached(), grace, fixture.today());
    // The new document equals the old one, yet all seven values are built again: a replace resets
    // the cache without regard to content.
    fixture.cached().replace(fixture.document());
    EXPECT_EQ(reused(before, take(fixture.cached(), grace, fixture.today())),
              std::vector<bool>(7, false));
    // An individual the document does not hold gives a null pointer, so callers must check before
    // dereferencing.
    EXPECT_EQ(fixture.cached().individual_profile(
                  IndividualId::contact(documents::id::ContactId::generate()), fixture.today()),
              nullptr);
}

// The cached document trusts only repairs it ran itself: after a replace, even an edit that
// leaves the work alone gets the whole repair.
TEST(CachedDocument, AReplacedDocumentGetsTheWholeRepairOnItsNextEdit) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    auto unplanned = fixture.document();
    // Drops every task directly, without an operation, so Grace is left with no open schedule
    // task, a state the repair has to mend.
    std::erase_if(unplanned.tasks, [](const auto&) { return true; });
    fixture.cached().replace(unplanned);
    // A new first name touches no work. A repair limited to what this edit concerns would leave
    // the count below at 0; the whole repair brings it to 1.
    ASSERT_TRUE(fixture.apply(people::contact::update::UpdateContactOperation::patch(
        grace, documents::OperationValue<std::string>::changed("Ada"), {}, {}, {})));
    EXPECT_EQ(testing::open_schedule_tasks_for(fixture.document(), IndividualId::contact(grace)),
              1U);
}

TEST(ProjectionCache, AFailureWhileHoldingTheLockResetsTheCacheOnLaterAccess) {
    WorkspaceProjectionCache cache;
    {
        // The inner scope ends this guard normally, so the date is stored and the guard released
        // before the next one is requested.
        auto storage = cache.write_provider();
        storage->profile_date = day("2026-03-02");
    }
    try {
        // The guard must be a named local: it is still held when the exception is thrown and is
        // destroyed while the stack unwinds.
        auto storage = cache.write_provider();
        throw std::runtime_error("builder failed");
    } catch (const std::runtime_error&) {
    }
    // The date was stored before the failure and not touched by it, yet it is gone: the whole
    // cache is reset, not just what the failing holder was building.
    EXPECT_FALSE(cache.write_provider()->profile_date);
}

// The repair each event of the open workspace asks for: a document a merge or a start put in place
// is repaired and what the repair changed is dropped; once it keeps every invariant, through the
// edits that followed as well, the repair leaves it and every projection as they were.
TEST(CachedDocumentRepair, RepairsAPlacedDocumentAndLeavesOneThatKeepsTheInvariants) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace", "Hopper");
    auto& cached = fixture.cached();
    const auto today = fixture.today();
    // Takes the document by value and returns the altered copy. The contact is put straight into
    // the map, so no operation creates the work that goes with a contact.
    const auto contact_without_work = [&](WorkspaceDocument document) {
        document.contacts.emplace(
            documents::id::ContactId::generate(),
            documents::people::contact::ContactDocument{"Alan", "Turing", {}, {}, {}, {}});
        return document;
    };
    const auto open_tasks = [&] {
        return std::ranges::count_if(cached.document().tasks,
                                     [](const auto& task) { return !task.second.completed_at; });
    };
    const auto tasks_before = open_tasks();
    cached.replace(contact_without_work(cached.document()));
    // Fills the cache from the unrepaired document, so the repair has seven values to drop.
    const auto placed = take(cached, grace, today);
    EXPECT_TRUE(cached.reconcile_domain_invariants(today).cache_impact().is_everything());
    // The one extra open task is the new contact's; contacts that already had their work gain
    // none.
    EXPECT_EQ(open_tasks(), tasks_before + 1);
    const auto repaired = cached.document();
    EXPECT_EQ(reused(placed, take(cached, grace, today)), std::vector(7, false));

    const auto kept = take(cached, grace, today);
    // Repairing for the next day as well shows that a day passing alone gives the repair nothing
    // to do on this document.
    for (const auto day_of_repair : {today, today.add_days(1)}) {
        SCOPED_TRACE(temporal::date::to_string(day_of_repair));
        EXPECT_TRUE(cached.reconcile_domain_invariants(day_of_repair).cache_impact().is_empty());
        EXPECT_EQ(cached.document(), repaired);
    }
    // Neither repair, not even the one for the next day, may have dropped a value cached for
    // today.
    EXPECT_EQ(reused(kept, take(cached, grace, today)), std::vector(7, true));
    // Added through an operation this time, so the contact arrives with its work and the repair
    // that follows has nothing to change.
    fixture.add_contact("Edsger", "Dijkstra");
    const auto edited = cached.document();
    EXPECT_TRUE(cached.reconcile_domain_invariants(today).cache_impact().is_empty());
    EXPECT_EQ(cached.document(), edited);
}

}  // namespace
}  // namespace orvella::domain::cache
