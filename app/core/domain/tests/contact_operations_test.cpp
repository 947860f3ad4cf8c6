// Adding, changing, removing, deactivating and activating contacts, through the edit
// transaction of the cached document.
#include <gtest/gtest.h>

#include "app/core/domain/operations/operation.hpp"
#include "app/core/domain/tests/fixture.hpp"
#include "app/core/domain/work/action/plans.hpp"
#include "app/core/domain/work/occurrence_work.hpp"
#include "app/core/domain/workspace/reader.hpp"

namespace orvella::domain::people::contact {
namespace {

using documents::people::contact::ContactLifecycle;
using operations::TransactionImpact;
using testing::ContactGroup;
using testing::day;
using testing::Fixture;
using testing::IndividualId;
using testing::outcome_message;

upsert::UpsertContactOperation upsert_of(const testing::Date& today, ContactNextStep next,
                                         std::optional<ContactId> contact_id = std::nullopt,
                                         bool replace_next_action = false) {
    return {.first_name = "Grace",
            .last_name = "Hopper",
            .context = "compilers",
            .next_action = std::move(next),
            .avatar = std::nullopt,
            .group = ContactGroup::Guide,
            .today = today,
            .contact_id = contact_id,
            .replace_next_action = replace_next_action};
}

std::string id_text(const ContactId& id) {
    return documents::id::to_string(id);
}

TEST(UpsertContact, ANewContactIsActiveWithItsFirstNextStep) {
    Fixture fixture;
    const auto planned = day("2026-03-10");
    auto added = fixture.apply(upsert_of(fixture.today(), {ContactNextStep::PlanOn{planned}}));
    ASSERT_TRUE(added) << outcome_message(added);
    const auto& contact = fixture.document().contacts.at(added->contact_id);
    EXPECT_EQ(contact.lifecycle, ContactLifecycle::Active);
    EXPECT_EQ(contact.group, ContactGroup::Guide);
    const auto task_id = std::get<documents::id::TaskId>(*added->created);
    const auto& task = fixture.document().tasks.at(task_id);
    EXPECT_EQ(task.due, planned);
    EXPECT_EQ(task.created, fixture.today());
    EXPECT_FALSE(task.completed_at);

    auto scheduled = fixture.apply(
        upsert_of(fixture.today(), {ContactNextStep::Schedule{"Intro call", planned}}));
    ASSERT_TRUE(scheduled);
    const auto references = std::get<work::ActionReferences>(*scheduled->created);
    const auto& action = fixture.document().actions.at(references.action_id);
    EXPECT_EQ(action.kind, documents::work::action_kind::ActionKind::Event);
    EXPECT_EQ(action.target, IndividualId::contact(scheduled->contact_id));
}

TEST(UpsertContact, ARefusedNextStepAddsNoContact) {
    Fixture fixture;
    auto first = fixture.apply(
        upsert_of(fixture.today(), {ContactNextStep::Schedule{"  ", fixture.today()}}));
    EXPECT_EQ(outcome_message(first), "expected action name to have a value but it has no value");
    EXPECT_TRUE(fixture.document().contacts.empty());
}

TEST(UpsertContact, RewritingAnExistingContact) {
    struct Case {
        const char* name;
        bool deactivate_first;
        bool replace_next_action;
        bool complete_history;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"inactive with replacement is refused", true, true, false, "contact {} is inactive"},
        {"inactive without replacement rewrites names", true, false, false, "accepted"},
        {"history blocks a replacement", false, true, true,
         "contact {} has completed downstream history and cannot be deleted"},
        {"active with replacement replaces its work", false, true, false, "accepted"},
    };
    for (const Case& c : cases) {
        Fixture fixture;
        const auto grace = fixture.add_contact("Old", "Name");
        if (c.complete_history) {
            const auto coffee = fixture.add_action(IndividualId::contact(grace), "Coffee",
                                                   testing::once(fixture.today()));
            fixture.complete(coffee.entry_id, day("2026-03-20"));
        }
        if (c.deactivate_first) {
            fixture.deactivate(grace);
        }
        const auto before = fixture.document();
        auto result =
            fixture.apply(upsert_of(fixture.today(), {ContactNextStep::PlanOn{day("2026-04-01")}},
                                    grace, c.replace_next_action));
        std::string expected = c.expected;
        if (const auto at = expected.find("{}"); at != std::string::npos) {
            expected.replace(at, 2, id_text(grace));
        }
        EXPECT_EQ(outcome_message(result), expected) << c.name;
        if (!result) {
            EXPECT_EQ(fixture.document(), before) << c.name;
            continue;
        }
        const auto& contact = fixture.document().contacts.at(grace);
        EXPECT_EQ(contact.first_name, "Grace") << c.name;
        EXPECT_EQ(contact.group, ContactGroup::Guide) << c.name;
        EXPECT_EQ(contact.lifecycle, before.contacts.at(grace).lifecycle) << c.name;
        if (c.replace_next_action) {
            EXPECT_EQ(
                work::open_schedule_task_ids_for(fixture.document(), IndividualId::contact(grace)),
                std::vector{std::get<documents::id::TaskId>(*result->created)})
                << c.name;
        }
    }
}

TEST(UpdateContact, PatchesFieldsAndReportsTheGroupsItTouches) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace", "Hopper", ContactGroup::Partner);
    fixture.deactivate(grace);
    auto moved = fixture.cached().try_edit_transaction(
        update::UpdateContactOperation::patch(
            grace, TextPatch::changed("Amazing"), {},
            documents::OperationValue<ContactGroup>::changed(ContactGroup::Network), {}),
        fixture.today());
    ASSERT_TRUE(moved) << outcome_message(moved);
    const auto& contact = fixture.document().contacts.at(grace);
    EXPECT_EQ(contact.first_name, "Amazing");
    EXPECT_EQ(contact.last_name, "Hopper");
    EXPECT_EQ(contact.group, ContactGroup::Network);
    EXPECT_EQ(contact.lifecycle, ContactLifecycle::Inactive);

    const auto same_group =
        update::UpdateContactOperation::move_group(grace, ContactGroup::Network);
    EXPECT_EQ(same_group.transaction_impact(fixture.document()),
              TransactionImpact::for_individual(IndividualId::contact(grace))
                  .merged(TransactionImpact::for_group(ContactGroup::Network)));

    const auto missing = ContactId::generate();
    EXPECT_EQ(outcome_message(fixture.apply(
                  update::UpdateContactOperation::move_group(missing, ContactGroup::Align))),
              "contact " + id_text(missing) + " does not exist");
    const operations::Operation set_avatar{
        avatar::SetContactAvatarOperation{std::nullopt, missing}};
    EXPECT_EQ(set_avatar.transaction_impact(fixture.document()),
              TransactionImpact::for_individual(IndividualId::contact(missing)));
    EXPECT_EQ(outcome_message(fixture.apply(
                  operations::Operation{avatar::SetContactAvatarOperation{std::nullopt, missing}})),
              "contact " + id_text(missing) + " does not exist");
}

TEST(RemoveContact, RemovesTheContactWithAllItsWorkUnlessHistoryOrReferencesRemain) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(day("2026-03-04")));
    ASSERT_TRUE(fixture.apply(remove::RemoveContactOperation{grace}));
    EXPECT_FALSE(fixture.document().contacts.contains(grace));
    EXPECT_TRUE(fixture.document().actions.empty());
    EXPECT_TRUE(fixture.document().occurrences.empty());
    EXPECT_TRUE(fixture.document().entries.empty());

    // Alan's open entry drafts a next action for Linus: Linus cannot be removed.
    const auto alan = fixture.add_contact("Alan");
    const auto linus = fixture.add_contact("Linus");
    const auto alan_call =
        fixture.add_action(IndividualId::contact(alan), "Call", testing::once(fixture.today()));
    auto draft = testing::complete_draft(fixture.today());
    draft.next_action =
        documents::OperationValue<std::optional<work::entry::NextActionDraft>>::changed(
            work::entry::NextActionDraft{work::entry::NextActionDraft::NewAction{
                {.target = IndividualId::contact(linus),
                 .kind = documents::work::action_kind::ActionKind::Event,
                 .name = "Ping",
                 .schedule = testing::once(day("2026-03-20")),
                 .owner = documents::work::action_kind::Owner::Mine}}});
    ASSERT_TRUE(fixture.apply(work::entry::edit::EditEntryOperation{alan_call.entry_id, draft}));
    const auto before = fixture.document();
    EXPECT_EQ(outcome_message(fixture.apply(remove::RemoveContactOperation{linus})),
              "contact " + id_text(linus) +
                  " cannot be deleted because other journal entries still reference this "
                  "contact's planned next action");
    EXPECT_EQ(fixture.document(), before);

    fixture.complete(alan_call.entry_id, fixture.today());
    EXPECT_EQ(
        outcome_message(fixture.apply(remove::RemoveContactOperation{alan})),
        "contact " + id_text(alan) + " has completed downstream history and cannot be deleted");
}

TEST(DeactivateContact, ClosesOutOpenWorkAndKeepsHistory) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    const auto one_time =
        fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(day("2026-03-04")));
    auto deactivated = fixture.apply(deactivate::DeactivateContactOperation{grace});
    ASSERT_TRUE(deactivated);
    EXPECT_EQ(deactivated->deleted_actions, 1U);
    EXPECT_EQ(deactivated->ended_actions, 0U);
    EXPECT_FALSE(fixture.document().actions.contains(one_time.action_id));
    EXPECT_EQ(fixture.document().contacts.at(grace).lifecycle, ContactLifecycle::Inactive);
    EXPECT_EQ(outcome_message(fixture.apply(deactivate::DeactivateContactOperation{grace})),
              "contact " + id_text(grace) + " is already inactive");

    // A weekly action with two completed occurrences is ended at the second, not deleted.
    const auto alan = fixture.add_contact("Alan");
    const auto weekly = fixture.add_action(IndividualId::contact(alan), "Standup",
                                           testing::repeating("weekly", fixture.today()));
    const auto second = fixture.complete(weekly.entry_id, fixture.today());
    const auto next =
        std::get<work::entry::NextActionResolution::RecurringOccurrence>(second.resolution.value);
    fixture.complete(next.references.entry_id, fixture.today());
    const auto last_completed =
        fixture.document().occurrences.at(next.references.occurrence_id).date;
    auto ended = fixture.apply(deactivate::DeactivateContactOperation{alan});
    ASSERT_TRUE(ended) << outcome_message(ended);
    EXPECT_EQ(ended->ended_actions, 1U);
    EXPECT_EQ(ended->deleted_actions, 0U);
    EXPECT_EQ(ended->completed_entries_preserved, 2U);
    const auto& schedule = fixture.document().actions.at(weekly.action_id).schedule;
    EXPECT_EQ(
        std::get<documents::work::schedule::Schedule::Repeating>(schedule.value).recurrence.ending,
        last_completed);
    EXPECT_TRUE(
        work::action::open_occurrence_ids_for_action(fixture.document(), weekly.action_id).empty());
}

TEST(ActivateContact, PlansExactlyOneNextStepOrLeavesTheContactInactive) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    EXPECT_EQ(outcome_message(fixture.apply(activate::ActivateContactOperation{
                  {ContactNextStep::PlanOn{fixture.today()}}, grace, fixture.today()})),
              "contact " + id_text(grace) + " is already active");
    fixture.deactivate(grace);

    const auto planned = day("2026-03-12");
    auto activated = fixture.apply(activate::ActivateContactOperation{
        {ContactNextStep::PlanOn{planned}}, grace, fixture.today()});
    ASSERT_TRUE(activated);
    EXPECT_EQ(activated->tasks, 1U);
    const auto tasks =
        work::open_schedule_task_ids_for(fixture.document(), IndividualId::contact(grace));
    ASSERT_EQ(tasks.size(), 1U);
    EXPECT_EQ(fixture.document().tasks.at(tasks.front()).due, planned);
    EXPECT_EQ(fixture.document().tasks.at(tasks.front()).created, fixture.today());
}

TEST(ActivateContact, ARefusedScheduleLeavesTheContactInactive) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    fixture.deactivate(grace);
    const auto before = fixture.document();
    auto refused = fixture.apply(activate::ActivateContactOperation{
        {ContactNextStep::Schedule{"", fixture.today()}}, grace, fixture.today()});
    EXPECT_EQ(outcome_message(refused), "expected action name to have a value but it has no value");
    EXPECT_EQ(fixture.document(), before);
    EXPECT_EQ(fixture.document().contacts.at(grace).lifecycle, ContactLifecycle::Inactive);
}

TEST(ContactPreviews, ReaderPreviewsMatchTheOperations) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(day("2026-03-04")));
    const workspace::WorkspaceReader reader(fixture.document());
    EXPECT_EQ(reader.contact_delete_impact(grace).value(),
              (ContactDeleteImpact{.actions = 1, .occurrences = 1, .tasks = 1, .entries = 1}));
    const auto preview = reader.contact_deactivate_impact(grace).value();
    EXPECT_EQ(preview.deleted_actions, 1U);
    EXPECT_TRUE(fixture.document().contacts.at(grace).lifecycle == ContactLifecycle::Active);
    EXPECT_EQ(outcome_message(reader.contact_activate_impact(grace)),
              "contact " + id_text(grace) + " is already active");
    fixture.deactivate(grace);
    EXPECT_EQ(
        workspace::WorkspaceReader(fixture.document()).contact_activate_impact(grace).value().tasks,
        1U);
}

}  // namespace
}  // namespace orvella::domain::people::contact
