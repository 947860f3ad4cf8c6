// What the activity keeps of the changes no save has stored: a refused commit keeps nothing, a
// save that stored a change forgets it, and a refused save gives back the latest form and keeps
// each journal text and sentiment once, until a newer one of the same is stored.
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

    const auto form = changes.take_back();
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(first_name_of(*form), "Ada");
    const auto& kept = changes.kept();
    ASSERT_EQ(kept.texts.size(), 2u);
    EXPECT_EQ(kept.texts[0].text->as_str(), "second");
    EXPECT_EQ(kept.texts[1].field, EntryTextField::Comments);
    ASSERT_EQ(kept.sentiments.size(), 1u);
    EXPECT_FALSE(changes.take_back().has_value()) << "given back twice";

    // A newer text of the same field, stored again, replaces what was kept of it.
    changes.note(text(entry, EntryTextField::Observations, "third"));
    EXPECT_EQ(changes.kept().texts.size(), 1u);
    EXPECT_EQ(changes.kept().texts[0].field, EntryTextField::Comments);
    const auto resubmitted = changes.take_kept();
    EXPECT_EQ(resubmitted.texts.size(), 1u);
    EXPECT_TRUE(changes.kept().empty());
}

}  // namespace
}  // namespace orvella::workspace_activity::active
