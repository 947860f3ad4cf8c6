// Command requests on the bridge: each case's index followed by its payload's own layout, the
// group set as a counted sequence, and identifiers checked only by the core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/commands/request/command_request.hpp"
#include "lib/wire/codec.hpp"
#include "lib/wire/testing/layout_table.hpp"

// Request values are paired with byte strings assembled by hand from indices and counted texts, so
// a reordered case or field shows up as a layout mismatch. Small helpers and namespace-scope
// constants supply the parts that several rows share, each sample value standing next to its
// expected bytes. The remaining tests check that similar requests stay distinct, that a bad index
// or truncated input is refused, and that the core normalizes identifiers while decoding.
ORVELLA_WIRE_DEFINE(orvella::commands::request::CommandRequest);

namespace orvella::commands::request {
namespace {

using documents::people::group::ContactGroup;
using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;
using documents::work::reaction::Sentiment;
using domain::concrete_operation_value::TextOperationValue;
using domain::date_value::DateValue;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::index;
using wire::testing::text;

// Written in the canonical lower-case form, because the last test compares the decoded identifier
// with this very text.
constexpr const char* request_contact = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* request_action = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
// Serves as an entry identifier and, in the addEntry row, as the occurrence identifier too.
constexpr const char* request_entry = "16fd2706-8baf-433b-82eb-8c7fada847da";

// Has to stay above partner_renamed_bytes and journal_bytes: constants in one source file are
// initialized from top to bottom, and both read this one while they are being built.
const Bytes unchanged = index(0);
// For "Core" this gives 16 bytes: 4 for index 1, 8 for the length 4, and the 4 letters.
Bytes changed(const char* value) {
    return concat({index(1), text(value)});
}

// Expects a valid date, since the result is unwrapped without a check.
DateValue day(const char* iso) {
    return DateValue::from_str(iso).value();
}

// Renames the group and leaves its second text alone, so that a changed and an unchanged patch sit
// side by side in one sample.
update_group::GroupEdit partner_renamed() {
    return {ContactGroup::Partner, TextOperationValue::changed("Core"),
            TextOperationValue::unchanged()};
}
// Comes to 24 bytes: 4 for Partner as index 1, 16 for the changed name and 4 for the unchanged
// patch. It has to be kept in step with partner_renamed().
const Bytes partner_renamed_bytes = concat({index(1), changed("Core"), unchanged});

const Bytes contact_bytes = text(request_contact);

// Observations are changed while comments are not, so the two text fields cannot trade places
// unnoticed.
update_entry::JournalEdit journal() {
    return {TextOperationValue::changed("Calm"),
            {update_entry::SentimentEdit::Set{Sentiment::Positive}},
            TextOperationValue::unchanged(),
            {update_entry::JournalNextActionEdit::Schedule{"Call", day("2026-03-02")}}};
}
// The 1 and 2 after the observations are two different things: the edit's Set case and then
// Positive within it. Likewise 3 is the Schedule case, followed by its name and day. The total is
// 62 bytes.
const Bytes journal_bytes = concat(
    {changed("Calm"), index(1), index(2), unchanged, index(3), text("Call"), text("2026-03-02")});

TEST(CommandRequestLayout, EachCaseIsItsIndexThenItsPayload) {
    using wire::testing::layout;
    const auto contact_id = domain_identifiers::ContactIdValue::from_str(request_contact).value();
    const auto action_id = domain_identifiers::ActionIdValue::from_str(request_action).value();
    const auto entry_id = domain_identifiers::EntryIdValue::from_str(request_entry).value();
    // The target holds the document's ContactId, so the parsed identifier value is converted
    // first.
    const auto contact_target = individual::IndividualTarget{
        individual::IndividualTarget::Contact{documents::id::ContactId::from(contact_id)}};

    // The leading index is the position of the case in CommandRequest, so inserting a case in the
    // middle breaks the rows behind it. Nested indices follow without markers: in the addAction
    // row 5 is the request, the next 1 the contact target, the 1 after its identifier Commitment,
    // and the 1 after "Walk" the recurring schedule. Single bytes such as {0} and {1} are the
    // presence flag of an optional, not an index. The sizes in the row names add up as 4 + 8 + 36
    // = 48 for deleteAction and 4 + 8 = 12 for an empty setGroups.
    wire::testing::expect_layouts({
        layout("updateUser keeping the avatar",
               CommandRequest{CommandRequest::UpdateUser{{TextOperationValue::changed("Ada"),
                                                          TextOperationValue::unchanged(),
                                                          TextOperationValue::unchanged(),
                                                          {avatar::AvatarEdit::Unchanged{}}}}},
               concat({index(0), changed("Ada"), unchanged, unchanged, index(0)})),
        layout("updateGroup", CommandRequest{CommandRequest::UpdateGroup{partner_renamed()}},
               concat({index(1), partner_renamed_bytes})),
        layout("addContact planned on a day with a new picture",
               CommandRequest{CommandRequest::AddContact{
                   {"Ada",
                    "L",
                    "",
                    ContactGroup::Guide,
                    {add_contact::ContactNextAction::PlanOn{day("2026-01-05")}},
                    {avatar::AvatarEdit::Set{{{0xFF, 0xD8}, "jpg"}}}}}},
               concat({index(3),
                       text("Ada"),
                       text("L"),
                       text(""),
                       index(2),
                       index(0),
                       text("2026-01-05"),
                       index(1),
                       text("\xFF\xD8"),
                       {1},
                       text("jpg")})),
        layout("completeOnboarding",
               CommandRequest{CommandRequest::CompleteOnboarding{
                   {day("2026-01-12"), {{ContactGroup::Network, "Friends"}}}}},
               concat({index(4),
                       text("2026-01-12"),
                       {1, 0, 0, 0, 0, 0, 0, 0},
                       index(3),
                       text("Friends")})),
        layout("addAction recurring without end, for a contact",
               CommandRequest{CommandRequest::AddAction{
                   {contact_target,
                    ActionKind::Commitment,
                    "Walk",
                    {add_action::ActionSchedule::Recurring{day("2026-01-01"), "every 2 weeks",
                                                           std::nullopt}},
                    Owner::Theirs}}},
               concat({index(5),
                       index(1),
                       contact_bytes,
                       index(1),
                       text("Walk"),
                       index(1),
                       text("2026-01-01"),
                       text("every 2 weeks"),
                       {0},
                       index(1)})),
        layout("recordInteraction for the user",
               CommandRequest{
                   CommandRequest::RecordInteraction{{{individual::IndividualTarget::User{}},
                                                      ActionKind::Event,
                                                      "Lunch",
                                                      day("2026-02-01"),
                                                      Owner::Mine,
                                                      "Good",
                                                      Sentiment::Negative,
                                                      "More"}}},
               concat({index(6), index(0), index(0), text("Lunch"), text("2026-02-01"), index(0),
                       text("Good"), index(0), text("More")})),
        layout(
            "updateAction with the kind last",
            CommandRequest{CommandRequest::UpdateAction{
                {action_id,
                 TextOperationValue::unchanged(),
                 {domain::concrete_operation_value::DateOperationValue::Changed{day("2026-04-01")}},
                 domain::concrete_operation_value::OwnerOperationValue::unchanged(),
                 {update_action::ActionRecurrenceEdit::Remove{}},
                 domain::concrete_operation_value::ActionKindOperationValue::changed(
                     ActionKind::Commitment)}}},
            concat({index(7), text(request_action), unchanged, index(1), text("2026-04-01"),
                    unchanged, index(2), index(1), index(1)})),
        layout("addEntry completing",
               CommandRequest{CommandRequest::AddEntry{
                   {domain_identifiers::OccurrenceIdValue::from_str(request_entry).value(),
                    journal(), add_entry::EntryDisposition::Complete}}},
               concat({index(11), text(request_entry), journal_bytes, index(1)})),
        layout("completeEntry",
               CommandRequest{CommandRequest::CompleteEntry{{entry_id, journal()}}},
               concat({index(13), text(request_entry), journal_bytes})),
        layout("deleteAction is 48 bytes",
               CommandRequest{CommandRequest::DeleteAction{{action_id}}},
               concat({index(18), text(request_action)})),
        layout("setGroups empty is 12 bytes", CommandRequest{CommandRequest::SetGroups{}},
               concat({index(19), wire::testing::zero_count})),
        layout("setGroups of one", CommandRequest{CommandRequest::SetGroups{{partner_renamed()}}},
               concat({index(19), {1, 0, 0, 0, 0, 0, 0, 0}, partner_renamed_bytes})),
    });
}

// Both requests hold the same edit, so the case and the element count alone set them apart: 4 + 24
// = 28 bytes for the single edit against 4 + 8 + 24 = 36 for the set.
TEST(CommandRequestLayout, OneGroupEditAndASetHoldingItAreDifferentRequests) {
    const CommandRequest one{CommandRequest::UpdateGroup{partner_renamed()}};
    const CommandRequest set{CommandRequest::SetGroups{{partner_renamed()}}};
    EXPECT_NE(one, set);
    // Compared separately from the values, since unequal requests could still share an encoding if
    // two cases were given one index.
    EXPECT_NE(wire::encode(one, wire::Side::core).value(),
              wire::encode(set, wire::Side::core).value());
}

TEST(CommandRequestLayout, RefusesAnIndexPastTheLastCaseAndShortInput) {
    // SetGroups is the last case at index 19, which makes 20 the first index to be refused; adding
    // a case moves this boundary. For the short input the expected message is taken from decoding
    // a bare 32-bit number out of the same three bytes, so the row does not depend on how that
    // message is worded.
    wire::testing::expect_refusals({
        wire::testing::refused_index<CommandRequest>("index 20", index(20), "CommandRequest", 20,
                                                     20),
        wire::testing::refused<CommandRequest>(
            "three bytes of index", {19, 0, 0},
            wire::decode<std::uint32_t>(Bytes{19, 0, 0}, wire::Side::core).error().message,
            "Input is too small"),
    });
}

TEST(CommandRequestLayout, TheCoreReadsIdentifiersAsUuidsAndKeepsTheirCanonicalText) {
    // When accepted is true the decoded identifier must also equal request_contact, whatever
    // spelling was sent.
    struct Case {
        const char* name;
        std::string sent;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"canonical", request_contact, true},
        {"upper case with spaces", " 0F8FAD5B-D9CB-469F-A165-70867728950E ", true},
        {"not a UUID", "contact-1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 14 is the ActivateContact case, whose payload is just the identifier's text.
        const auto decoded =
            wire::decode<CommandRequest>(concat({index(14), text(c.sent)}), wire::Side::core);
        // A mismatch ends the test here, so value() below is reached only when decoding succeeded.
        ASSERT_EQ(decoded.has_value(), c.accepted);
        if (c.accepted) {
            // Refers into decoded, which lives until the end of this pass of the loop.
            const auto& activate = get<CommandRequest::ActivateContact>(decoded.value().value);
            EXPECT_EQ(activate.target.contact_id.as_str(), request_contact);
        }
    }
}

}  // namespace
}  // namespace orvella::commands::request
