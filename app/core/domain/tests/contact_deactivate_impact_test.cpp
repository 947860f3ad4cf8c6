// The impact of deactivating a contact found on the records its close-out reads equals what
// deactivating a copy of the whole document gives, for contacts in every situation a workspace
// holds, for work other entries name as their next step, and for records that point across
// contacts in ways the operations never make.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/core/domain/people/contact/deactivate_impact.hpp"
#include "app/core/domain/tests/fixture.hpp"
#include "app/core/domain/work/action/plans.hpp"

namespace orvella::domain::people::contact {
namespace {

using documents::work::entry::NextActionDocument;
using documents::work::task::TaskReference;
using testing::day;
using testing::EntryId;
using testing::Fixture;
using testing::IndividualId;
using testing::OccurrenceId;
using testing::TaskId;
using testing::WorkspaceDocument;

std::string described(const Result<ContactDeactivateImpact, error::Error>& impact) {
    if (!impact) {
        return error::to_string(impact.error());
    }
    return "deleted actions " + std::to_string(impact->deleted_actions) + ", ended actions " +
           std::to_string(impact->ended_actions) + ", occurrences " +
           std::to_string(impact->occurrences) + ", tasks " + std::to_string(impact->tasks) +
           ", entries " + std::to_string(impact->entries) + ", completed entries preserved " +
           std::to_string(impact->completed_entries_preserved);
}

// Every contact of the document and one it does not hold: the impact through the links gathered
// from it is the one a deactivated copy of the whole document gives, and the document stays as
// it was.
void expect_impacts_as_on_a_copy(const WorkspaceDocument& document, const std::string& shape) {
    const auto links = work::WorkLinks::of(document);
    std::vector<std::pair<ContactId, std::string>> contacts{{ContactId::generate(), "nobody"}};
    for (const auto& [contact_id, contact] : document.contacts) {
        contacts.emplace_back(contact_id, contact.first_name);
    }
    const WorkspaceDocument before = document;
    for (const auto& [contact_id, name] : contacts) {
        WorkspaceDocument copy = document;
        EXPECT_EQ(described(contact_deactivate_impact(document, links, contact_id)),
                  described(deactivate_contact(copy, contact_id)))
            << shape << ": " << name;
    }
    EXPECT_EQ(document, before) << shape;
}

TEST(ContactDeactivateImpact, TheContactsRecordsAloneGiveWhatTheWholeDocumentGives) {
    Fixture fixture;
    // Grace: only her first next step. Alan: a one-time and a repeating action, nothing done.
    // Linus: a completed coffee. Barbara: a weekly walk done once, its next week open.
    // Edsger: inactive.
    const auto grace = fixture.add_contact("Grace");
    const auto alan = fixture.add_contact("Alan");
    const auto lunch =
        fixture.add_action(IndividualId::contact(alan), "Lunch", testing::once(day("2026-03-04")));
    const auto call = fixture.add_action(IndividualId::contact(alan), "Call",
                                         testing::repeating("weekly", fixture.today()));
    const auto linus = fixture.add_contact("Linus");
    const auto coffee =
        fixture.add_action(IndividualId::contact(linus), "Coffee", testing::once(fixture.today()));
    fixture.complete(coffee.entry_id, day("2026-03-20"));
    const auto barbara = fixture.add_contact("Barbara");
    const auto walk = fixture.add_action(IndividualId::contact(barbara), "Walk",
                                         testing::repeating("weekly", fixture.today()));
    fixture.complete(walk.entry_id, day("2026-03-20"));
    const auto edsger = fixture.add_contact("Edsger");
    fixture.add_action(IndividualId::contact(edsger), "Tea", testing::once(day("2026-03-05")));
    fixture.deactivate(edsger);
    const auto& operated = fixture.document();
    ASSERT_NO_FATAL_FAILURE(expect_impacts_as_on_a_copy(operated, "as the operations leave it"));
    const auto links = work::WorkLinks::of(operated);
    EXPECT_EQ(contact_deactivate_impact(operated, links, barbara)->ended_actions, 1U)
        << "the walk has history";
    EXPECT_EQ(contact_deactivate_impact(operated, links, alan)->deleted_actions, 2U);
    EXPECT_EQ(contact_deactivate_impact(operated, links, linus)->completed_entries_preserved, 1U);
    const auto next_walk = work::action::open_occurrence_ids_for_action(operated, walk.action_id);
    ASSERT_EQ(next_walk.size(), 1U);

    // Linus's completed coffee chose Alan's lunch as next step, and Barbara's completed walk
    // created Alan's call: both have history now.
    auto named = operated;
    ASSERT_TRUE(named.update_entry(
        coffee.entry_id, {.next_action = NextActionDocument{
                              NextActionDocument::ExistingUpcoming{lunch.occurrence_id}}}));
    ASSERT_TRUE(named.update_entry(
        walk.entry_id,
        {.next_action = NextActionDocument{NextActionDocument::NewAction{call.action_id}}}));
    ASSERT_NO_FATAL_FAILURE(
        expect_impacts_as_on_a_copy(named, "completed entries name Alan's work"));

    // Alan's open lunch entry chose Barbara's next walk, and his open call entry Linus's coffee,
    // which is done.
    auto open_naming = operated;
    ASSERT_TRUE(open_naming.update_entry(
        lunch.entry_id,
        {.next_action = NextActionDocument{NextActionDocument::ExistingUpcoming{next_walk[0]}}}));
    ASSERT_TRUE(open_naming.update_entry(
        call.entry_id, {.next_action = NextActionDocument{
                            NextActionDocument::ExistingUpcoming{coffee.occurrence_id}}}));
    ASSERT_NO_FATAL_FAILURE(
        expect_impacts_as_on_a_copy(open_naming, "open entries name others' work"));

    // Records no operation makes: an occurrence of Alan's lunch that targets Grace, with a
    // journal task and an entry; an entry of Linus's coffee naming Barbara's next walk; a
    // completed journal task of no occurrence.
    auto crossed = named;
    const auto stray = OccurrenceId::generate();
    auto moved = crossed.occurrences.at(lunch.occurrence_id);
    moved.target = IndividualId::contact(grace);
    crossed.insert_occurrence(stray, moved);
    crossed.insert_task(TaskId::generate(), {.kind = {TaskReference::Journal{stray}},
                                             .created = fixture.today(),
                                             .due = fixture.today(),
                                             .completed_at = std::nullopt});
    crossed.insert_entry(EntryId::generate(),
                         {stray, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    crossed.insert_entry(
        EntryId::generate(),
        {coffee.occurrence_id, std::nullopt, std::nullopt, std::nullopt,
         std::optional(NextActionDocument{NextActionDocument::ExistingUpcoming{next_walk[0]}})});
    crossed.insert_task(TaskId::generate(),
                        {.kind = {TaskReference::Journal{OccurrenceId::generate()}},
                         .created = fixture.today(),
                         .due = fixture.today(),
                         .completed_at = testing::at_noon(fixture.today())});
    ASSERT_NO_FATAL_FAILURE(expect_impacts_as_on_a_copy(crossed, "records point across contacts"));
}

}  // namespace
}  // namespace orvella::domain::people::contact
