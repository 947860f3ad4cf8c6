// The workspace reader's look-ups and orderings, the user and group operations, group names and
// date values.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "app/core/domain/date_value/date_value.hpp"
#include "app/core/domain/onboarding/finish.hpp"
#include "app/core/domain/people/group/update.hpp"
#include "app/core/domain/people/user/update.hpp"
#include "app/core/domain/tests/fixture.hpp"
#include "app/core/domain/work/occurrence/skip.hpp"
#include "app/core/domain/workspace/reader.hpp"

namespace orvella::domain {
namespace {

using people::group_name::GroupName;
using people::group_name::GroupNameRefusal;
using testing::ContactGroup;
using testing::day;
using testing::Fixture;
using testing::IndividualId;
using workspace::WorkspaceReader;

TEST(WorkspaceReader, GroupedContactsSortByLastNameThenFirstNameAsBytesThenId) {
    Fixture fixture;
    const auto lower = fixture.add_contact("ada", "smith");
    const auto upper = fixture.add_contact("Ada", "smith");
    const auto no_last = fixture.add_contact("Zed", "");
    const auto twin_a = fixture.add_contact("Bo", "Twin");
    const auto twin_b = fixture.add_contact("Bo", "Twin");
    const auto partner = fixture.add_contact("Pat", "Ner", ContactGroup::Partner);
    const auto grouped = WorkspaceReader(fixture.document()).grouped_contacts();
    ASSERT_EQ(grouped.size(), 4U);
    EXPECT_EQ(grouped[0].first, ContactGroup::Align);
    // An empty last name sorts before all others, so Zed leads. Twin comes before smith because T
    // (0x54) is a smaller byte than s (0x73), and for the same reason Ada comes before ada within
    // smith. The two Bo Twins are equal in both names, which leaves the id to decide.
    EXPECT_EQ(grouped[0].second, (std::vector{no_last, std::min(twin_a, twin_b),
                                              std::max(twin_a, twin_b), upper, lower}));
    EXPECT_EQ(grouped[1].second, std::vector{partner});
    EXPECT_TRUE(grouped[3].second.empty());
}

TEST(WorkspaceReader, GroupNamesContextsAndOnboardingReadiness) {
    Fixture fixture;
    auto document = fixture.document();
    // The context holds characters but no sentence, so its summary is an empty string.
    document.partner_context = " \n  ";
    document.align_context = "  We build things. Then we ship them.";
    fixture.cached().replace(document);
    const WorkspaceReader reader(fixture.document());
    EXPECT_EQ(reader.other_group_names(ContactGroup::Partner),
              (std::vector<std::string>{"Align", "Guide", "Network"}));
    EXPECT_EQ(reader.group_context_summary(ContactGroup::Partner), "");
    EXPECT_EQ(reader.group_context_summary(ContactGroup::Align), "We build things.");
    EXPECT_FALSE(reader.can_complete_onboarding()) << "no contact yet";
    fixture.add_contact("Grace");
    EXPECT_TRUE(WorkspaceReader(fixture.document()).can_complete_onboarding());
    document = fixture.document();
    // Grace is still there, so only the blank user context can hold onboarding back. White space
    // counts as no context at all, as the empty result of user_context() shows.
    document.user_context = "  ";
    EXPECT_FALSE(WorkspaceReader(document).can_complete_onboarding());
    EXPECT_FALSE(WorkspaceReader(document).user_context());
}

TEST(WorkspaceReader, ResolutionAndOccurrencePredicates) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    const auto once =
        fixture.add_action(IndividualId::user(), "Call", testing::once(fixture.today()));
    const auto weekly = fixture.add_action(IndividualId::contact(grace), "Standup",
                                           testing::repeating("weekly", fixture.today()));
    const WorkspaceReader reader(fixture.document());
    const auto missing = documents::id::EntryId::generate();
    EXPECT_EQ(testing::outcome_message(reader.resolve_entry(missing)),
              "entry " + documents::id::to_string(missing) + " does not exist");
    EXPECT_TRUE(reader.resolve_contact(grace));
    using commands::individual::IndividualTarget;
    EXPECT_EQ(reader.resolve_individual(IndividualTarget{IndividualTarget::Contact{grace}}).value(),
              IndividualId::contact(grace));
    const auto stranger = documents::id::ContactId::generate();
    EXPECT_EQ(testing::outcome_message(
                  reader.resolve_individual(IndividualTarget{IndividualTarget::Contact{stranger}})),
              "contact " + documents::id::to_string(stranger) + " does not exist");
    // The default target is the user, who needs no record: it resolves even in an empty document,
    // while a contact must be found there by its id.
    const documents::workspace::WorkspaceDocument empty{};
    EXPECT_EQ(WorkspaceReader(empty).resolve_individual(IndividualTarget{}).value(),
              IndividualId::user());
    // Being active and being open to a skip are separate. The one-time occurrence is active but
    // cannot be skipped; the weekly one can, until it has been skipped once.
    EXPECT_TRUE(reader.occurrence_is_active(once.occurrence_id));
    EXPECT_FALSE(reader.occurrence_can_skip(once.occurrence_id, fixture.today())) << "one-time";
    EXPECT_TRUE(reader.occurrence_can_skip(weekly.occurrence_id, fixture.today()));
    ASSERT_TRUE(fixture.apply(
        work::occurrence::SkipOccurrenceOperation{fixture.today(), weekly.occurrence_id}));
    EXPECT_FALSE(WorkspaceReader(fixture.document())
                     .occurrence_can_skip(weekly.occurrence_id, fixture.today()))
        << "skipped";

    fixture.complete(once.entry_id, day("2026-04-01"));
    const auto stored = WorkspaceReader(fixture.document()).entry(once.entry_id);
    ASSERT_TRUE(stored);
    // The completion is stored as noon of the fixture's day. The April day passed to the helper is
    // not the completion time.
    EXPECT_EQ(stored->completed_at, testing::at_noon(fixture.today()));
}

// The cached index answers for the open document; a reader over the document alone walks its tasks.
TEST(WorkspaceReader, JournalTaskOfAnOccurrenceIsTheSameFromTheCachedIndexAndTheDocument) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    const auto call =
        fixture.add_action(IndividualId::contact(grace), "Call", testing::once(fixture.today()));
    const auto standup = fixture.add_action(IndividualId::user(), "Standup",
                                            testing::repeating("weekly", fixture.today()));
    // Each call puts the same question to both kinds of reader, so a difference between the cached
    // index and the walk over the tasks shows up at once. The last argument labels the failure.
    const auto expect_task = [&](const documents::id::OccurrenceId& occurrence,
                                 const std::optional<documents::id::TaskId>& task,
                                 std::string_view when) {
        EXPECT_EQ(WorkspaceReader(fixture.cached()).journal_task_for_occurrence(occurrence), task)
            << when << ", cached";
        EXPECT_EQ(WorkspaceReader(fixture.document()).journal_task_for_occurrence(occurrence), task)
            << when << ", document";
    };
    expect_task(call.occurrence_id, call.task_id, "open");
    expect_task(documents::id::OccurrenceId::generate(), std::nullopt, "no such occurrence");
    fixture.complete(call.entry_id, day("2026-04-01"));
    expect_task(call.occurrence_id, call.task_id, "completed");
    auto document = fixture.document();
    const auto second = documents::id::TaskId::generate();
    // The same task under a second id gives the occurrence two journal tasks. Both readers have to
    // settle on the smaller id, and the edited document must be in the cache before they are
    // asked.
    document.insert_task(second, document.tasks.at(standup.task_id));
    fixture.cached().replace(document);
    expect_task(standup.occurrence_id, std::min(standup.task_id, second), "two, the smaller id");
}

TEST(UpdateUser, ChangedPatchesAreStoredAsGivenAndNothingElseMoves) {
    Fixture fixture;
    using Patch = documents::OperationValue<std::string>;
    ASSERT_TRUE(fixture.apply(people::user::update::UpdateUserOperation::profile({}, {}, {})));
    EXPECT_EQ(fixture.document().user_first_name, "Ada");
    // Untouched and emptied are different: the last name has an empty patch and stays, while the
    // context is changed to an empty string and stored as such. The spaces around the first name
    // are kept.
    ASSERT_TRUE(fixture.apply(people::user::update::UpdateUserOperation::profile(
        Patch::changed(" Augusta "), {}, Patch::changed(""))));
    EXPECT_EQ(fixture.document().user_first_name, " Augusta ");
    EXPECT_EQ(fixture.document().user_last_name, "Lovelace");
    EXPECT_EQ(fixture.document().user_context, "");
}

TEST(UpdateGroup, UpdatesApplyInOrderAndImpactNamesEachGroupOnce) {
    Fixture fixture;
    fixture.add_contact("Grace");
    using Name = documents::OperationValue<GroupName>;
    using Context = documents::OperationValue<std::string>;
    // Guide is updated twice. The second update carries only a context, so it replaces "first"
    // with "second" and leaves the name set by the first update in place.
    auto operation = people::group::UpdateGroupOperation::together(
        {people::group::UpdateGroupOperation::patch(
             ContactGroup::Guide, Name::changed(GroupName::from_str("Mentors").value()),
             Context::changed("first")),
         people::group::UpdateGroupOperation::new_context(ContactGroup::Guide, "second"),
         people::group::UpdateGroupOperation::new_context(ContactGroup::Network, "wide")});
    // Asked before the operation is applied, since applying moves it away. Two Guide updates and
    // one Network update have the same impact as one of each.
    EXPECT_EQ(operation.transaction_impact(fixture.document()),
              operations::TransactionImpact::for_group(ContactGroup::Guide)
                  .merged(operations::TransactionImpact::for_group(ContactGroup::Network)));
    ASSERT_TRUE(fixture.apply(std::move(operation)));
    EXPECT_EQ(fixture.document().guide_name, "Mentors");
    EXPECT_EQ(fixture.document().guide_context, "second");
    EXPECT_EQ(fixture.document().network_name, "Network") << "the name was not touched";
    EXPECT_EQ(people::group::UpdateGroupOperation{}.transaction_impact(fixture.document()),
              operations::TransactionImpact());
}

TEST(GroupName, ParsingAndMatching) {
    struct Case {
        std::string text;
        std::optional<GroupNameRefusal> refusal;
        std::string stored;
    };
    // Forty two-byte letters are 80 bytes but 40 characters. The text is accepted and one more
    // letter is refused, so the limit counts characters.
    const std::string forty_umlauts = [] {
        std::string text;
        for (int index = 0; index < 40; ++index) {
            text += "\u00fc";
        }
        return text;
    }();
    // The rows also fix the order of the checks. Trimming comes first, so a trailing line feed is
    // dropped and not refused, and the wide space U+3000 alone is Blank. Line breaks are looked
    // for before the length, so 41 letters and a second line give MultipleLines, not TooLong;
    // U+2028 counts as a break too. Control characters, a direction override and a byte that is
    // not valid UTF-8 are all HiddenCharacters. The text with a zero byte needs its explicit
    // length of 6, or the string would end after "Pe".
    const std::vector<Case> cases{
        {"  Mentors \t", std::nullopt, "Mentors"},
        {"", GroupNameRefusal::Blank, ""},
        {" \u3000 ", GroupNameRefusal::Blank, ""},
        {"two\nlines", GroupNameRefusal::MultipleLines, ""},
        {"two\rlines", GroupNameRefusal::MultipleLines, ""},
        {"trailing line feed\n", std::nullopt, "trailing line feed"},
        {forty_umlauts, std::nullopt, forty_umlauts},
        {forty_umlauts + "x", GroupNameRefusal::TooLong, ""},
        {std::string(41, 'x') + "\nmore", GroupNameRefusal::MultipleLines, ""},
        {"Peers\u2028Friends", GroupNameRefusal::MultipleLines, ""},
        {"Peers\x1b[31m", GroupNameRefusal::HiddenCharacters, ""},
        {std::string("Pe\0ers", 6), GroupNameRefusal::HiddenCharacters, ""},
        {"Peers\u202E", GroupNameRefusal::HiddenCharacters, ""},
        {"Peers\xff", GroupNameRefusal::HiddenCharacters, ""},
    };
    for (const Case& c : cases) {
        const auto parsed = GroupName::from_str(c.text);
        if (c.refusal) {
            ASSERT_FALSE(parsed) << c.text;
            EXPECT_EQ(parsed.error(), *c.refusal) << c.text;
        } else {
            ASSERT_TRUE(parsed) << c.text;
            EXPECT_EQ(parsed->as_str(), c.stored);
        }
    }
    EXPECT_EQ(people::group_name::to_string(GroupNameRefusal::TooLong),
              "a group name can be at most 40 characters");
    // Case and surrounding white space do not matter, but the whole name must match: a shorter
    // beginning is not enough.
    EXPECT_TRUE(GroupName::matches("MENTORS", "  mentors "));
    EXPECT_FALSE(GroupName::matches("Mentors", "Mentor"));
}

TEST(FinishOnboarding, NeedsAContextAndAContactThenActivatesAndPlansTheCheckIn) {
    // Both contexts go to the same group, so the later one must win. The fixed date is the
    // check-in's day and the last argument is the current day.
    const auto finish = [](std::string name, testing::Date today) {
        return onboarding::FinishOnboardingOperation{
            {{"align context", ContactGroup::Align}, {"later wins", ContactGroup::Align}},
            std::move(name),
            day("2026-03-09"),
            today};
    };
    Fixture fixture;
    auto onboarding = fixture.document();
    onboarding.stage = documents::workspace::Stage::Onboarding;
    fixture.cached().replace(onboarding);
    auto not_ready = fixture.apply(finish("Check in", fixture.today()));
    ASSERT_TRUE(not_ready);
    EXPECT_TRUE(orvella::holds_alternative<onboarding::NotReady>(*not_ready)) << "no contact yet";

    fixture.add_contact("Grace");
    // A full copy taken before the refused attempt. With a contact present the blank name is what
    // fails, and comparing whole documents shows that neither the group contexts nor the stage
    // were changed on the way.
    const auto before = fixture.document();
    EXPECT_EQ(testing::outcome_message(fixture.apply(finish("  ", fixture.today()))),
              "expected action name to have a value but it has no value");
    EXPECT_EQ(fixture.document(), before);

    auto finished = fixture.apply(finish("Check in", fixture.today()));
    ASSERT_TRUE(finished) << testing::outcome_message(finished);
    const auto references = orvella::get<work::ActionReferences>(*finished);
    const auto& document = fixture.document();
    EXPECT_EQ(document.stage, documents::workspace::Stage::Active);
    EXPECT_EQ(document.align_context, "later wins");
    // The check-in belongs to the user, not to Grace, and is a one-time event on the day given,
    // not on today.
    const auto& action = document.actions.at(references.action_id);
    EXPECT_EQ(action.target, IndividualId::user());
    EXPECT_EQ(action.kind, documents::work::action_kind::ActionKind::Event);
    EXPECT_EQ(action.schedule, testing::once(day("2026-03-09")));
}

TEST(DateValue, KeepsTheBareIsoTextOrRefuses) {
    // White space around the date is trimmed first. The day must also exist: 30 February has the
    // right shape and is still refused.
    EXPECT_EQ(date_value::DateValue::from_str(" 2026-03-02 \n").value().as_str(), "2026-03-02");
    EXPECT_EQ(date_value::DateValue::from_str("2026-03-02").value().date(), day("2026-03-02"));
    EXPECT_FALSE(date_value::DateValue::from_str("2026-02-30"));
}

}  // namespace
}  // namespace orvella::domain
