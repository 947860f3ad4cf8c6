// The invariant repair restores each rule on a document that breaks it, reports the impact the
// cache needs, and changes nothing on a document that keeps them all.
#include <gtest/gtest.h>

#include <functional>

#include "app/core/domain/people/group/update.hpp"
#include "app/core/domain/people/user/update.hpp"
#include "app/core/domain/tests/fixture.hpp"
#include "app/core/domain/work/occurrence_work.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::domain::workspace {
namespace {

using documents::people::contact::ContactLifecycle;
using documents::people::group::ContactGroup;
using documents::work::task::TaskReference;
using documents::workspace::Stage;
using operations::TransactionImpact;
using testing::day;
using testing::Fixture;

// Runs the repair on a copy and gives the copy and the impact.
std::pair<WorkspaceDocument, TransactionImpact> repaired(WorkspaceDocument document,
                                                         testing::Date today) {
    // The parameter is taken by value, so the writer edits this function's own copy and the caller
    // can still compare against the broken original.
    WorkspaceWriter writer(document);
    const auto repair = writer.reconcile_workspace_invariants(today);
    return {std::move(document), repair.cache_impact()};
}

// Repairs twice and demands that the second run finds nothing. A repair that undid or repeated its
// own work would show up here as a changed document or as an impact that is not empty.
void expect_idempotent(const WorkspaceDocument& document, testing::Date today) {
    auto [once, first] = repaired(document, today);
    auto [twice, second] = repaired(once, today);
    EXPECT_EQ(twice, once);
    EXPECT_TRUE(second.is_empty());
}

// An active contact needs a next step, so this also shows that the fixture gives a new contact
// one: otherwise the repair would add a task and the documents would differ.
TEST(WorkspaceRepair, AWorkspaceThatKeepsEveryRuleIsLeftUntouched) {
    Fixture fixture;
    fixture.add_contact("Grace");
    auto [after, impact] = repaired(fixture.document(), fixture.today());
    EXPECT_EQ(after, fixture.document());
    EXPECT_TRUE(impact.is_empty());
}

TEST(WorkspaceRepair, CompletedEntryLosesOnlyItsNextAction) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    const auto meeting = fixture.add_action(testing::IndividualId::contact(grace), "Coffee",
                                            testing::once(fixture.today()));
    fixture.complete(meeting.entry_id, day("2026-03-09"));
    // The breach is made on a copy through insert_entry, because completing the entry through the
    // fixture leaves nothing to repair.
    auto broken = fixture.document();
    auto entry = broken.entries.at(meeting.entry_id);
    entry.next_action = documents::work::entry::NextActionDocument{
        documents::work::entry::NextActionDocument::Defer{day("2026-04-01")}};
    broken.insert_entry(meeting.entry_id, entry);

    auto [after, impact] = repaired(broken, fixture.today());
    // The entry still holds the broken record, so clearing this one field turns it into the
    // expected result. Comparing whole records then proves that no other field was lost.
    entry.next_action.reset();
    EXPECT_EQ(after.entries.at(meeting.entry_id), entry);
    // Even this change to a single entry is reported as Everything, not as the scope of the
    // contact it concerns.
    EXPECT_TRUE(impact.is_everything());
    expect_idempotent(broken, fixture.today());
}

TEST(WorkspaceRepair, StageAndDefaultGroupNames) {
    // One row of the table: the state to set up, then what the repair should leave and report.
    // Align is the one group whose starting name varies; the other three start empty in every row.
    struct Case {
        const char* name;
        Stage stage;
        bool with_contact;
        std::string align_name;
        Stage expected_stage;
        std::array<std::string, 4> expected_names;
        TransactionImpact expected_impact;
    };
    using operations::TransactionScope;
    // Builds the impact expected when exactly these groups got a name: one Group scope for each. A
    // group that kept its name must be absent, or the comparison with the repair's impact fails.
    const auto groups = [](std::initializer_list<testing::ContactGroup> named) {
        operations::TransactionScopes scopes;
        for (const auto group : named) {
            scopes.insert(TransactionScope{TransactionScope::Group{group}});
        }
        return TransactionImpact::scoped(scopes);
    };
    // Stage and names hang together: default names are filled in only when the workspace ends up
    // active. Row one starts active but has no contact, so it drops to onboarding and its names
    // stay empty. In row three the two blanks are not an empty string, so Align keeps them and the
    // impact lists just the other three groups. Row four is already onboarding, so empty names
    // break no rule and the impact is empty.
    const std::vector<Case> cases{
        {"active without contacts goes back to onboarding",
         Stage::Active,
         false,
         "",
         Stage::Onboarding,
         {"", "", "", ""},
         TransactionImpact::for_workspace_details()},
        {"active with a contact gets default names",
         Stage::Active,
         true,
         "",
         Stage::Active,
         {"Align", "Partner", "Guide", "Network"},
         groups({testing::ContactGroup::Align, testing::ContactGroup::Partner,
                 testing::ContactGroup::Guide, testing::ContactGroup::Network})},
        {"a named group keeps its name, blanks count as a name",
         Stage::Active,
         true,
         "  ",
         Stage::Active,
         {"  ", "Partner", "Guide", "Network"},
         groups({testing::ContactGroup::Partner, testing::ContactGroup::Guide,
                 testing::ContactGroup::Network})},
        {"onboarding leaves names empty",
         Stage::Onboarding,
         true,
         "",
         Stage::Onboarding,
         {"", "", "", ""},
         TransactionImpact()},
    };
    for (const Case& c : cases) {
        Fixture fixture;
        // Without this call the document has no contacts at all, which is what the first row
        // relies on.
        if (c.with_contact) {
            fixture.add_contact("Grace");
        }
        auto document = fixture.document();
        // The fields are assigned directly, so that combinations the domain operations might not
        // produce can be set up.
        document.stage = c.stage;
        document.align_name = c.align_name;
        document.partner_name = document.guide_name = document.network_name = "";
        auto [after, impact] = repaired(document, fixture.today());
        EXPECT_EQ(after.stage, c.expected_stage) << c.name;
        // The parentheses round the array are needed: the preprocessor does not treat braces as
        // grouping, so the commas between the names would split the macro's arguments.
        EXPECT_EQ((std::array<std::string, 4>{after.align_name, after.partner_name,
                                              after.guide_name, after.network_name}),
                  c.expected_names)
            << c.name;
        EXPECT_EQ(impact, c.expected_impact) << c.name;
        expect_idempotent(document, fixture.today());
    }
}

TEST(WorkspaceRepair, ActiveContactsWithoutNextStepGetOneTaskDueToday) {
    Fixture fixture;
    const auto first = fixture.add_contact("Grace");
    const auto second = fixture.add_contact("Alan");
    auto document = fixture.document();
    // Taking away the open schedule tasks leaves both contacts active but without a next step,
    // which is the breach under test.
    std::erase_if(document.tasks, [](const auto& task) {
        return orvella::holds_alternative<TaskReference::Schedule>(task.second.kind.value);
    });
    // The repair gets this date as its today, and the new tasks must carry it as both their
    // created and their due date.
    const auto later = day("2026-03-05");
    // The reader gives the ids in ascending order. Which of the two generated ids is smaller is
    // not known beforehand, so min and max put the expected pair in that order.
    EXPECT_EQ(WorkspaceReader(document).active_contacts_missing_next_step(),
              (std::vector{std::min(first, second), std::max(first, second)}));

    auto [after, impact] = repaired(document, later);
    EXPECT_TRUE(impact.is_everything());
    for (const auto& contact : {first, second}) {
        const auto tasks =
            work::open_schedule_task_ids_for(after, testing::IndividualId::contact(contact));
        // One task each, not merely some task. The assertion stops the test on failure, because
        // front() on an empty list is undefined behavior.
        ASSERT_EQ(tasks.size(), 1U);
        EXPECT_EQ(after.tasks.at(tasks.front()).created, later);
        EXPECT_EQ(after.tasks.at(tasks.front()).due, later);
    }
    // The same query that listed both contacts before the repair must now come back empty, so the
    // repair and the reader agree on what counts as a next step.
    EXPECT_TRUE(WorkspaceReader(after).active_contacts_missing_next_step().empty());
}

// An action of the individual with one open occurrence that another entry chose as its next
// step: closing out the individual's work refuses to delete it.
std::pair<documents::id::ActionId, documents::id::OccurrenceId> add_referenced_work(
    WorkspaceDocument& document, const testing::IndividualId& target, testing::Date date) {
    // The ids are made first because the records refer to each other: the occurrence names its
    // action, and the entry's next action names the occurrence.
    const auto action = documents::id::ActionId::generate();
    const auto occurrence = documents::id::OccurrenceId::generate();
    document.insert_action(action, {.target = target,
                                    .kind = documents::work::action_kind::ActionKind::Event,
                                    .name = "Lunch",
                                    .schedule = testing::once(date),
                                    .owner = documents::work::action_kind::Owner::Mine});
    // The occurrence is open and belongs to the target, so it falls under the close-out. No task
    // is added for it here.
    document.insert_occurrence(occurrence,
                               {.action_id = action,
                                .target = target,
                                .kind = documents::work::action_kind::ActionKind::Event,
                                .name = "Lunch",
                                .owner = documents::work::action_kind::Owner::Mine,
                                .date = date,
                                .state = documents::work::occurrence::OccurrenceState::Scheduled});
    // The entry belongs to a newly generated occurrence id, not to the one above. That makes it
    // another entry's choice, and its next_action is the reference that stands in the way of
    // deleting the occurrence.
    document.insert_entry(
        documents::id::EntryId::generate(),
        {.occurrence_id = documents::id::OccurrenceId::generate(),
         .observations = std::nullopt,
         .sentiment = std::nullopt,
         .comments = std::nullopt,
         .next_action = documents::work::entry::NextActionDocument{
             documents::work::entry::NextActionDocument::ExistingUpcoming{occurrence}}});
    return {action, occurrence};
}

// Three stages on one inactive contact: nothing to close out, work that can be closed out, and
// work whose close-out is refused. Each starts from the same clean document, so none sees what
// another added.
TEST(WorkspaceRepair, InactiveContactWorkIsClosedOutOrPreservedWithAWarning) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    fixture.deactivate(grace);
    const auto clean = fixture.document();
    {
        auto [after, impact] = repaired(clean, fixture.today());
        EXPECT_EQ(after, clean) << "nothing to close out";
        EXPECT_TRUE(impact.is_empty());
    }

    // A merge brought back open work for the inactive contact: it is closed out.
    auto reopened = clean;
    const auto task = documents::id::TaskId::generate();
    reopened.insert_task(task,
                         {.kind = {TaskReference::Schedule{testing::IndividualId::contact(grace)}},
                          .created = fixture.today(),
                          .due = fixture.today(),
                          .completed_at = std::nullopt});
    {
        auto [after, impact] = repaired(reopened, fixture.today());
        // The task is deleted, not marked completed.
        EXPECT_FALSE(after.tasks.contains(task));
        EXPECT_TRUE(impact.is_everything());
    }

    // A close-out that refuses leaves the contact's work in place, every time, with a warning.
    auto refused = clean;
    // The action and its occurrence belong to Grace, but an entry elsewhere in the document has
    // chosen that occurrence as its next step.
    const auto [action, occurrence] =
        add_referenced_work(refused, testing::IndividualId::contact(grace), fixture.today());
    // The capture has to exist before the repairs run, or their warnings would be missed.
    log::testing::RecordCapture capture("domain=warn");
    // Each round repairs a new copy of the same document. The refused work is still there after
    // the first, so the second meets it again and has to warn again.
    for (int round = 0; round < 2; ++round) {
        auto [after, impact] = repaired(refused, fixture.today());
        EXPECT_TRUE(after.actions.contains(action));
        EXPECT_TRUE(after.occurrences.contains(occurrence));
    }
    const auto records = capture.records();
    // Only records with exactly this message are counted, so other warnings do not disturb the
    // result. Two repairs with one refused contact each give 2.
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                            [](const auto& record) {
                                return record.message ==
                                       "preserving refused inactive contact cleanup";
                            }),
              2);
}

// Close-outs run in contact id order on one working copy: a refused one in between must neither
// undo the close-outs before it nor stop those after it.
TEST(WorkspaceRepair, ARefusedCloseOutKeepsTheOthersOfTheSameRepair) {
    Fixture fixture;
    // Builds ids whose order is known, which generated ids would not give: '1' becomes
    // 11111111-0000-4000-8000-000000000000, and '2' and '3' sort after it. The test needs this to
    // put the refusing contact between the other two.
    const auto contact_id = [](char digit) {
        return documents::id::ContactId::from_str(std::string(8, digit) + "-0000-4000-8000-" +
                                                  std::string(12, '0'))
            .value();
    };
    const std::array<documents::id::ContactId, 3> contacts{contact_id('1'), contact_id('2'),
                                                           contact_id('3')};
    auto document = fixture.document();
    const auto individual = [&](std::size_t index) {
        return testing::IndividualId::contact(contacts[index]);
    };
    for (std::size_t index = 0; index < contacts.size(); ++index) {
        // The contacts are inserted directly as inactive, so they have no work beyond what the
        // test adds next.
        document.insert_contact(contacts[index], {.first_name = "Contact",
                                                  .last_name = std::to_string(index),
                                                  .group = ContactGroup::Align,
                                                  .lifecycle = ContactLifecycle::Inactive,
                                                  .context = "",
                                                  .avatar = std::nullopt});
    }
    // The first and the last each have an open task to close out.
    std::array<documents::id::TaskId, 2> open_tasks{documents::id::TaskId::generate(),
                                                    documents::id::TaskId::generate()};
    // index * 2 maps the two tasks to contacts 0 and 2 and leaves out contact 1, which gets the
    // work that cannot be closed out.
    for (std::size_t index = 0; index < open_tasks.size(); ++index) {
        document.insert_task(open_tasks[index],
                             {.kind = {TaskReference::Schedule{individual(index * 2)}},
                              .created = fixture.today(),
                              .due = fixture.today(),
                              .completed_at = std::nullopt});
    }
    // The middle one's action is the next step another entry chose: its close-out refuses.
    const auto [action, occurrence] = add_referenced_work(document, individual(1), fixture.today());
    auto [after, impact] = repaired(document, fixture.today());
    // This task belongs to the contact before the refusal. If the refusal threw away the whole
    // working copy, the task would be back.
    EXPECT_FALSE(after.tasks.contains(open_tasks[0]));
    // This one belongs to the contact after the refusal. If the refusal ended the loop, the task
    // would still be there.
    EXPECT_FALSE(after.tasks.contains(open_tasks[1]));
    // The refused close-out must leave nothing half done: both the action and its occurrence
    // survive.
    EXPECT_TRUE(after.actions.contains(action));
    EXPECT_TRUE(after.occurrences.contains(occurrence));
    EXPECT_TRUE(impact.is_everything());
}

TEST(WorkspaceRepair, DuplicateOpenOccurrencesOfARecurringActionKeepOne) {
    // Both arrays are indexed by the occurrences' place in ascending id order, not by the order in
    // which they were created.
    struct Case {
        const char* name;
        std::array<bool, 3> with_content;
        std::array<bool, 3> expected_kept;
    };
    // Content decides first and the id only breaks ties. With no content, index 0 stays as the
    // smallest id. With content at index 1 alone, that one stays although index 0 is smaller. With
    // content at 0 and 2, choosing one would lose the other's notes, so all three stay, even the
    // empty one at index 1.
    const std::vector<Case> cases{
        {"none with content keeps the smallest id", {false, false, false}, {true, false, false}},
        {"the one with content stays", {false, true, false}, {false, true, false}},
        {"two with content leave all three", {true, false, true}, {true, true, true}},
    };
    for (const Case& c : cases) {
        Fixture fixture;
        const auto weekly =
            fixture.add_action(testing::IndividualId::user(), "Review",
                               testing::repeating("every 1 weeks on Monday", fixture.today()));
        auto document = fixture.document();
        const auto original = document.occurrences.at(weekly.occurrence_id);
        std::vector<documents::id::OccurrenceId> ids{weekly.occurrence_id};
        // The list starts with the action's own occurrence, so two passes bring it to three. Each
        // pass plans a further occurrence with its own id for the same action.
        while (ids.size() < 3) {
            // Passing original.date puts all three on one day. Duplicates on different days would
            // not count as such.
            const auto plan = work::materialized_occurrence_plan(
                weekly.action_id,
                {primitives::string::NonEmptyString::from_str("Review").value(),
                 testing::IndividualId::user(), original.kind, original.owner},
                original.date, fixture.today());
            ids.push_back(plan.ids.occurrence_id);
            work::apply_materialized_occurrence_plan(document, plan);
        }
        // The generated ids come in no useful order, so they are sorted before content is handed
        // out. Only then is index 0 the smallest id, as the table assumes.
        std::sort(ids.begin(), ids.end());
        for (std::size_t index = 0; index < ids.size(); ++index) {
            if (c.with_content[index]) {
                // The optional is dereferenced without a check, so every occurrence here must have
                // an entry, the planned ones included.
                auto entry_id = *work::entry_id_for_occurrence(document, ids[index]);
                auto entry = document.entries.at(entry_id);
                // Observations are enough to make an occurrence count as having content.
                entry.observations = "notes";
                document.insert_entry(entry_id, entry);
            }
        }
        auto [after, impact] = repaired(document, fixture.today());
        for (std::size_t index = 0; index < ids.size(); ++index) {
            EXPECT_EQ(after.occurrences.contains(ids[index]), c.expected_kept[index])
                << c.name << " #" << index;
            // The journal task must share its occurrence's fate: a kept occurrence still has its
            // open task, and a removed one leaves no task behind.
            EXPECT_EQ(work::open_journal_task_id_for_occurrence(after, ids[index]).has_value(),
                      c.expected_kept[index])
                << c.name;
        }
        expect_idempotent(document, fixture.today());
    }
}

// The setup matches the test above, with twins on the same day and neither holding content, except
// that the action has a one-time schedule. So the schedule alone must account for the different
// outcome.
TEST(WorkspaceRepair, DuplicatesAreOnlyOpenOccurrencesOfOneRecurringActionOnOneDay) {
    Fixture fixture;
    const auto once =
        fixture.add_action(testing::IndividualId::user(), "Call", testing::once(fixture.today()));
    auto document = fixture.document();
    const auto original = document.occurrences.at(once.occurrence_id);
    work::apply_materialized_occurrence_plan(
        document, work::materialized_occurrence_plan(
                      once.action_id,
                      {primitives::string::NonEmptyString::from_str("Call").value(),
                       testing::IndividualId::user(), original.kind, original.owner},
                      original.date, fixture.today()));
    auto [after, impact] = repaired(document, fixture.today());
    // Comparing the whole document also covers the twins' entries and tasks, not just the
    // occurrences.
    EXPECT_EQ(after, document) << "a one-time action's twins are never touched";
}

TEST(WorkspaceWriter, ARefusedOperationRunsNoRepairAndARepairRaisesTheImpact) {
    Fixture fixture;
    fixture.add_contact("Grace");
    auto broken = fixture.document();
    // With every task gone Grace has no next step, which gives a repair something to do. The three
    // blocks below use this document or the sound one to tell the operation's own effect from the
    // repair's.
    std::erase_if(broken.tasks, [](const auto&) { return true; });
    broken.align_name = "";

    // Fulfilled: the repair adds Grace's task, so the scoped user impact becomes Everything.
    {
        auto document = broken;
        WorkspaceWriter writer(document);
        // Only the first name is given a new value; the empty arguments leave the other fields as
        // they are. On its own this operation touches nothing but the user.
        auto applied = writer.apply_typed(
            people::user::update::UpdateUserOperation::profile(
                documents::OperationValue<std::string>::changed("Augusta"), {}, {}),
            fixture.today());
        ASSERT_TRUE(applied);
        // The reported impact covers the operation and the repair together. A caller that
        // refreshed only the user would miss the task added for Grace.
        EXPECT_TRUE(applied->impact.is_everything());
        EXPECT_TRUE(applied->repair.cache_impact().is_everything());
        EXPECT_EQ(document.user_first_name, "Augusta");
    }
    // On a sound workspace the same operation's impact is the user's alone.
    {
        auto document = fixture.document();
        WorkspaceWriter writer(document);
        auto applied = writer.apply_typed(
            people::user::update::UpdateUserOperation::profile(
                documents::OperationValue<std::string>::changed("Augusta"), {}, {}),
            fixture.today());
        ASSERT_TRUE(applied);
        // With nothing to repair, the empty repair impact must not widen the scope of the
        // operation.
        EXPECT_EQ(applied->impact,
                  TransactionImpact::for_individual(testing::IndividualId::user()));
        EXPECT_TRUE(applied->repair.cache_impact().is_empty());
    }
    // Refused: the document keeps even what the repair would have fixed.
    {
        auto document = broken;
        WorkspaceWriter writer(document);
        // The contact id is freshly generated and matches no contact in the document, so the
        // removal is refused.
        auto refused = writer.apply_typed(
            people::contact::remove::RemoveContactOperation{documents::id::ContactId::generate()},
            fixture.today());
        ASSERT_FALSE(refused);
        // The missing task and the empty name are still there, so the refusal came back before any
        // repair had touched the document.
        EXPECT_EQ(document, broken);
    }
}

// On a document known to be repaired, an edit that leaves the work alone checks only the stage
// and group names; the whole repair must have nothing more to do there, so both give the same
// document and impacts. Other operations get the whole repair either way.
TEST(WorkspaceWriter, EditsThatLeaveTheWorkAloneNeedOnlyTheDetailsOnARepairedDocument) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    fixture.add_action(testing::IndividualId::contact(grace), "Lunch",
                       testing::once(fixture.today()));
    const auto today = fixture.today();
    using Patch = documents::OperationValue<std::string>;
    using people::contact::update::UpdateContactOperation;
    using Applied = Result<operations::AppliedOperation<operations::Nothing>, error::Error>;
    // The operations are of different types, so each is wrapped in a function with one common
    // signature. The lambdas capture the contact id and the date by reference and must not outlive
    // this test body.
    struct Case {
        const char* name;
        std::function<Applied(WorkspaceWriter&)> apply;
    };
    const std::vector<Case> cases{
        {"user names",
         [&](WorkspaceWriter& writer) {
             return people::user::update::UpdateUserOperation::profile(Patch::changed("Augusta"),
                                                                       {}, {})
                 .apply(writer, today);
         }},
        {"contact rename",
         [&](WorkspaceWriter& writer) {
             return UpdateContactOperation::patch(grace, Patch::changed("Ada"), {}, {}, {})
                 .apply(writer, today);
         }},
        {"contact moved",
         [&](WorkspaceWriter& writer) {
             return UpdateContactOperation::move_group(grace, ContactGroup::Guide)
                 .apply(writer, today);
         }},
        {"group context",
         [&](WorkspaceWriter& writer) {
             return people::group::UpdateGroupOperation::new_context(ContactGroup::Partner, "peers")
                 .apply(writer, today);
         }},
        {"contact removal",
         [&](WorkspaceWriter& writer) {
             // Grace is the only contact and has work of her own, so her removal touches both the
             // work and the rule that an active workspace has contacts.
             return people::contact::remove::RemoveContactOperation{grace}.apply(writer, today);
         }},
    };
    for (const Case& c : cases) {
        // Each row gets two new copies of the same document, one for each writer, so rows do not
        // affect each other.
        auto trusted = fixture.document();
        auto whole = fixture.document();
        // for_repaired takes the caller's word that the document already keeps every rule. The
        // fixture's document meets that; on a broken one the shorter check could leave a breach in
        // the work unnoticed.
        auto trusting_writer = WorkspaceWriter::for_repaired(trusted);
        WorkspaceWriter writer(whole);
        const auto details = c.apply(trusting_writer);
        const auto repaired_whole = c.apply(writer);
        // Both results are checked before they are dereferenced. A refusal by both writers would
        // otherwise leave two equal documents and prove nothing.
        ASSERT_TRUE(details && repaired_whole) << c.name;
        EXPECT_EQ(trusted, whole) << c.name;
        EXPECT_EQ(details->impact, repaired_whole->impact) << c.name;
        // The repair results are compared as well as the impacts, because two different repairs
        // could still add up to the same overall impact.
        EXPECT_EQ(details->repair, repaired_whole->repair) << c.name;
    }
}

TEST(WorkspaceWriter, ANewWorkspaceIsOnboardingWithEmptyGroupNames) {
    // The second argument holds the group contexts, starting with Align and ending with Network.
    // They are contexts and not names: the names stay empty for as long as the workspace is
    // onboarding.
    const auto document = new_workspace_document({"Ada", "Lovelace"}, {"a", "p", "g", "n"});
    EXPECT_EQ(document.stage, Stage::Onboarding);
    EXPECT_EQ(document.align_context, "a");
    EXPECT_EQ(document.network_context, "n");
    EXPECT_TRUE(document.align_name.empty());
    EXPECT_TRUE(document.contacts.empty());
}

}  // namespace
}  // namespace orvella::domain::workspace
