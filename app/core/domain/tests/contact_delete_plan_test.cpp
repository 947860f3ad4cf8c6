// The plan of a contact's deletion read through the work links equals the one a walk over every
// record finds, for contacts in every situation a workspace holds and for records that point
// across contacts in ways the operations never make.
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

#include "app/core/domain/people/contact/plans.hpp"
#include "app/core/domain/tests/fixture.hpp"
#include "app/core/domain/work/occurrence_work.hpp"

namespace orvella::domain::people::contact {
namespace {

using documents::id::ActionId;
using documents::work::entry::NextActionDocument;
using documents::work::task::TaskReference;
using testing::day;
using testing::EntryId;
using testing::Fixture;
using testing::IndividualId;
using testing::OccurrenceId;
using testing::TaskId;
using testing::WorkspaceDocument;

// Checks the deletion plan of a contact against a slow reference that walks the action,
// occurrence, task and entry tables of the document. For each contact, the reference result and
// the results of both forms of the tested function are turned into text and compared, so plans and
// refusals go through the same check. The test runs this on a document made by operations and on
// two altered copies of it, one with a draft naming another contact and one with records that
// cross contacts.
bool targets(const IndividualId& target, const ContactId& contact_id) {
    return target == IndividualId::contact(contact_id);
}

// Takes its argument by value, so the caller's list keeps its order. Sorting makes plans
// comparable whatever order the tables were walked in.
template <class Id>
std::vector<Id> sorted(std::vector<Id> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Every action, occurrence, task and entry walked for the contact's, then every entry for one
// that names them.
Result<ContactDeletePlan, error::Error> scanned_plan(const WorkspaceDocument& document,
                                                     const ContactId& contact_id) {
    // Comes first because a contact the document does not hold would otherwise match nothing and
    // yield an empty plan instead of a refusal.
    if (!document.contacts.contains(contact_id)) {
        return error::refuse(error::Error::ContactNotFound{contact_id});
    }
    ContactDeletePlan plan;
    for (const auto& [action_id, action] : document.actions) {
        if (targets(action.target, contact_id)) {
            plan.actions.push_back(action_id);
        }
    }
    const std::unordered_set<ActionId> actions(plan.actions.begin(), plan.actions.end());
    for (const auto& [occurrence_id, occurrence] : document.occurrences) {
        // Either tie is enough. The stray occurrence below targets Grace but belongs to Alan's
        // lunch action, so it lands in the plans of both contacts.
        if (targets(occurrence.target, contact_id) || actions.contains(occurrence.action_id)) {
            plan.occurrences.push_back(occurrence_id);
        }
    }
    const std::unordered_set<OccurrenceId> occurrences(plan.occurrences.begin(),
                                                       plan.occurrences.end());
    const auto completed = work::completed_occurrence_ids(document);
    // One completed occurrence refuses the deletion, as with Linus's coffee. This runs before
    // entries are looked at, so a contact with both completed work and outside references gets the
    // history error.
    if (std::any_of(plan.occurrences.begin(), plan.occurrences.end(),
                    [&](const OccurrenceId& id) { return completed.contains(id); })) {
        return error::refuse(error::Error::ContactHasCompletedHistory{contact_id});
    }
    for (const auto& [task_id, task] : document.tasks) {
        // A schedule task names its individual directly; a journal task names an occurrence and
        // belongs to the contact through it. A journal task whose occurrence does not exist
        // therefore matches nobody.
        const auto* schedule = orvella::get_if<TaskReference::Schedule>(&task.kind.value);
        if (schedule != nullptr
                ? targets(schedule->individual, contact_id)
                : occurrences.contains(
                      orvella::get<TaskReference::Journal>(task.kind.value).occurrence_id)) {
            plan.tasks.push_back(task_id);
        }
    }
    for (const auto& [entry_id, entry] : document.entries) {
        if (occurrences.contains(entry.occurrence_id)) {
            plan.entries.push_back(entry_id);
            // The contact's own entries would be deleted with it, so the next steps they name are
            // not examined and cannot block the deletion.
            continue;
        }
        if (!entry.next_action) {
            continue;
        }
        const auto& next = entry.next_action->value;
        const auto* draft = orvella::get_if<NextActionDocument::NewActionDraft>(&next);
        const auto* created = orvella::get_if<NextActionDocument::NewAction>(&next);
        const auto* upcoming = orvella::get_if<NextActionDocument::ExistingUpcoming>(&next);
        // An entry of someone else blocks the deletion in three ways: by a draft aimed at the
        // contact, by an action in the plan, or by an occurrence in the plan. The entry holds one
        // alternative at a time, so at most one of the three pointers is set.
        if ((draft != nullptr && targets(draft->draft.target, contact_id)) ||
            (created != nullptr && actions.contains(created->action_id)) ||
            (upcoming != nullptr && occurrences.contains(upcoming->occurrence_id))) {
            return error::refuse(error::Error::ContactNextActionReferenced{contact_id});
        }
    }
    return ContactDeletePlan{sorted(plan.actions), sorted(plan.occurrences), sorted(plan.tasks),
                             sorted(plan.entries)};
}

// Gives a refusal as its message and a plan as its ids under four headings. A heading is written
// even for an empty list, so an id placed in the wrong list changes the text.
std::string described(const Result<ContactDeletePlan, error::Error>& plan) {
    if (!plan) {
        return error::to_string(plan.error());
    }
    std::string text;
    const auto list = [&text](const char* name, const auto& ids) {
        text += name;
        for (const auto& id : ids) {
            text += " " + documents::id::to_string(id);
        }
        text += "\n";
    };
    list("actions", plan->actions);
    list("occurrences", plan->occurrences);
    list("tasks", plan->tasks);
    list("entries", plan->entries);
    return text;
}

// Every contact of the document: the plan over the links gathered from it, and over the
// document alone, are the scan's.
void expect_plans_as_scanned(const WorkspaceDocument& document, const std::string& shape) {
    // Gathered once per document shape, since the links describe the document they were read from;
    // an altered copy needs its own.
    const auto links = work::WorkLinks::of(document);
    for (const auto& [contact_id, contact] : document.contacts) {
        const auto expected = described(scanned_plan(document, contact_id));
        EXPECT_EQ(described(contact_delete_plan(document, links, contact_id)), expected)
            << shape << ": " << contact.first_name;
        // The form without links must give the same answer, so both ways of calling are held to
        // one expected text.
        EXPECT_EQ(described(contact_delete_plan(document, contact_id)), expected)
            << shape << ": " << contact.first_name;
    }
}

// The draft has a target but no action id, so the target is the one thing that ties it to the
// contact.
NextActionDocument draft_for(const ContactId& contact_id) {
    return {
        NextActionDocument::NewActionDraft{{.target = IndividualId::contact(contact_id),
                                            .kind = documents::work::action_kind::ActionKind::Event,
                                            .name = "Ping",
                                            .schedule = testing::once(day("2026-03-20")),
                                            .owner = documents::work::action_kind::Owner::Mine}}};
}

TEST(ContactDeletePlan, ReadingTheLinksFindsWhatAWalkOverEveryRecordFinds) {
    Fixture fixture;
    // Grace: only her first next step. Alan: a one-time and a repeating action, nothing done.
    // Linus: a completed coffee. Barbara: a walk. Edsger: inactive.
    const auto grace = fixture.add_contact("Grace");
    const auto alan = fixture.add_contact("Alan");
    fixture.add_action(IndividualId::contact(alan), "Lunch", testing::once(day("2026-03-04")));
    fixture.add_action(IndividualId::contact(alan), "Call",
                       testing::repeating("weekly", fixture.today()));
    const auto linus = fixture.add_contact("Linus");
    const auto barbara = fixture.add_contact("Barbara");
    const auto coffee =
        fixture.add_action(IndividualId::contact(linus), "Coffee", testing::once(fixture.today()));
    // Gives Linus completed history, so his deletion is refused in each of the three shapes.
    fixture.complete(coffee.entry_id, day("2026-03-20"));
    const auto walk = fixture.add_action(IndividualId::contact(barbara), "Walk",
                                         testing::once(day("2026-03-06")));
    const auto edsger = fixture.add_contact("Edsger");
    fixture.add_action(IndividualId::contact(edsger), "Tea", testing::once(day("2026-03-05")));
    fixture.deactivate(edsger);
    ASSERT_NO_FATAL_FAILURE(
        expect_plans_as_scanned(fixture.document(), "as the operations leave it"));

    // Alan's open lunch entry drafts an action for Grace.
    auto drafting = fixture.document();
    // Found by name because the result of adding lunch was not kept. The iterator points into this
    // copy and is read again for the third shape, so the copy must outlive that use and its
    // occurrences must stay unchanged.
    const auto lunch =
        std::find_if(drafting.occurrences.begin(), drafting.occurrences.end(),
                     [](const auto& occurrence) { return occurrence.second.name == "Lunch"; });
    ASSERT_NE(lunch, drafting.occurrences.end());
    const auto lunch_entry =
        std::find_if(drafting.entries.begin(), drafting.entries.end(),
                     [&](const auto& entry) { return entry.second.occurrence_id == lunch->first; });
    ASSERT_NE(lunch_entry, drafting.entries.end());
    // Now Grace is refused, because an entry that is not hers drafts for her. Alan is not held
    // back by the same entry, since it would go with him.
    ASSERT_TRUE(drafting.update_entry(lunch_entry->first, {.next_action = draft_for(grace)}));
    ASSERT_NO_FATAL_FAILURE(expect_plans_as_scanned(drafting, "an open entry drafts for Grace"));

    // Records no operation makes: an occurrence of Alan's lunch that targets Grace, with a journal
    // task and an entry drafting for her; entries of Linus's completed coffee naming Alan's lunch
    // and Barbara's walk as next steps; a journal task of no occurrence.
    auto crossed = fixture.document();
    const auto stray = OccurrenceId::generate();
    auto moved = lunch->second;
    // Only the target is changed; the action id is still lunch's. This makes the occurrence belong
    // to Grace by target and to Alan by action.
    moved.target = IndividualId::contact(grace);
    crossed.insert_occurrence(stray, moved);
    crossed.insert_task(TaskId::generate(), {.kind = {TaskReference::Journal{stray}},
                                             .created = fixture.today(),
                                             .due = fixture.today(),
                                             .completed_at = std::nullopt});
    // The draft aims at Grace, but the entry sits on her stray occurrence and would be deleted
    // with her, so it must not refuse her plan.
    crossed.insert_entry(EntryId::generate(), {stray, std::nullopt, std::nullopt, std::nullopt,
                                               std::optional(draft_for(grace))});
    // One entry names an occurrence and the other an action, so Alan is refused through lunch and
    // Barbara through her walk. Both entries hang on Linus's coffee, outside either contact's
    // plan.
    for (const auto& next : {NextActionDocument{NextActionDocument::ExistingUpcoming{lunch->first}},
                             NextActionDocument{NextActionDocument::NewAction{walk.action_id}}}) {
        crossed.insert_entry(EntryId::generate(), {coffee.occurrence_id, std::nullopt, std::nullopt,
                                                   std::nullopt, std::optional(next)});
    }
    // The occurrence id is new and names no record, so this task must appear in nobody's plan.
    crossed.insert_task(TaskId::generate(),
                        {.kind = {TaskReference::Journal{OccurrenceId::generate()}},
                         .created = fixture.today(),
                         .due = fixture.today(),
                         .completed_at = std::nullopt});
    ASSERT_NO_FATAL_FAILURE(expect_plans_as_scanned(crossed, "records point across contacts"));
    // Fixes the exact refusal, because comparing with the scan alone would also pass if both sides
    // gave the same wrong reason.
    EXPECT_EQ(described(contact_delete_plan(crossed, alan)),
              "contact " + testing::id_text(alan) +
                  " cannot be deleted because other journal entries still reference this "
                  "contact's planned next action")
        << "Linus's entry names Alan's lunch";
    // Grace has no action of her own here, so finding the stray id in her plan proves that an
    // occurrence is picked up by its target, not just through its action.
    EXPECT_NE(described(contact_delete_plan(crossed, grace)).find(testing::id_text(stray)),
              std::string::npos)
        << "the occurrence targeting Grace goes with her";
}

}  // namespace
}  // namespace orvella::domain::people::contact
