// The payloads of the commands about people on the bridge: targets, group contexts, the
// single-identifier commands, contact additions and edits, avatar edits, user and group edits and
// the end of onboarding, with the bytes the system gives for them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/commands/request/command_request.hpp"
#include "app/core/commands/tests/canonical_texts.hpp"
#include "lib/wire/codec.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::commands {
namespace {

using documents::people::group::ContactGroup;
using domain::concrete_operation_value::ContactGroupOperationValue;
using domain::concrete_operation_value::TextOperationValue;
using domain::date_value::DateValue;
using individual::IndividualTarget;
using testing::action_text;
using testing::contact_text;
using testing::contact_text_loose;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::text;
using wire::testing::zero_count;

// The payloads are encoded on their own here, without the request index around them, and compared
// with literal hex or with bytes joined from indices and counted texts. A second group of tests
// feeds bytes to the core side and expects either a refusal or the same payload written back in
// canonical form. The shared day and contact constants are canonical, so they serve both as sample
// input and as the expected result for looser spellings. Dates passed to this helper must be
// valid, because the result is unwrapped unchecked.
DateValue day(const char* iso) {
    return DateValue::from_str(iso).value();
}

// Parses the canonical text, so encoding the result has to give text(contact_text) back.
domain_identifiers::ContactIdValue contact_id() {
    return domain_identifiers::ContactIdValue::from_str(contact_text).value();
}

// 0A 00 00 00 00 00 00 00 and the ten bytes of 2026-06-17.
const Bytes june_17 = text("2026-06-17");

TEST(PeoplePayloadLayout, TargetsContextsAndSingleIdentifiersAreTheirFieldsAlone) {
    const Bytes contact_bytes = text(contact_text);
    // Eight bytes of length and 36 characters. The 48 bytes named in the contact row are these 44
    // plus the 4 of the target's index, so the test stops here if the base does not hold.
    ASSERT_EQ(contact_bytes.size(), 44U);
    // Activating, deactivating and deleting a contact give identical bytes, because these payloads
    // carry no index of their own; the surrounding request is what tells them apart. The empty
    // group context is 4 bytes of group index plus 8 of zero length.
    wire::testing::expect_layouts({
        layout("the user is 4 bytes", IndividualTarget{IndividualTarget::User{}}, "00 00 00 00"),
        layout("a contact is 48 bytes",
               IndividualTarget{
                   IndividualTarget::Contact{documents::id::ContactId::from(contact_id())}},
               concat({index(1), contact_bytes})),
        layout("a group context with an empty context is 12 bytes",
               complete_onboarding::GroupContext{ContactGroup::Guide, ""},
               concat({index(2), zero_count})),
        layout("activate", lifecycle::ActivateContact{contact_id()}, contact_bytes),
        layout("deactivate", lifecycle::DeactivateContact{contact_id()}, contact_bytes),
        layout("delete contact", lifecycle::DeleteContact{contact_id()}, contact_bytes),
        layout(
            "end action",
            lifecycle::EndAction{domain_identifiers::ActionIdValue::from_str(action_text).value()},
            text(action_text)),
        layout("delete action",
               lifecycle::DeleteAction{
                   domain_identifiers::ActionIdValue::from_str(action_text).value()},
               text(action_text)),
    });
}

TEST(PeoplePayloadLayout, ContactAdditionsAndEdits) {
    // Shared by the planOn row, which spells its bytes out, and the addition row, where the same
    // bytes appear as index(0) and june_17.
    const add_contact::ContactNextAction plan_on{
        add_contact::ContactNextAction::PlanOn{day("2026-06-17")}};
    // An edit with nothing changed still names its contact: 44 bytes of identifier and five
    // indices of 4 make 64. In the last row changed("") is index 1 with a zero length, which
    // empties the field, while the index 0 before it leaves a field alone. The final 1, 1, 0 read
    // as a changed group, Partner, and an untouched avatar.
    wire::testing::expect_layouts({
        layout("planOn", plan_on,
               concat({hex("00 00 00 00 0A 00 00 00 00 00 00 00"),
                       Bytes{'2', '0', '2', '6', '-', '0', '6', '-', '1', '7'}})),
        layout("schedule",
               add_contact::ContactNextAction{
                   add_contact::ContactNextAction::Schedule{"Coffee", day("2026-06-17")}},
               concat({hex("01 00 00 00"), text("Coffee"), june_17})),
        layout("an addition",
               add_contact::ContactAdd{"Ada", "Lovelace", "Maths", ContactGroup::Network, plan_on,
                                       avatar::AvatarEdit{avatar::AvatarEdit::Remove{}}},
               concat({text("Ada"), text("Lovelace"), text("Maths"), index(3), index(0), june_17,
                       index(2)})),
        layout("an edit leaving everything unchanged",
               update_contact::ContactEdit{contact_id(),
                                           TextOperationValue::unchanged(),
                                           TextOperationValue::unchanged(),
                                           TextOperationValue::unchanged(),
                                           ContactGroupOperationValue::unchanged(),
                                           {avatar::AvatarEdit::Unchanged{}}},
               concat({text(contact_text), index(0), index(0), index(0), index(0), index(0)})),
        layout(
            "an edit moving the contact",
            update_contact::ContactEdit{contact_id(),
                                        TextOperationValue::changed("Ann"),
                                        TextOperationValue::unchanged(),
                                        TextOperationValue::changed(""),
                                        ContactGroupOperationValue::changed(ContactGroup::Partner),
                                        {avatar::AvatarEdit::Unchanged{}}},
            concat({text(contact_text), index(1), text("Ann"), index(0), index(1), text(""),
                    index(1), index(1), index(0)})),
    });
}

TEST(PeoplePayloadLayout, AvatarEdits) {
    // The png row splits into 4 bytes of case index, 8 of picture length, the 3 picture bytes, a
    // presence flag of 1, 8 of extension length and 3 letters, 27 in all. Without an extension the
    // flag is 0 and nothing follows it, so an empty picture takes 4 + 8 + 1 = 13 bytes. Setting an
    // empty picture is still a different edit from Remove, which is index 2 alone.
    wire::testing::expect_layouts({
        layout("unchanged", avatar::AvatarEdit{avatar::AvatarEdit::Unchanged{}}, "00 00 00 00"),
        layout("remove", avatar::AvatarEdit{avatar::AvatarEdit::Remove{}}, "02 00 00 00"),
        layout("set three bytes as png",
               avatar::AvatarEdit{avatar::AvatarEdit::Set{{{1, 2, 3}, "png"}}},
               "01 00 00 00 03 00 00 00 00 00 00 00 01 02 03 01 03 00 00 00 00 00 00 00 70 6E 67"),
        layout("set nothing without an extension",
               avatar::AvatarEdit{avatar::AvatarEdit::Set{{{}, std::nullopt}}},
               "01 00 00 00 00 00 00 00 00 00 00 00 00"),
    });
}

// The shell sends the file name's extension as it found it; the core reads it as the name of the
// asset's content file.
TEST(PeoplePayloadLayout, TheCoreChecksAvatarExtensions) {
    // Holds everything but the extension fixed, with the presence flag at 1. It builds both the
    // input and the expected output, so a row differs only in the text it sends and keeps.
    const auto picture = [](const std::string& extension) {
        return concat({index(1), hex("03 00 00 00 00 00 00 00 01 02 03 01"), text(extension)});
    };
    // A row with kept set expects that extension to be written back and leaves refusal empty; a
    // row without it expects the exact refusal message.
    const struct {
        const char* name;
        // A std::string and not a pointer, because the last row contains a zero byte. Its explicit
        // length of 3 keeps the "b" that a plain literal conversion would cut off.
        std::string sent;
        std::optional<std::string> kept;
        std::string refusal;
    } cases[] = {
        {"a dot and capitals", ".PNG", "png", ""},
        {"blanks around", " jpeg\t", "jpeg", ""},
        {"dots only", "...", std::nullopt,
         "invalid value: asset content extension cannot be empty"},
        {"blanks only", "  ", std::nullopt,
         "invalid value: asset content extension cannot be empty"},
        {"a slash", "a/b", std::nullopt,
         "invalid value: asset content extension cannot contain path separators"},
        {"a backslash", "a\\b", std::nullopt,
         "invalid value: asset content extension cannot contain path separators"},
        {"a zero", std::string("a\0b", 3), std::nullopt,
         "invalid value: asset content extension cannot contain path separators"},
    };
    // The ASSERT checks inside the two helpers return from the helper and not from this test, so
    // later rows still run after a failing one, and the trace names the row.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        if (row.kept) {
            // The length is rewritten along with the text: ".PNG" arrives with a count of 4 and
            // goes back as "png" with a count of 3.
            testing::expect_the_core_writes_canonically<avatar::AvatarEdit>(picture(row.sent),
                                                                            picture(*row.kept));
        } else {
            testing::expect_the_core_refuses<avatar::AvatarEdit>(picture(row.sent), row.refusal);
        }
    }
}

TEST(PeoplePayloadLayout, UserAndGroupEditsAndTheEndOfOnboarding) {
    // The untouched user edit is four indices of 4 bytes each, three texts and the avatar. In the
    // group row the leading 2 is the group itself and the 1 after it marks the name as changed.
    // Contexts follow their count of 2 back to back, each as a group index and a text, with
    // nothing in between.
    wire::testing::expect_layouts({
        layout("a user edit leaving everything unchanged",
               update_user::UserEdit{TextOperationValue::unchanged(),
                                     TextOperationValue::unchanged(),
                                     TextOperationValue::unchanged(),
                                     {avatar::AvatarEdit::Unchanged{}}},
               "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"),
        layout("a new name for the group at index 2",
               update_group::GroupEdit{ContactGroup::Guide, TextOperationValue::changed("Mentors"),
                                       TextOperationValue::unchanged()},
               concat({hex("02 00 00 00 01 00 00 00"), text("Mentors"), hex("00 00 00 00")})),
        layout("onboarding completed without group contexts",
               complete_onboarding::OnboardingCompletion{day("2026-06-17"), {}},
               concat({june_17, zero_count})),
        layout("onboarding completed with two contexts",
               complete_onboarding::OnboardingCompletion{
                   day("2026-06-17"),
                   {{ContactGroup::Align, "Team"}, {ContactGroup::Partner, "Clients"}}},
               concat({june_17, hex("02 00 00 00 00 00 00 00"), index(0), text("Team"), index(1),
                       text("Clients")})),
    });
}

TEST(PeoplePayloadLayout, RefusesCaseIndicesPastTheLastCase) {
    using wire::testing::refused_index;
    // Each index is the first one past the end: 2 for the two-case variants, 3 for the avatar edit
    // and 4 for the groups. The group index comes with a complete empty context behind it, so the
    // refusal cannot stem from missing bytes, and it names the nested ContactGroup and not the
    // payload around it. The last row announces 5 bytes while 2 follow.
    wire::testing::expect_refusals({
        refused_index<IndividualTarget>("target index 2", index(2), "IndividualTarget", 2, 2),
        refused_index<add_contact::ContactNextAction>("next action index 2", index(2),
                                                      "ContactNextAction", 2, 2),
        refused_index<avatar::AvatarEdit>("avatar index 3", index(3), "AvatarEdit", 3, 3),
        refused_index<complete_onboarding::GroupContext>(
            "group index 4", concat({index(4), zero_count}), "ContactGroup", 4, 4),
        wire::testing::refused_short<avatar::AvatarContent>(
            "more bytes announced than follow", hex("05 00 00 00 00 00 00 00 01 02"), 5, 2),
    });
}

TEST(PeoplePayloadLayout, TheCoreChecksIdentifiersAndDays) {
    using testing::expect_the_core_refuses;
    using testing::expect_the_core_writes_canonically;
    {
        SCOPED_TRACE("a target that is no UUID");
        const auto bytes = concat({index(1), text("contact-1")});
        // Checks only that decoding fails and leaves the wording of the message open; the date
        // case below compares the full text.
        EXPECT_FALSE(wire::decode<IndividualTarget>(bytes, wire::Side::core).has_value());
    }
    {
        SCOPED_TRACE("a planned day that is no date");
        expect_the_core_refuses<add_contact::ContactNextAction>(
            concat({index(0), text("tomorrow")}), testing::date_refusal);
    }
    {
        SCOPED_TRACE("a check-in day with blanks");
        // The sent date counts 12 characters with its blanks, while the expected one is june_17
        // with its count of 10.
        expect_the_core_writes_canonically<complete_onboarding::OnboardingCompletion>(
            concat({text(" 2026-06-17 "), zero_count}), concat({june_17, zero_count}));
    }
    {
        SCOPED_TRACE("a contact in upper case with blanks");
        // Covers the identifier on two routes: inside a target, where it is converted to the
        // document's ContactId and back, and then as the sole field of a payload with no index in
        // front.
        expect_the_core_writes_canonically<IndividualTarget>(
            concat({index(1), text(contact_text_loose)}), concat({index(1), text(contact_text)}));
        expect_the_core_writes_canonically<lifecycle::DeleteContact>(text(contact_text_loose),
                                                                     text(contact_text));
    }
    {
        SCOPED_TRACE("an edited contact that is no UUID");
        // The five zeros are valid unchanged patches, so the identifier is the one part that can
        // cause the refusal.
        const auto bytes =
            concat({text("nobody"), index(0), index(0), index(0), index(0), index(0)});
        EXPECT_FALSE(
            wire::decode<update_contact::ContactEdit>(bytes, wire::Side::core).has_value());
    }
}

}  // namespace
}  // namespace orvella::commands
