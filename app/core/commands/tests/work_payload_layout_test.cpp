// The payloads of the commands about work on the bridge: recorded interactions, action additions
// and edits, occurrence and task dates, and journal entries, with the bytes the system gives for
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/commands/request/command_request.hpp"
#include "app/core/commands/tests/canonical_texts.hpp"
#include "lib/wire/codec.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::commands {
namespace {

using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;
using documents::work::reaction::Sentiment;
using domain::concrete_operation_value::ActionKindOperationValue;
using domain::concrete_operation_value::DateOperationValue;
using domain::concrete_operation_value::OwnerOperationValue;
using domain::concrete_operation_value::TextOperationValue;
using domain::date_value::DateValue;
using individual::IndividualTarget;
using testing::action_text;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::text;
using wire::testing::zero_count;

// These 36 characters make a text field of 44 bytes: an eight-byte count and then the characters.
// The skip layout below writes the count 0x24 and the + 36 by hand, so a text of another length
// would break it.
constexpr const char* occurrence_text = "16fd2706-8baf-433b-82eb-8c7fada847da";

// The result is unwrapped without a check, so the literal passed in has to be a valid date.
DateValue day(const char* iso) {
    return DateValue::from_str(iso).value();
}

domain_identifiers::ActionIdValue action_id() {
    return domain_identifiers::ActionIdValue::from_str(action_text).value();
}
domain_identifiers::OccurrenceIdValue occurrence_id() {
    return domain_identifiers::OccurrenceIdValue::from_str(occurrence_text).value();
}

// A day travels as text, so this is 18 bytes: a count of 10 in eight bytes and then ten
// characters. The sizes asserted below build on it.
const Bytes june_17 = text("2026-06-17");

// Four edits that each encode as a bare four-byte index 0, 16 bytes in all.
update_entry::JournalEdit untouched_journal() {
    return {TextOperationValue::unchanged(),
            {update_entry::SentimentEdit::Unchanged{}},
            TextOperationValue::unchanged(),
            {update_entry::JournalNextActionEdit::Unchanged{}}};
}

// An empty text is not left out: it still takes an eight-byte zero count. The leading hex holds
// two indices, 0 for the user and 1 for Commitment; later 0 stands for Owner::Mine and 2 for
// Sentiment::Positive.
TEST(WorkPayloadLayout, RecordedInteractions) {
    wire::testing::expect_layouts({
        layout("the user's commitment with empty texts",
               record_interaction::RecordInteraction{{IndividualTarget::User{}},
                                                     ActionKind::Commitment,
                                                     "",
                                                     day("2026-06-17"),
                                                     Owner::Mine,
                                                     "",
                                                     Sentiment::Positive,
                                                     ""},
               concat({hex("00 00 00 00 01 00 00 00"), zero_count, june_17, hex("00 00 00 00"),
                       zero_count, hex("02 00 00 00"), zero_count})),
    });
}

// Builds the schedule bytes once and reuses them inside the larger payloads, because a nested
// value is written in place with no count or padding around it. The size assertions stop the test
// if the expected bytes themselves do not have the size that the row names state.
TEST(WorkPayloadLayout, ActionsAndTheirSchedules) {
    const add_action::ActionSchedule once{add_action::ActionSchedule::OneTime{day("2026-06-17")}};
    const Bytes once_bytes = concat({index(0), june_17});
    ASSERT_EQ(once_bytes.size(), 22U);
    const auto recurring = [](std::optional<DateValue> ending) {
        return add_action::ActionSchedule{add_action::ActionSchedule::Recurring{
            day("2026-06-17"), "every 2 weeks", std::move(ending)}};
    };
    // 4 bytes for the index, 18 for the date, 21 for the rule (8 + 13) and one tag byte 0 for the
    // absent ending: 44.
    const Bytes recurring_open = concat({index(1), june_17, text("every 2 weeks"), {0}});
    ASSERT_EQ(recurring_open.size(), 44U);
    // A present ending has the tag 1 and then its own 18 bytes, so 44 grows to 62.
    const Bytes recurring_ended =
        concat({index(1), june_17, text("every 2 weeks"), {1}, text("2026-12-31")});
    ASSERT_EQ(recurring_ended.size(), 62U);
    // 44 bytes of identifier and five indices of 0: 44 + 5 * 4 = 64. An unchanged field still
    // writes its index.
    const Bytes untouched_edit =
        concat({text(action_text), index(0), index(0), index(0), index(0), index(0)});
    ASSERT_EQ(untouched_edit.size(), 64U);

    // In the edits, index 1 means a changed value that follows directly, so a changed owner Theirs
    // is 1 and then 1. Recurrence edits use 1 for Set and 2 for Remove, which has nothing after
    // it. Set matches recurring_open byte for byte, since both start with index 1 and hold the
    // same date, rule and absent ending. The Call event is 4 + 4 + 12 + 22 + 4 = 46.
    wire::testing::expect_layouts({
        layout("oneTime is 22 bytes", once, once_bytes),
        layout("recurring without ending is 44 bytes", recurring(std::nullopt), recurring_open),
        layout("recurring with ending is 62 bytes", recurring(day("2026-12-31")), recurring_ended),
        layout("the user's event Call is 46 bytes",
               add_action::ActionAdd{
                   {IndividualTarget::User{}}, ActionKind::Event, "Call", once, Owner::Mine},
               concat({index(0), index(0), text("Call"), once_bytes, index(0)})),
        layout("an edit leaving everything unchanged is 64 bytes",
               update_action::ActionEdit{action_id(),
                                         TextOperationValue::unchanged(),
                                         {DateOperationValue::Unchanged{}},
                                         OwnerOperationValue::unchanged(),
                                         {update_action::ActionRecurrenceEdit::Unchanged{}},
                                         ActionKindOperationValue::unchanged()},
               untouched_edit),
        layout("an edit making a commitment ends with the kind",
               update_action::ActionEdit{action_id(),
                                         TextOperationValue::unchanged(),
                                         {DateOperationValue::Unchanged{}},
                                         OwnerOperationValue::changed(Owner::Theirs),
                                         {update_action::ActionRecurrenceEdit::Remove{}},
                                         ActionKindOperationValue::changed(ActionKind::Commitment)},
               concat({text(action_text), index(0), index(0), index(1), index(1), index(2),
                       hex("01 00 00 00 01 00 00 00")})),
        layout("an edit setting a recurrence",
               update_action::ActionEdit{action_id(),
                                         TextOperationValue::changed("Sync"),
                                         {DateOperationValue::Changed{day("2026-06-17")}},
                                         OwnerOperationValue::unchanged(),
                                         {update_action::ActionRecurrenceEdit::Set{
                                             day("2026-06-17"), "every 2 weeks", std::nullopt}},
                                         ActionKindOperationValue::unchanged()},
               concat({text(action_text), index(1), text("Sync"), index(1), june_17, index(0),
                       recurring_open, index(0)})),
    });
}

// Neither case carries a field, so only the case itself tells keeping a recurrence from deleting
// it. Equality and hash both have to take it into account.
TEST(WorkPayloadLayout, RemoveAndUnchangedRecurrenceEditsDiffer) {
    const update_action::ActionRecurrenceEdit unchanged{
        update_action::ActionRecurrenceEdit::Unchanged{}};
    const update_action::ActionRecurrenceEdit remove{update_action::ActionRecurrenceEdit::Remove{}};
    EXPECT_NE(unchanged, remove);
    EXPECT_NE(wire::hash(unchanged), wire::hash(remove));
}

TEST(WorkPayloadLayout, OccurrenceAndTaskDates) {
    // Eight bytes of count and 36 of text. The skip row spells the count out by hand, so this
    // layout is also checked without the text helper.
    const Bytes occurrence_bytes = text(occurrence_text);
    ASSERT_EQ(occurrence_bytes.size(), 44U);
    // A request puts its four-byte index in front of the payload, here 10 as 0A 00 00 00, lowest
    // byte first. Rescheduling and deferring both hold an identifier and a day, 44 + 18 = 62, so
    // their bytes match and only the enclosing type separates them.
    wire::testing::expect_layouts({
        layout(
            "a skip is 44 bytes", skip_occurrence::OccurrenceSkip{occurrence_id()},
            concat({hex("24 00 00 00 00 00 00 00"), Bytes(occurrence_text, occurrence_text + 36)})),
        layout("a skip inside a request follows the index 10",
               request::CommandRequest{request::CommandRequest::SkipOccurrence{{occurrence_id()}}},
               concat({hex("0A 00 00 00"), occurrence_bytes})),
        layout("a reschedule is 62 bytes",
               reschedule_occurrence::OccurrenceReschedule{occurrence_id(), day("2026-06-17")},
               concat({occurrence_bytes, june_17})),
        layout("a deferral has the same 62 bytes",
               defer_task::TaskDeferral{
                   domain_identifiers::TaskIdValue::from_str(occurrence_text).value(),
                   day("2026-06-17")},
               concat({occurrence_bytes, june_17})),
    });
}

TEST(WorkPayloadLayout, JournalEditsAndEntries) {
    const Bytes untouched = concat({index(0), index(0), index(0), index(0)});
    ASSERT_EQ(untouched.size(), 16U);
    // Changing a text to the empty one is distinct from leaving it unchanged: it writes index 1
    // and a zero count, where an unchanged text writes index 0 alone.
    const update_entry::JournalEdit completed_journal{
        TextOperationValue::changed("Went well"),
        {update_entry::SentimentEdit::Set{Sentiment::Positive}},
        TextOperationValue::changed(""),
        {update_entry::JournalNextActionEdit::Deferred{day("2026-06-17")}}};
    // The meaning of an index depends on its place: in a sentiment edit 01 is Set and the 02 after
    // it is Positive, while a lone 02 is Clear. A saved draft is 44 + 16 + 4 = 64 bytes, and
    // completing changes just the last index from 0 to 1.
    wire::testing::expect_layouts({
        layout("an untouched journal is 16 bytes", untouched_journal(), untouched),
        layout("sentiment set positive",
               update_entry::SentimentEdit{update_entry::SentimentEdit::Set{Sentiment::Positive}},
               "01 00 00 00 02 00 00 00"),
        layout("sentiment cleared",
               update_entry::SentimentEdit{update_entry::SentimentEdit::Clear{}}, "02 00 00 00"),
        layout("deferred is 22 bytes",
               update_entry::JournalNextActionEdit{
                   update_entry::JournalNextActionEdit::Deferred{day("2026-06-17")}},
               concat({hex("02 00 00 00"), june_17})),
        layout("schedule",
               update_entry::JournalNextActionEdit{
                   update_entry::JournalNextActionEdit::Schedule{"Call", day("2026-06-17")}},
               concat({hex("03 00 00 00"), text("Call"), june_17})),
        layout("a draft saved is 64 bytes",
               add_entry::EntryAdd{occurrence_id(), untouched_journal(),
                                   add_entry::EntryDisposition::SaveDraft},
               concat({text(occurrence_text), untouched, index(0)})),
        layout("a completing addition ends with 1",
               add_entry::EntryAdd{occurrence_id(), untouched_journal(),
                                   add_entry::EntryDisposition::Complete},
               concat({text(occurrence_text), untouched, index(1)})),
        layout("an edit",
               update_entry::EntryEdit{
                   domain_identifiers::EntryIdValue::from_str(occurrence_text).value(),
                   completed_journal},
               concat({text(occurrence_text), index(1), text("Went well"), index(1), index(2),
                       index(1), zero_count, index(2), june_17})),
    });
}

// Both requests hold the same entry and journal, so the four-byte index at the front is all that
// tells an edit from a completion. Swapping the two cases would turn one command into the other
// without any decoding error.
TEST(WorkPayloadLayout, AnEditAndACompletionDifferOnlyByTheirRequestIndex) {
    const auto entry = domain_identifiers::EntryIdValue::from_str(occurrence_text).value();
    const auto edit = wire::encode(
        request::CommandRequest{request::CommandRequest::UpdateEntry{{entry, untouched_journal()}}},
        wire::Side::core);
    const auto completion = wire::encode(
        request::CommandRequest{
            request::CommandRequest::CompleteEntry{{entry, untouched_journal()}}},
        wire::Side::core);
    // Stops the test on a failed encoding, since the lines below unwrap both results.
    ASSERT_TRUE(edit.has_value() && completion.has_value());
    EXPECT_EQ(Bytes(edit.value().begin(), edit.value().begin() + 4), index(12));
    EXPECT_EQ(Bytes(completion.value().begin(), completion.value().begin() + 4), index(13));
    EXPECT_EQ(Bytes(edit.value().begin() + 4, edit.value().end()),
              Bytes(completion.value().begin() + 4, completion.value().end()));
}

// Each index tried is the first one past the last case, so it equals the number of cases:
// schedules have 0 and 1, and 2 is refused. Adding a case to one of these types makes that index
// valid and breaks its row here.
TEST(WorkPayloadLayout, RefusesCaseIndicesAndTagsOutOfRange) {
    using wire::testing::refused_index;
    // The last two rows fail inside a valid outer case. Set is read first, so the refusal names
    // Sentiment and not SentimentEdit; the ending's tag may be 0 or 1, and the 2 comes after a
    // complete date and rule.
    wire::testing::expect_refusals({
        refused_index<add_action::ActionSchedule>("schedule index 2", index(2), "ActionSchedule", 2,
                                                  2),
        refused_index<update_action::ActionRecurrenceEdit>("recurrence edit index 3", index(3),
                                                           "ActionRecurrenceEdit", 3, 3),
        refused_index<add_entry::EntryDisposition>("disposition index 2", index(2),
                                                   "EntryDisposition", 2, 2),
        refused_index<update_entry::SentimentEdit>("sentiment edit index 3", index(3),
                                                   "SentimentEdit", 3, 3),
        refused_index<update_entry::JournalNextActionEdit>("next action edit index 4", index(4),
                                                           "JournalNextActionEdit", 4, 4),
        refused_index<update_entry::SentimentEdit>("sentiment index 3 inside set",
                                                   concat({index(1), index(3)}), "Sentiment", 3, 3),
        wire::testing::refused_option_tag<add_action::ActionSchedule>(
            "ending tag 2", concat({index(1), june_17, text("every week"), {2}}), 2),
    });
}

// The counts and texts here are well formed, so what is tested is their content: decoding for
// Side::core also checks that a text is an identifier or a date.
TEST(WorkPayloadLayout, TheCoreChecksIdentifiersAndDays) {
    using testing::expect_the_core_refuses;
    using testing::expect_the_core_writes_canonically;
    struct Refusal {
        const char* name;
        Bytes bytes;
        std::string message;
    };
    // 2026-02-30 has the right shape but names no day in the calendar, so a check of digits and
    // hyphens alone would let it through.
    const std::vector<Refusal> deferrals{
        {"an empty day", concat({text(occurrence_text), text("")}), testing::date_refusal},
        {"the thirtieth of February", concat({text(occurrence_text), text("2026-02-30")}),
         testing::date_refusal},
    };
    for (const auto& refusal : deferrals) {
        SCOPED_TRACE(refusal.name);
        expect_the_core_refuses<defer_task::TaskDeferral>(refusal.bytes, refusal.message);
    }
    {
        SCOPED_TRACE("an empty identifier");
        // The date is valid, so the empty identifier must be the cause of the refusal. Its message
        // is not compared.
        const auto bytes = concat({text(""), june_17});
        EXPECT_FALSE(
            wire::decode<reschedule_occurrence::OccurrenceReschedule>(bytes, wire::Side::core)
                .has_value());
    }
    {
        SCOPED_TRACE("a starting day that is no date");
        expect_the_core_refuses<add_action::ActionSchedule>(
            concat({index(1), text("tomorrow"), text("daily"), {0}}), testing::date_refusal);
    }
    {
        SCOPED_TRACE("any rule text, the empty one too, is read");
        // Decoding is therefore no proof that a rule can be followed.
        EXPECT_TRUE(wire::decode<add_action::ActionSchedule>(
                        concat({index(1), june_17, text(""), {0}}), wire::Side::core)
                        .has_value());
    }
    {
        SCOPED_TRACE("identifiers and days with blanks or in upper case");
        // The counts change along with the text, 38 to 36 for the identifier and 12 to 10 for the
        // date, so the bytes written are shorter than those read.
        expect_the_core_writes_canonically<reschedule_occurrence::OccurrenceReschedule>(
            concat({text(" 16FD2706-8BAF-433B-82EB-8C7FADA847DA "), text(" 2026-06-17\t")}),
            concat({text(occurrence_text), june_17}));
        expect_the_core_writes_canonically<lifecycle::EndAction>(text(testing::action_text_loose),
                                                                 text(action_text));
        expect_the_core_writes_canonically<update_entry::JournalNextActionEdit>(
            concat({index(2), text("  2026-06-17")}), concat({index(2), june_17}));
    }
}

}  // namespace
}  // namespace orvella::commands
