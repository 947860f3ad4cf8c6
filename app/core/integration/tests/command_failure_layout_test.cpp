// Command failures on the bridge: the index alone, or followed by the blocked reason, the refused
// group name's reason, the refused text's field and reason, the refused picture's reason, the
// open action already there, why the device could not store the change or the blank required
// text's field.
#include <gtest/gtest.h>

#include "app/core/integration/command_failure.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::integration::command {
namespace {

using domain::people::group_name::GroupNameRefusal;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::text;

// The same text builds the identifier and its expected bytes, so the duplicate-action row shows
// that the id travels as text and not as sixteen raw bytes.
constexpr const char* action_text = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// An index takes four bytes with the lowest first, and a payload that is itself an enumeration
// adds four more. "0A 00 00 00 08 00 00 00" is thus failure 10, Blocked, followed by reason 8,
// JournalTaskCompleted. Inserting or reordering a failure or a reason shifts the numbers after it
// and breaks these rows.
TEST(CommandFailureLayout, EachFailureIsItsIndexThenItsPayload) {
    // Failures without a payload, such as NotFound, are four bytes long. A text payload puts its
    // length in eight bytes before its characters, so the required last name takes 4 + 8 + 8 = 20
    // bytes. AvatarRefused ends in a one-byte flag: 00 when the second field is left out, 01 when
    // it is set to true.
    wire::testing::expect_layouts({
        layout("not found", CommandFailure{CommandFailure::NotFound{}}, "00 00 00 00"),
        layout("unsaved edits", CommandFailure{CommandFailure::UnsavedEdits{}}, "02 00 00 00"),
        layout("an open action already there",
               CommandFailure{CommandFailure::DuplicateOpenAction{
                   domain_identifiers::ActionIdValue::from_str(action_text).value()}},
               concat({index(5), text(action_text)})),
        layout("blocked by a completed journal task",
               CommandFailure{CommandFailure::Blocked{ChangeBlocked::JournalTaskCompleted}},
               "0A 00 00 00 08 00 00 00"),
        layout("blocked by a contact planned as a next action",
               CommandFailure{CommandFailure::Blocked{ChangeBlocked::ContactPlannedAsNextAction}},
               "0A 00 00 00 0A 00 00 00"),
        layout("blocked by an inactive contact",
               CommandFailure{CommandFailure::Blocked{ChangeBlocked::ContactInactive}},
               "0A 00 00 00 0B 00 00 00"),
        layout("an expired confirmation", CommandFailure{CommandFailure::ConfirmationExpired{}},
               "0B 00 00 00"),
        layout("an incomplete workflow", CommandFailure{CommandFailure::WorkflowIncomplete{}},
               "0F 00 00 00"),
        layout("a group name taken",
               CommandFailure{CommandFailure::GroupNameRefused{GroupNameRefusal::Taken}},
               "10 00 00 00 03 00 00 00"),
        layout("a group name with hidden characters",
               CommandFailure{CommandFailure::GroupNameRefused{GroupNameRefusal::HiddenCharacters}},
               "10 00 00 00 04 00 00 00"),
        layout("a first name too long",
               CommandFailure{
                   CommandFailure::TextRefused{"firstName", validation::TextRefusal::TooLong}},
               concat({index(17), text("firstName"), index(1)})),
        layout("a picture refused",
               CommandFailure{CommandFailure::AvatarRefused{"encrypt: no recipient"}},
               concat({index(18), text("encrypt: no recipient"), hex("00")})),
        layout("a picture too large",
               CommandFailure{CommandFailure::AvatarRefused{"asset is too large", true}},
               concat({index(18), text("asset is too large"), hex("01")})),
        layout("not stored on a full disk",
               CommandFailure{
                   CommandFailure::NotStored{effects::storage::StorageFailureKind::DiskFull}},
               "13 00 00 00 00 00 00 00"),
        layout("not stored in a folder that cannot be written",
               CommandFailure{
                   CommandFailure::NotStored{effects::storage::StorageFailureKind::NotWritable}},
               "13 00 00 00 01 00 00 00"),
        layout("a last name required", CommandFailure{CommandFailure::ValueRequired{"lastName"}},
               concat({index(20), text("lastName")})),
    });
}

// Each row uses the first index past the end of its enumeration: failures run from 0 to 20,
// storage kinds from 0 to 1, text refusals from 0 to 5 and blocked reasons from 0 to 11. Adding a
// case to one of them makes its row's index readable, so the row has to move up with it.
TEST(CommandFailureLayout, UnknownIndicesAreRefused) {
    // For a nested refusal the bytes before the bad index must be valid, or reading would stop
    // earlier and name another type. The text refusal therefore carries index 17 and a field name
    // before its index 6, and the error names TextRefusal instead of CommandFailure.
    wire::testing::expect_refusals({
        wire::testing::refused_index<CommandFailure>("a twenty-second failure", index(21),
                                                     "CommandFailure", 21, 21),
        wire::testing::refused_index<CommandFailure>(
            "a third storage failure", concat({index(19), index(2)}), "StorageFailureKind", 2, 2),
        wire::testing::refused_index<CommandFailure>("a seventh text refusal",
                                                     concat({index(17), text("name"), index(6)}),
                                                     "TextRefusal", 6, 6),
        wire::testing::refused_index<CommandFailure>(
            "a thirteenth blocked reason", concat({index(10), index(12)}), "ChangeBlocked", 12, 12),
    });
}

TEST(CommandFailureLayout, BlockedAndRefusedNamesNeverCompareEqual) {
    // Both sides hold a single enumeration value as their payload, so the comparison has to take
    // account of which failure it is as well as the value inside.
    EXPECT_NE((CommandFailure{CommandFailure::Blocked{ChangeBlocked::ActionNotRecurring}}),
              (CommandFailure{CommandFailure::GroupNameRefused{GroupNameRefusal::TooLong}}));
    // Two failures built separately with the same reason are equal, which is what lets tests
    // compare a recorded answer with one they build themselves.
    EXPECT_EQ((CommandFailure{CommandFailure::Blocked{ChangeBlocked::AlreadyActive}}),
              (CommandFailure{CommandFailure::Blocked{ChangeBlocked::AlreadyActive}}));
}

}  // namespace
}  // namespace orvella::integration::command
