// The repair scoped to an edit's changed records may skip the whole repair only when the whole
// repair would find nothing to do. Edits here go around the domain rules, as merges from other
// devices do, so they break every rule now and then; the check must notice each such edit, and
// let the harmless ones through.
#include "app/core/domain/workspace/repair_scope.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/core/domain/tests/fixture.hpp"
#include "app/core/domain/workspace/writer.hpp"

namespace orvella::domain::workspace {
namespace {

using documents::people::contact::ContactLifecycle;
using documents::work::entry::NextActionDocument;
using documents::work::occurrence::OccurrenceState;
using documents::work::task::TaskReference;
using testing::day;
using testing::Fixture;

// Contacts with one-time and weekly work, some of it completed, one of them inactive: a
// document the whole repair leaves as it is.
WorkspaceDocument repaired_workspace(testing::Date today) {
    Fixture fixture(today);
    std::vector<testing::ContactId> contacts;
    for (const char* name : {"Ada", "Grace", "Alan", "Edsger"}) {
        contacts.push_back(fixture.add_contact(name));
    }
    // Completion goes by index: contacts 0 and 2 (Ada and Alan) get both entries completed,
    // contacts 1 and 3 (Grace and Edsger) do not, so the random picks meet finished as well as
    // unfinished work.
    for (std::size_t index = 0; index < contacts.size(); ++index) {
        const auto target = testing::IndividualId::contact(contacts[index]);
        const auto once = fixture.add_action(target, "Call", testing::once(fixture.today()));
        const auto weekly = fixture.add_action(
            target, "Walk", testing::repeating("weekly", fixture.today().sub_days(7)));
        if (index % 2 == 0) {
            fixture.complete(once.entry_id, fixture.today().add_days(3));
            fixture.complete(weekly.entry_id, fixture.today().add_days(3));
        }
    }
    // The last contact has index 3, so none of its entries were completed above and the
    // deactivation meets work that is still open. The result must need no repair; the test asserts
    // that before its first round.
    fixture.deactivate(contacts.back());
    return fixture.document();
}

template <class Records>
auto sorted_ids(const Records& records) {
    // Sorting ties an index to the same record for a given set of ids, whatever order the
    // container iterates in. Picks are indexes into these lists.
    std::vector<typename Records::key_type> ids;
    for (const auto& [id, record] : records) {
        ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A copy of the record with `change` made to it.
template <class Records, class Change>
auto changed(const Records& records, const typename Records::key_type& id, const Change& change) {
    // `auto` takes a copy, so the document stays as it is until the caller inserts the result
    // under the same id. Changing the record in place would go around the document's edit methods,
    // and those are what the test puts under a log.
    auto record = records.at(id);
    change(record);
    return record;
}

// One edit of a record picked by `pick`, through the document's edit methods, as a merge
// could leave it. Gives what it did.
std::string raw_edit(WorkspaceDocument& document,
                     const std::function<std::size_t(std::size_t)>& pick, testing::Date today) {
    // The lists are built anew on each call, because an earlier edit of the same round may have
    // added or removed records. Each list that is picked from must hold at least one id.
    const auto tasks = sorted_ids(document.tasks);
    const auto entries = sorted_ids(document.entries);
    const auto occurrences = sorted_ids(document.occurrences);
    const auto contacts = sorted_ids(document.contacts);
    const auto actions = sorted_ids(document.actions);
    // Ten equally likely draws: 0 to 8 have their own case, and 9 falls to the default.
    switch (pick(10)) {
        case 0:
            // Just the task goes. An occurrence or contact that counted on it stays behind without
            // it.
            document.remove_task(tasks[pick(tasks.size())]);
            return "task removed";
        case 1: {
            const auto id = tasks[pick(tasks.size())];
            document.insert_task(id, changed(document.tasks, id, [&](auto& task) {
                                     task.completed_at =
                                         task.completed_at ? std::nullopt
                                                           : std::optional(testing::at_noon(today));
                                 }));
            return "task completed or reopened";
        }
        case 2: {
            const auto id = entries[pick(entries.size())];
            // The deferral lands two days after `today`, 2026-03-04 in this test. On an entry
            // whose work is completed, a next action is something the repair takes away again, so
            // the same edit can be harmless on one entry and a breach on another.
            document.insert_entry(id, changed(document.entries, id, [&](auto& entry) {
                                      entry.next_action =
                                          entry.next_action
                                              ? std::nullopt
                                              : std::optional(NextActionDocument{
                                                    NextActionDocument::Defer{today.add_days(2)}});
                                  }));
            return "entry's next action set or cleared";
        }
        case 3:
            document.remove_entry(entries[pick(entries.size())]);
            return "entry removed";
        case 4: {
            const auto id = occurrences[pick(occurrences.size())];
            // Whatever state other than Scheduled the occurrence had, it becomes Scheduled. Its
            // task and entry are not adjusted, so the three can now disagree.
            document.insert_occurrence(id, changed(document.occurrences, id, [](auto& occurrence) {
                                           occurrence.state =
                                               occurrence.state == OccurrenceState::Scheduled
                                                   ? OccurrenceState::Skipped
                                                   : OccurrenceState::Scheduled;
                                       }));
            return "occurrence skipped or scheduled";
        }
        case 5: {
            // A second open occurrence of the same action on the same day.
            const auto id = occurrences[pick(occurrences.size())];
            // The copy has a fresh id but keeps the action, date and state of the picked record.
            const auto copy = testing::OccurrenceId::generate();
            // The task below gives the copy an open journal task of its own, due today whatever
            // date the occurrence carries. No entry is added for it.
            document.insert_occurrence(copy, document.occurrences.at(id));
            document.insert_task(testing::TaskId::generate(),
                                 {.kind = {TaskReference::Journal{copy}},
                                  .created = today,
                                  .due = today,
                                  .completed_at = std::nullopt});
            return "occurrence doubled";
        }
        case 6:
            document.remove_occurrence(occurrences[pick(occurrences.size())]);
            return "occurrence removed";
        case 7: {
            const auto id = contacts[pick(contacts.size())];
            // Both directions matter: a contact made inactive may still have open work to close
            // out, and one made active may lack a next step.
            document.insert_contact(id, changed(document.contacts, id, [](auto& contact) {
                                        contact.lifecycle =
                                            contact.lifecycle == ContactLifecycle::Active
                                                ? ContactLifecycle::Inactive
                                                : ContactLifecycle::Active;
                                    }));
            return "contact's lifecycle changed";
        }
        case 8:
            // The pick includes the inactive contact, for whom an open task is work the repair has
            // to close out.
            document.insert_task(testing::TaskId::generate(),
                                 {.kind = {TaskReference::Schedule{testing::IndividualId::contact(
                                      contacts[pick(contacts.size())])}},
                                  .created = today,
                                  .due = today.add_days(1),
                                  .completed_at = std::nullopt});
            return "schedule task added";
        default: {
            const auto id = actions[pick(actions.size())];
            // Occurrences carry their own copy of the name, and this edit leaves those as they
            // were.
            document.insert_action(
                id, changed(document.actions, id, [](auto& action) { action.name += " renamed"; }));
            return "action renamed";
        }
    }
}

// The parameter seeds the random generator, so each seed runs and is reported as a separate test.
class ScopedRepair : public ::testing::TestWithParam<unsigned> {};

TEST_P(ScopedRepair, SkipsTheWholeRepairOnlyWhereItWouldFindNothingToDo) {
    const testing::Date today = day("2026-03-02");
    const WorkspaceDocument start = repaired_workspace(today);
    {
        // This must hold before the rounds mean anything: if the start itself needed repair, the
        // comparison below would blame the edits for changes they did not cause.
        auto whole = start;
        WorkspaceWriter(whole).reconcile_workspace_invariants(today);
        ASSERT_EQ(whole, start);
    }
    std::mt19937 random(GetParam());
    // Gives an index from 0 to count - 1. The count must be at least 1, since 0 - 1 wraps round to
    // the largest size_t.
    const auto pick = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    std::size_t skipped = 0;
    // Counts the rounds where the check asked for the whole repair, even if that repair then found
    // nothing to do.
    std::size_t repaired = 0;
    for (int round = 0; round < 200; ++round) {
        // Each round starts from the repaired document again, so breaches do not pile up and a
        // failure message names every edit behind it.
        WorkspaceDocument document = start;
        // The links describe the document before the edits. The check gets them together with the
        // log of what changed since, so they have to be taken before the first edit.
        const auto links = work::WorkLinks::of(document);
        std::string edits;
        bool kept = false;
        {
            // Logging has to start before the first edit and last until the check has read the
            // log, hence the block around all three steps.
            const documents::workspace::LoggedEdits logged(document);
            // One or two edits: pick(2) gives 0 or 1, so count starts at 1 or 2. With two, the
            // second can add to the first or undo it, as when a task is completed and then
            // reopened.
            for (std::size_t count = 1 + pick(2); count > 0; --count) {
                edits += raw_edit(document, pick, today) + "; ";
            }
            kept = changes_keep_invariants(work::CurrentLinks(document, links, logged.log().get()));
        }
        auto whole = document;
        WorkspaceWriter(whole).reconcile_workspace_invariants(today);
        // Comparing whole documents makes the full repair the yardstick, with no list of rules
        // repeated in the test.
        const bool nothing_to_do = whole == document;
        // The demand goes one way. Skipping a repair that was needed is an error; asking for one
        // that turns out to be needless merely costs time and is let through.
        if (kept) {
            EXPECT_TRUE(nothing_to_do) << "the whole repair changed the document after: " << edits;
        }
        (kept ? skipped : repaired) += 1;
    }
    // Both outcomes are drawn, so the check neither always trusts nor always defers.
    EXPECT_GT(skipped, 0U);
    EXPECT_GT(repaired, 0U);
}

// Range leaves out its end, so the seeds are 1 to 8, which makes 8 x 200 = 1600 rounds.
INSTANTIATE_TEST_SUITE_P(Seeds, ScopedRepair, ::testing::Range(1U, 9U));

}  // namespace
}  // namespace orvella::domain::workspace
