// Adding and changing contacts, through the edit transaction of the cached document; removing,
// deactivating and activating them in contact_lifecycle_test.cpp.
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
using testing::id_text;
using testing::IndividualId;
using testing::outcome_message;

// Builds the upsert that most tests here share and checks both the returned result and the stored
// contact. Without a contact_id the operation adds a contact; with one it rewrites that contact,
// and replace_next_action decides whether its planned work is replaced too. The fixed names and
// the Guide group differ from the "Old Name" contact used for rewriting, so a rewrite that did
// nothing would show. Refusals are compared by message and must leave the document as it was. The
// last test covers partial updates and the transaction impact an operation reports before it is
// applied.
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

TEST(UpsertContact, ANewContactIsActiveWithItsFirstNextStep) {
    Fixture fixture;
    const auto planned = day("2026-03-10");
    auto added = fixture.apply(upsert_of(fixture.today(), {ContactNextStep::PlanOn{planned}}));
    ASSERT_TRUE(added) << outcome_message(added);
    const auto& contact = fixture.document().contacts.at(added->contact_id);
    EXPECT_EQ(contact.lifecycle, ContactLifecycle::Active);
    EXPECT_EQ(contact.group, ContactGroup::Guide);
    // created is an optional around a variant. A PlanOn step yields the id of the new task, while
    // the Schedule step further down yields the references of a whole action.
    const auto task_id = orvella::get<documents::id::TaskId>(*added->created);
    const auto& task = fixture.document().tasks.at(task_id);
    EXPECT_EQ(task.due, planned);
    EXPECT_EQ(task.created, fixture.today());
    EXPECT_FALSE(task.completed_at);

    // Uses the same first and last name as the contact added above and is still accepted: without
    // a contact_id, equal names do not make the upsert a refusal.
    auto scheduled = fixture.apply(
        upsert_of(fixture.today(), {ContactNextStep::Schedule{"Intro call", planned}}));
    ASSERT_TRUE(scheduled);
    const auto references = orvella::get<work::ActionReferences>(*scheduled->created);
    const auto& action = fixture.document().actions.at(references.action_id);
    EXPECT_EQ(action.kind, documents::work::action_kind::ActionKind::Event);
    // The action has to point at the contact created in the same transaction, whose id is known
    // only from the result.
    EXPECT_EQ(action.target, IndividualId::contact(scheduled->contact_id));
}

TEST(UpsertContact, ARefusedNextStepAddsNoContact) {
    Fixture fixture;
    // A name of two spaces counts as having no value. The contact and its first step stand or fall
    // together, so the contact map stays empty.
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
        // "{}" stands for the contact's id, which is known only once the case has built its
        // fixture; "accepted" is the text outcome_message gives for a success.
        std::string expected;
    };
    // The rows cover the rules of replacement: it needs an active contact and no completed
    // history. Without replacement even an inactive contact can be rewritten.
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
            // Completing the entry gives the contact history. This must precede the copy taken
            // below, so that the copy differs from the result only by the upsert.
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
        // For "contact {} is inactive" the placeholder is found at index 8 and its two characters
        // give way to the id. "accepted" has no placeholder and stays as it is.
        if (const auto at = expected.find("{}"); at != std::string::npos) {
            expected.replace(at, 2, id_text(grace));
        }
        EXPECT_EQ(outcome_message(result), expected) << c.name;
        // A refused result holds no value, so the loop goes on to the next case before
        // result->created could be read.
        if (!result) {
            EXPECT_EQ(fixture.document(), before) << c.name;
            continue;
        }
        const auto& contact = fixture.document().contacts.at(grace);
        EXPECT_EQ(contact.first_name, "Grace") << c.name;
        EXPECT_EQ(contact.group, ContactGroup::Guide) << c.name;
        // Compared with the earlier state rather than with a constant, because the accepted rows
        // include both an inactive and an active contact. Rewriting must not activate anyone.
        EXPECT_EQ(contact.lifecycle, before.contacts.at(grace).lifecycle) << c.name;
        if (c.replace_next_action) {
            // Comparing the whole list shows that the new task is there and that it is the only
            // one open; an older task left behind would make the list longer.
            EXPECT_EQ(
                work::open_schedule_task_ids_for(fixture.document(), IndividualId::contact(grace)),
                std::vector{orvella::get<documents::id::TaskId>(*result->created)})
                << c.name;
        }
    }
}

TEST(UpdateContact, PatchesFieldsAndReportsTheGroupsItTouches) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace", "Hopper", ContactGroup::Partner);
    fixture.deactivate(grace);
    // Calls the transaction directly with a patch. The fields passed as {} keep their values,
    // which the unchanged last name shows, and an inactive contact may be patched without becoming
    // active.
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
    // Grace is already in Network after the patch, so the group she leaves and the one she joins
    // are the same. The impact then names her and that single group.
    EXPECT_EQ(same_group.transaction_impact(fixture.document()),
              TransactionImpact::for_individual(IndividualId::contact(grace))
                  .merged(TransactionImpact::for_group(ContactGroup::Network)));

    const auto missing = ContactId::generate();
    EXPECT_EQ(outcome_message(fixture.apply(
                  update::UpdateContactOperation::move_group(missing, ContactGroup::Align))),
              "contact " + id_text(missing) + " does not exist");
    const operations::Operation set_avatar{
        avatar::SetContactAvatarOperation{std::nullopt, missing}};
    // Working out the impact does not fail for a contact that is not in the document: it names the
    // individual and no group. The refusal comes only when the operation is applied.
    EXPECT_EQ(set_avatar.transaction_impact(fixture.document()),
              TransactionImpact::for_individual(IndividualId::contact(missing)));
    EXPECT_EQ(outcome_message(fixture.apply(
                  operations::Operation{avatar::SetContactAvatarOperation{std::nullopt, missing}})),
              "contact " + id_text(missing) + " does not exist");
}

}  // namespace
}  // namespace orvella::domain::people::contact
