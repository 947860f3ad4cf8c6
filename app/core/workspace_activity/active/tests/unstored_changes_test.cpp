// What the activity keeps of the changes no save has stored: a refused commit keeps nothing, a
// save that stored a change forgets it, and a refused save gives back every form, the earliest
// first, keeps each journal text and sentiment once, until a newer one of the same is stored, and
// keeps the changes made without a form in the order they were made.
#include "app/core/workspace_activity/active/unstored_changes.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orvella::workspace_activity::active {
namespace {

using W = workflows::WorkspaceActivityWorkflow;
using screens::tasks::EntryTextField;

W added_contact(std::string first_name) {
    workflows::contact::ContactWorkflow::Add added;
    added.form.details.first_name.set_content(
        {std::move(first_name), forms::forms::text::content::ContentSource::User});
    return W{W::AddContact{workflows::contact::ContactWorkflow{std::move(added)}}};
}

std::string first_name_of(const W& workflow) {
    const auto& contact = orvella::get<W::AddContact>(workflow.value).workflow;
    return orvella::get<workflows::contact::ContactWorkflow::Add>(contact.value)
        .form.details.first_name.content()
        .value;
}

UnstoredChange text(const documents::id::EntryId& entry, EntryTextField field, std::string typed) {
    return {UnstoredChange::Text{
        {entry, field, primitives::string::NonEmptyString::from_optional(typed), {1}, 1}}};
}

TEST(UnstoredChanges, ARefusedSaveGivesBackWhatNoSaveStored) {
    const auto entry = documents::id::EntryId::generate();
    const auto other = documents::id::EntryId::generate();
    UnstoredChanges changes;

    // Stored by the save that reached generation 1.
    changes.note({UnstoredChange::Form{added_contact("Stored")}});
    changes.stamp(true, 1);
    // Refused by the document: nothing changed.
    changes.note({UnstoredChange::Form{added_contact("Refused")}});
    changes.stamp(false, 1);
    // Not stored yet.
    changes.note({UnstoredChange::Form{added_contact("Ada")}});
    changes.note(text(entry, EntryTextField::Observations, "first"));
    changes.stamp(true, 2);
    changes.note(text(entry, EntryTextField::Observations, "second"));
    changes.note(text(entry, EntryTextField::Comments, "thoughts"));
    changes.note(
        {UnstoredChange::Sentiment{{other, documents::work::reaction::Sentiment::Positive}}});
    changes.stamp(true, 3);
    changes.forget_stored(1);

    EXPECT_FALSE(changes.take_back(effects::storage::StorageFailureKind::DiskFull))
        << "no formless change was taken back";
    const auto form = changes.next_form();
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(first_name_of(form->workflow), "Ada");
    EXPECT_FALSE(changes.next_form().has_value()) << "given back twice";
    const auto& kept = changes.kept();
    ASSERT_EQ(kept.texts.size(), 2u);
    EXPECT_EQ(kept.texts[0].text->as_str(), "second");
    EXPECT_EQ(kept.texts[1].field, EntryTextField::Comments);
    ASSERT_EQ(kept.sentiments.size(), 1u);

    // A newer text of the same field, stored again, replaces what was kept of it.
    changes.note(text(entry, EntryTextField::Observations, "third"));
    EXPECT_EQ(changes.kept().texts.size(), 1u);
    EXPECT_EQ(changes.kept().texts[0].field, EntryTextField::Comments);
    const auto resubmitted = changes.take_kept();
    EXPECT_EQ(resubmitted.texts.size(), 1u);
    EXPECT_TRUE(changes.kept().empty());
}

// Two forms saved and a task deferred and an occurrence skipped before the save that refused
// them: both forms come back, the earliest first, each with the reason of the save that took it
// back, and the formless changes are kept in order, however many saves refused them.
TEST(UnstoredChanges, EveryFormAndEveryFormlessChangeARefusedSaveTookBackIsKept) {
    using effects::storage::StorageFailureKind;
    const auto task = documents::id::TaskId::generate();
    const auto occurrence = documents::id::OccurrenceId::generate();
    const auto day = temporal::date::Date::from_str_unchecked("2026-03-10");
    UnstoredChanges changes;
    changes.note({UnstoredChange::Form{added_contact("Ada")}});
    changes.note({UnstoredChange::Formless{{KeptCommand::Defer{{day, task}}}}});
    changes.stamp(true, 1);
    changes.note({UnstoredChange::Form{added_contact("Grace")}});
    changes.stamp(true, 2);
    EXPECT_TRUE(changes.take_back(StorageFailureKind::NotWritable));
    // Made again and refused once more, with another reason.
    changes.note({UnstoredChange::Formless{{KeptCommand::Skip{{occurrence}}}}});
    changes.stamp(true, 3);
    EXPECT_TRUE(changes.take_back(StorageFailureKind::DiskFull));

    const auto first = changes.next_form();
    const auto second = changes.next_form();
    ASSERT_TRUE(first && second) << "a form a refused save took back is lost";
    EXPECT_EQ(first_name_of(first->workflow), "Ada");
    EXPECT_EQ(first->reason, StorageFailureKind::NotWritable);
    EXPECT_EQ(first_name_of(second->workflow), "Grace");
    EXPECT_FALSE(changes.next_form().has_value());
    const auto kept = changes.take_kept();
    ASSERT_EQ(kept.commands.size(), 2u);
    EXPECT_TRUE(orvella::holds_alternative<KeptCommand::Defer>(kept.commands[0].value));
    EXPECT_TRUE(orvella::holds_alternative<KeptCommand::Skip>(kept.commands[1].value));
    EXPECT_TRUE(changes.kept().empty());
}

}  // namespace
}  // namespace orvella::workspace_activity::active
