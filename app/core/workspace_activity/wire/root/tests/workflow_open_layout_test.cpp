// Byte layouts of the requests to open a workflow, as both sides read and write them.
#include <gtest/gtest.h>

#include <string>

#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/workspace_activity/active/update/workflow_open.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::workspace_activity::workflow_open_layout {
namespace {

using active::ActiveWorkspaceWorkflowOpen;
using documents::people::group::ContactGroup;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::text;

// Pins the bytes of each request to open a workflow and the refusals of malformed ones. Most cases
// carry an identifier, so one text serves for contacts, occurrences, entries and actions, and the
// case index is what tells their bytes apart. Further tests decode bad and padded identifiers for
// the core, where an identifier's text is parsed while the request is read.
constexpr const char* kContactText = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Gives the contact in the typed form the requests hold; `value()` depends on the constant being a
// valid identifier.
domain_identifiers::ContactIdValue contact_value() {
    return domain_identifiers::ContactIdValue::from_str(kContactText).value();
}

// The core's refusal of a text that is not an identifier.
std::string identifier_refusal(const std::string& text) {
    // Only for texts that do not parse, because `error()` is read without a check.
    return "invalid value: " +
           domain_identifiers::ContactIdValue::from_str(text).error().description;
}

// The rows run through the indices 0 to 13 in order, so a case added in the middle shows up as a
// shift in the rows after it.
TEST(WorkflowOpenLayout, EveryCase) {
    using O = ActiveWorkspaceWorkflowOpen;
    // Expected bytes for a case whose whole payload is one identifier: the index, then the text
    // with its length.
    const auto id = [](std::uint32_t case_index) {
        return concat({index(case_index), text(kContactText)});
    };
    // The three values below have different types but come from the same text, which lets `id`
    // describe the bytes of each.
    const auto occurrence = domain_identifiers::OccurrenceIdValue::from_str(kContactText).value();
    const auto entry = domain_identifiers::EntryIdValue::from_str(kContactText).value();
    const auto action = domain_identifiers::ActionIdValue::from_str(kContactText).value();
    // The target holds a document's `ContactId` instead of a `ContactIdValue`, yet its row expects
    // the same text on the wire.
    const auto contact_target = orvella::commands::individual::IndividualTarget{
        orvella::commands::individual::IndividualTarget::Contact{
            documents::id::ContactId::from(contact_value())}};
    // AddContact takes five bytes without a group and nine with one: index 0, the tag 01 and group
    // 3 for `Network`. EditGroup's group is required, so no tag stands before its index.
    // AddActionForContact has two indices, 5 for the case and 1 for a contact target, before the
    // identifier.
    wire::testing::expect_layouts({
        layout("AddContactWithoutGroup", O{O::AddContact{}}, hex("00 00 00 00 00")),
        layout("AddContactNetwork", O{O::AddContact{ContactGroup::Network}},
               hex("00 00 00 00 01 03 00 00 00")),
        layout("EditContact", O{O::EditContact{contact_value()}}, id(1)),
        layout("EditUser", O{O::EditUser{}}, index(2)),
        layout("EditGroupGuide", O{O::EditGroup{ContactGroup::Guide}},
               hex("03 00 00 00 02 00 00 00")),
        layout("AddAction", O{O::AddAction{}}, index(4)),
        layout("AddActionForUser",
               O{O::AddActionFor{{orvella::commands::individual::IndividualTarget::User{}}}},
               hex("05 00 00 00 00 00 00 00")),
        layout("AddActionForContact", O{O::AddActionFor{contact_target}},
               concat({index(5), index(1), text(kContactText)})),
        layout("RecordInteraction", O{O::RecordInteraction{}}, index(6)),
        layout("EditAction", O{O::EditAction{occurrence}}, id(7)),
        layout("EditCompletedEntry", O{O::EditCompletedEntry{entry}}, id(8)),
        layout("DeleteAction", O{O::DeleteAction{action}}, id(9)),
        layout("EndAction", O{O::EndAction{action}}, id(10)),
        layout("DeleteContact", O{O::DeleteContact{contact_value()}}, id(11)),
        layout("DeactivateContact", O{O::DeactivateContact{contact_value()}}, id(12)),
        layout("ActivateContact", O{O::ActivateContact{contact_value()}}, id(13)),
    });
}

// The rows reach the group in two ways, behind an option tag in AddContact and directly in
// EditGroup.
TEST(WorkflowOpenLayout, RefusedBytes) {
    using wire::testing::refused;
    using wire::testing::refused_index;
    // ShortIdentifier announces 0x24, or 36, characters but holds a single byte after the length.
    // The message counts from there: 36 needed, 1 remaining. In GroupTag2 the fifth byte is the
    // option tag, and 2 is neither absent nor present.
    wire::testing::expect_refusals({
        refused_index<ActiveWorkspaceWorkflowOpen>("Index14", index(14),
                                                   "ActiveWorkspaceWorkflowOpen", 14, 14),
        refused<ActiveWorkspaceWorkflowOpen>(
            "GroupTag2", hex("00 00 00 00 02"),
            "invalid value: integer `2`, expected an option tag 0 or 1",
            "Incorrect value for option tag: 2"),
        refused_index<ActiveWorkspaceWorkflowOpen>("GroupIndex4", hex("03 00 00 00 04 00 00 00"),
                                                   "ContactGroup", 4, 4),
        refused_index<ActiveWorkspaceWorkflowOpen>("TargetIndex2", hex("05 00 00 00 02 00 00 00"),
                                                   "IndividualTarget", 2, 2),
        refused<ActiveWorkspaceWorkflowOpen>(
            "ShortIdentifier", concat({index(1), hex("24 00 00 00 00 00 00 00 30")}),
            "unexpected end of input: needed 36 bytes, 1 remain", "Input is too small"),
    });
}

// Identifier payloads are parsed by the core, whichever case carries them; the shell reads the
// same declarations and so refuses them too.
TEST(WorkflowOpenLayout, IdentifierTextIsChecked) {
    // These are the cases whose layout above is the index followed directly by an identifier. A
    // new case of that form belongs in this list too.
    for (const std::uint32_t case_index : {1U, 7U, 8U, 9U, 10U, 11U, 12U, 13U}) {
        // Adds the case index to failures inside the loop, which would otherwise look the same for
        // each case.
        SCOPED_TRACE(case_index);
        // The text is complete and its length correct, so the only thing left to refuse is its
        // content.
        const Bytes bytes = concat({index(case_index), text("not an identifier")});
        const auto decoded = wire::decode<ActiveWorkspaceWorkflowOpen>(bytes, wire::Side::core);
        // Leaves the test before `error()` is read on a request that decoded.
        ASSERT_FALSE(decoded.has_value());
        // The contact parser's description is expected for occurrence, entry and action cases as
        // well, so those parsers have to word this refusal alike.
        EXPECT_EQ(decoded.error().message, identifier_refusal("not an identifier"));
    }
    // The blanks are part of the encoded text and its length, so it is the parser that has to drop
    // them.
    const Bytes blanks = concat({index(1), text(std::string(" ") + kContactText + " ")});
    // Comparing with a request built from the bare text shows that the decoded one keeps no trace
    // of the padding.
    EXPECT_EQ(
        wire::decode<ActiveWorkspaceWorkflowOpen>(blanks, wire::Side::core).value(),
        ActiveWorkspaceWorkflowOpen{ActiveWorkspaceWorkflowOpen::EditContact{contact_value()}});
}

}  // namespace
}  // namespace orvella::workspace_activity::workflow_open_layout
