// Byte layouts of the action workflows, their shared form with its recurrence section and custom
// editor, and the action confirmations.
#include <gtest/gtest.h>

#include <string>

#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/workspace_activity/workflows/action/action_form_event.hpp"
#include "app/core/workspace_activity/workflows/action/action_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/action_edit/edit_action_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_events.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::workspace_activity::workflows {
namespace {

using action::ActionFormEvent;
using action::ActionWorkflowEvent;
using action::RecurrenceSectionEvent;
using action::RecurrenceSelection;
using action::recurrence_editor::RecurrenceEditorEvent;
using action_delete::ActionDeleteWorkflowEvent;
using action_edit::EditActionWorkflowEvent;
using action_end::ActionEndWorkflowEvent;
using forms::forms::text::content::ContentSource;
using next_action_form::NextActionFormEvent;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused;
using wire::testing::refused_index;
using wire::testing::text;

// A well-formed identifier, needed because the test parses it before use; the expected bytes spell
// the same text.
constexpr const char* action_contact = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Wraps a section event in the form's Recurrence case, which is why the expected bytes of its rows
// have index 5 at the form's level.
ActionFormEvent recurrence_step(RecurrenceSectionEvent event) {
    return {ActionFormEvent::Recurrence{std::move(event)}};
}

// Adds one more level for the custom editor: a Frequency event comes out as index 5 for the form,
// 4 for EditCustom and 0 for the editor's own case, followed by its text.
ActionFormEvent recurrence_editor_step(RecurrenceEditorEvent event) {
    return recurrence_step({RecurrenceSectionEvent::EditCustom{std::move(event)}});
}

// Covers form cases 0 to 4; case 5, the recurrence, has a test of its own. A case is written as a
// four-byte index with the low byte first, followed by its payload, and an enumeration inside a
// payload takes the same form. KindCommitment is therefore 01 00 00 00 for SelectKind and 01 00 00
// 00 for Commitment.
TEST(ActionWorkflowEventsLayout, TheFormsCases) {
    // The contact goes in as a parsed identifier, while the expected bytes hold the constant as
    // text, so the row also shows that parsing and writing give back the same characters.
    const auto contact = orvella::commands::individual::IndividualTarget{
        orvella::commands::individual::IndividualTarget::Contact{documents::id::ContactId::from(
            domain_identifiers::ContactIdValue::from_str(action_contact).value())}};
    // The rows pin nesting as well as numbering. TargetUser is two zero indices, SelectTarget and
    // then User, with nothing after them because User has no payload. EditTitle puts the text
    // before its source, where User is 0. EditDateExpression goes through the date picker's case
    // 1, and its empty text is only a zero count with no characters behind it.
    wire::testing::expect_layouts({
        layout("TargetUser",
               ActionFormEvent{ActionFormEvent::SelectTarget{
                   {orvella::commands::individual::IndividualTarget::User{}}}},
               "00 00 00 00 00 00 00 00"),
        layout("TargetContact", ActionFormEvent{ActionFormEvent::SelectTarget{contact}},
               concat({index(0), index(1), text(action_contact)})),
        layout("KindCommitment",
               ActionFormEvent{ActionFormEvent::SelectKind{
                   documents::work::action_kind::ActionKind::Commitment}},
               "01 00 00 00 01 00 00 00"),
        layout("EditTitle",
               ActionFormEvent{ActionFormEvent::EditTitle{{"Call", ContentSource::User}}},
               concat({index(2), text("Call"), index(0)})),
        layout("EditDateExpression",
               ActionFormEvent{ActionFormEvent::EditDate{
                   {forms::forms::date::date_picker::DatePickerEvent::EditExpression{""}}}},
               concat({index(3), index(1), wire::testing::zero_count})),
        layout("OwnerTheirs",
               ActionFormEvent{
                   ActionFormEvent::SelectOwner{documents::work::action_kind::Owner::Theirs}},
               "04 00 00 00 01 00 00 00"),
    });
}

// Walks the section's cases 0 to 6 and, below case 4, the editor's cases 0 to 7. The position of a
// case is its number on the wire, so reordering cases in either event breaks these rows even if
// the C++ still compiles.
TEST(ActionWorkflowEventsLayout, TheRecurrenceSectionAndItsEditor) {
    // Optional texts and booleans take a single byte, not a four-byte index, so those rows use raw
    // hex. StartingCleared is 01 00 00 00 for the case and 00 for an absent text; StartingDate
    // ends in tag 01 and then the date's text. OrdinalModeOn likewise closes with one byte 01. The
    // editor's values, such as "+3" or "31", travel as text exactly as given, so their meaning is
    // not settled by the layout.
    wire::testing::expect_layouts({
        layout("SelectNone",
               recurrence_step({RecurrenceSectionEvent::Select{{RecurrenceSelection::None{}}}}),
               concat({index(5), index(0), index(0)})),
        layout("SelectOffered",
               recurrence_step(
                   {RecurrenceSectionEvent::Select{{RecurrenceSelection::Selected{"daily"}}}}),
               concat({index(5), index(0), index(1), text("daily")})),
        layout("SelectCustom",
               recurrence_step({RecurrenceSectionEvent::Select{{RecurrenceSelection::Custom{}}}}),
               concat({index(5), index(0), index(2)})),
        layout("StartingCleared", recurrence_step({RecurrenceSectionEvent::Starting{}}),
               concat({index(5), hex("01 00 00 00 00")})),
        layout("StartingDate", recurrence_step({RecurrenceSectionEvent::Starting{"2026-12-16"}}),
               concat({index(5), hex("01 00 00 00 01"), text("2026-12-16")})),
        layout("EndingDate", recurrence_step({RecurrenceSectionEvent::Ending{"2027-01-31"}}),
               concat({index(5), hex("02 00 00 00 01"), text("2027-01-31")})),
        layout("EditExpression",
               recurrence_step({RecurrenceSectionEvent::EditExpression{"every 2 weeks"}}),
               concat({index(5), index(3), text("every 2 weeks")})),
        layout("SubmitExpression", recurrence_step({RecurrenceSectionEvent::SubmitExpression{}}),
               concat({index(5), index(5)})),
        layout("DismissExpression", recurrence_step({RecurrenceSectionEvent::DismissExpression{}}),
               concat({index(5), index(6)})),
        layout("Frequency", recurrence_editor_step({RecurrenceEditorEvent::Frequency{"week"}}),
               concat({index(5), index(4), index(0), text("week")})),
        layout("Interval", recurrence_editor_step({RecurrenceEditorEvent::Interval{"+3"}}),
               concat({index(5), index(4), index(1), text("+3")})),
        layout("Weekday", recurrence_editor_step({RecurrenceEditorEvent::Weekday{"monday"}}),
               concat({index(5), index(4), index(2), text("monday")})),
        layout("MonthDay", recurrence_editor_step({RecurrenceEditorEvent::MonthDay{"31"}}),
               concat({index(5), index(4), index(3), text("31")})),
        layout("Month", recurrence_editor_step({RecurrenceEditorEvent::Month{"may"}}),
               concat({index(5), index(4), index(4), text("may")})),
        layout("OrdinalModeOn", recurrence_editor_step({RecurrenceEditorEvent::OrdinalMode{true}}),
               concat({index(5), index(4), hex("05 00 00 00 01")})),
        layout("OrdinalModeOff",
               recurrence_editor_step({RecurrenceEditorEvent::OrdinalMode{false}}),
               concat({index(5), index(4), hex("05 00 00 00 00")})),
        layout("Ordinal", recurrence_editor_step({RecurrenceEditorEvent::Ordinal{"next to last"}}),
               concat({index(5), index(4), index(6), text("next to last")})),
        layout("DayKind", recurrence_editor_step({RecurrenceEditorEvent::DayKind{"weekend day"}}),
               concat({index(5), index(4), index(7), text("weekend day")})),
    });
}

// Adding and editing share one shape: the form at 0, Save at 1 and Cancel at 2. Deletion also has
// three cases, with the next-action form at 0, but ending an action carries no form, so its
// Confirm is 0 and its Cancel is 1. The same four bytes therefore mean different things depending
// on the event type they are decoded as.
TEST(ActionWorkflowEventsLayout, WorkflowsAndConfirmations) {
    // Whole hex strings are used where no text is involved. AddDismissExpression reads as 0 for
    // the workflow's form, 5 for the recurrence and 6 for DismissExpression; EditOwner reads as 0
    // for the form, 4 for SelectOwner and 0 for Mine.
    wire::testing::expect_layouts({
        layout("AddDismissExpression",
               ActionWorkflowEvent{ActionWorkflowEvent::Form{
                   recurrence_step({RecurrenceSectionEvent::DismissExpression{}})}},
               "00 00 00 00 05 00 00 00 06 00 00 00"),
        layout("AddSave", ActionWorkflowEvent{ActionWorkflowEvent::Save{}}, "01 00 00 00"),
        layout("AddCancel", ActionWorkflowEvent{ActionWorkflowEvent::Cancel{}}, "02 00 00 00"),
        layout("EditOwner",
               EditActionWorkflowEvent{EditActionWorkflowEvent::Form{
                   {ActionFormEvent::SelectOwner{documents::work::action_kind::Owner::Mine}}}},
               "00 00 00 00 04 00 00 00 00 00 00 00"),
        layout("EditSave", EditActionWorkflowEvent{EditActionWorkflowEvent::Save{}}, "01 00 00 00"),
        layout("EditCancel", EditActionWorkflowEvent{EditActionWorkflowEvent::Cancel{}},
               "02 00 00 00"),
        layout("DeleteChooseEvent",
               ActionDeleteWorkflowEvent{
                   ActionDeleteWorkflowEvent::EditNextAction{{NextActionFormEvent::ChooseEvent{}}}},
               "00 00 00 00 00 00 00 00"),
        layout("DeleteConfirm", ActionDeleteWorkflowEvent{ActionDeleteWorkflowEvent::Confirm{}},
               "01 00 00 00"),
        layout("DeleteCancel", ActionDeleteWorkflowEvent{ActionDeleteWorkflowEvent::Cancel{}},
               "02 00 00 00"),
        layout("EndConfirm", ActionEndWorkflowEvent{ActionEndWorkflowEvent::Confirm{}},
               "00 00 00 00"),
        layout("EndCancel", ActionEndWorkflowEvent{ActionEndWorkflowEvent::Cancel{}},
               "01 00 00 00"),
    });
}

// The index rows use the first number after the last case, for example 3 where 0 to 2 are taken.
// Adding a case to one of these types makes that number valid, so its row here has to move up
// along with the layout tables.
TEST(ActionWorkflowEventsLayout, IndicesPastTheCasesAndBadPayloadsAreRefused) {
    // To reach an inner type, a row starts with valid outer indices and spoils only the last one:
    // 5, 4, 8 passes the form and the section and fails in the editor, so the refusal names
    // RecurrenceEditorEvent. The other rows spoil a payload: 2 is neither an option tag nor a
    // boolean, and three bytes cannot fill a four-byte index. Each of those pins two wordings of
    // the same failure.
    wire::testing::expect_refusals({
        refused_index<ActionWorkflowEvent>("Add", index(3), "ActionWorkflowEvent", 3, 3),
        refused_index<EditActionWorkflowEvent>("Edit", index(3), "EditActionWorkflowEvent", 3, 3),
        refused_index<ActionDeleteWorkflowEvent>("Delete", index(3), "ActionDeleteWorkflowEvent", 3,
                                                 3),
        refused_index<ActionEndWorkflowEvent>("End", index(2), "ActionEndWorkflowEvent", 2, 2),
        refused_index<ActionFormEvent>("Form", index(6), "ActionFormEvent", 6, 6),
        refused_index<ActionDeleteWorkflowEvent>("NextActionForm", concat({index(0), index(4)}),
                                                 "NextActionFormEvent", 4, 4),
        refused_index<ActionFormEvent>("Section", concat({index(5), index(7)}),
                                       "RecurrenceSectionEvent", 7, 7),
        refused_index<ActionFormEvent>("Selection", concat({index(5), index(0), index(3)}),
                                       "RecurrenceSelection", 3, 3),
        refused_index<ActionFormEvent>("Editor", concat({index(5), index(4), index(8)}),
                                       "RecurrenceEditorEvent", 8, 8),
        refused_index<ActionFormEvent>("Kind", concat({index(1), index(2)}), "ActionKind", 2, 2),
        refused_index<ActionFormEvent>("Owner", concat({index(4), index(2)}), "Owner", 2, 2),
        refused_index<ActionFormEvent>("Target", concat({index(0), index(2)}), "IndividualTarget",
                                       2, 2),
        refused<ActionFormEvent>("StartingTag", concat({index(5), hex("01 00 00 00 02")}),
                                 "invalid value: integer `2`, expected an option tag 0 or 1",
                                 "Incorrect value for option tag: 2"),
        refused<ActionFormEvent>(
            "OrdinalModeByte", concat({index(5), index(4), hex("05 00 00 00 02")}),
            "invalid value: integer `2`, expected a boolean", "Incorrect value for boolean: 2"),
        refused<ActionEndWorkflowEvent>("ThreeBytes", hex("01 00 00"),
                                        "unexpected end of input: needed 4 bytes, 3 remain",
                                        "Input is too small"),
    });
}

// The bytes are well formed here, with indices 0 and 1 and a complete text; the refusal comes from
// the identifier's own rule about its content.
TEST(ActionWorkflowEventsLayout, TheCoreRefusesATargetThatIsNotAContactIdentifier) {
    // The side is passed explicitly because the expectation is stated for decoding in the core
    // only.
    const auto refusal = wire::decode<ActionFormEvent>(
        concat({index(0), index(1), text("not a contact")}), wire::Side::core);
    // An assertion, not an expectation, so the test stops before it reads the error of a result
    // that has none.
    ASSERT_FALSE(refusal.has_value());
    // The tail of the message is taken from the identifier parser itself, so rewording its
    // description does not break this test, while the "invalid value: " prefix is fixed here.
    EXPECT_EQ(
        refusal.error().message,
        "invalid value: " +
            domain_identifiers::ContactIdValue::from_str("not a contact").error().description);
}

}  // namespace
}  // namespace orvella::workspace_activity::workflows
