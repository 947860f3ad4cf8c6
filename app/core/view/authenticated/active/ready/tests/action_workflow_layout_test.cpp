// Byte layouts of the workflows that add or edit an action: the recipient choices and selection,
// the refusal of a save, the form and the workflow around them, as the core writes them and the
// shell reads them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {
namespace {

using components::command::CommandAction;
using components::testing::plain_command;
using components::testing::plain_command_bytes;
using components::testing::time_changed;
using components::testing::time_changed_bytes;
using ::orvella::commands::individual::IndividualTarget;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused_index;
using wire::testing::text;
using wire::testing::zero_count;
using Selection = ActionTargetSelectionViewModel;

// The same text serves twice: parsed into the contact id of the value, and written out as the
// expected bytes. An id therefore has to travel as its text form, not as sixteen raw bytes.
constexpr const char* kRecipientContact = "0f8fad5b-d9cb-469f-a165-70867728950e";
// The failure stores this id as plain optional text, so it is used here without being parsed.
constexpr const char* kExistingAction = "9b2c5d1e-0000-4000-8000-000000000001";

IndividualTarget contact_target() {
    return {
        IndividualTarget::Contact{documents::id::ContactId::from_str(kRecipientContact).value()}};
}

// The members are listed in the order they are written: label, selected flag, target, then the
// event sent when the choice is picked. time_changed() serves as that event because its bytes are
// known from time_changed_bytes().
ActionTargetChoiceViewModel choice(std::string label, bool selected, IndividualTarget target) {
    return {std::move(label), selected, std::move(target), time_changed()};
}

// An empty "Repeats" section: no recurrence chosen or offered, no dates, no expression.
RecurrenceSectionViewModel bare_recurrence() {
    // Each member here has its counterpart in bare_recurrence_bytes(), in the same order. A field
    // added to the section has to be added to both functions.
    return {components::form::FormFieldId::ActionRecurrence,
            "Repeats",
            {::orvella::workspace_activity::workflows::action::RecurrenceSelection::None{}},
            std::nullopt,
            std::nullopt,
            {},
            std::nullopt};
}

// In order: the field id as a four-byte index, the label, index 0 for the None selection, two zero
// bytes for two absent optionals, an eight-byte zero count for the empty list, and one more zero
// byte for the last absent optional.
Bytes bare_recurrence_bytes() {
    return concat(
        {index(static_cast<std::uint32_t>(components::form::FormFieldId::ActionRecurrence)),
         text("Repeats"), index(0), hex("00 00"), zero_count, hex("00")});
}

// Everything but the failure is fixed: no recipient to choose, a form without sections, and a save
// command that is disabled. The tests can then tell exactly which bytes the failure adds.
ActionWorkflowViewModel bare_workflow(std::optional<ActionWorkflowFailureViewModel> failure) {
    return {"Add action",
            std::move(failure),
            {Selection::Immutable{}},
            {},
            bare_recurrence(),
            plain_command("Save action", CommandAction::SaveAction, false),
            plain_command("Cancel", CommandAction::Cancel)};
}

// The caller passes the failure with its presence byte included. index(1) is the Immutable
// selection and zero_count the form without sections.
Bytes bare_workflow_bytes(const Bytes& failure) {
    return concat({text("Add action"), failure, index(1), zero_count, bare_recurrence_bytes(),
                   plain_command_bytes("Save action", CommandAction::SaveAction, false),
                   plain_command_bytes("Cancel", CommandAction::Cancel)});
}

TEST(ActionWorkflowLayout, RecipientsSelectionsAndFailures) {
    // Each row gives a name, a value and its bytes. Indexes take four bytes and counts eight,
    // lowest byte first: one option is "01 00 00 00 00 00 00 00". A User target is index 0 with
    // nothing after it, while a Contact is index 1 followed by the id text. An empty label is
    // written as a zero count, which is why the empty Selectable ends in two of them.
    wire::testing::expect_layouts({
        layout("UserChoice", choice("Ada", true, {IndividualTarget::User{}}),
               concat({text("Ada"), hex("01"), index(0), time_changed_bytes()})),
        layout("ContactChoice", choice("Grace Hopper", false, contact_target()),
               concat({text("Grace Hopper"), hex("00"), index(1), text(kRecipientContact),
                       time_changed_bytes()})),
        layout("Immutable", Selection{Selection::Immutable{}}, "01 00 00 00"),
        layout("EmptySelectable", Selection{Selection::Selectable{}},
               concat({index(0), zero_count, zero_count})),
        layout(
            "SelectableWithChoices",
            Selection{Selection::Selectable{
                "Who is this for?", std::vector{choice("Ada", false, {IndividualTarget::User{}})}}},
            concat({index(0), text("Who is this for?"), hex("01 00 00 00 00 00 00 00"), text("Ada"),
                    hex("00"), index(0), time_changed_bytes()})),
        layout("RecipientUnavailable",
               ActionWorkflowFailureViewModel{"This person can no longer be chosen.", std::nullopt},
               concat({text("This person can no longer be chosen."), hex("00")})),
        layout("Duplicate",
               ActionWorkflowFailureViewModel{"Action already exists", kExistingAction},
               concat({text("Action already exists"), hex("01"), text(kExistingAction)})),
        layout("FormWithoutSections", ActionFormViewModel{}, zero_count),
    });
}

TEST(ActionWorkflowLayout, TheWorkflowWithAndWithoutAFailure) {
    // Without a failure the optional is the single byte 00. With one it is 01, the message, and
    // then another 00 for the existing action id that is absent inside it.
    wire::testing::expect_layouts({
        layout("WithoutFailure", bare_workflow(std::nullopt), bare_workflow_bytes(hex("00"))),
        layout("WithFailure",
               bare_workflow(ActionWorkflowFailureViewModel{"Refused", std::nullopt}),
               bare_workflow_bytes(concat({hex("01"), text("Refused"), hex("00")}))),
    });
}

TEST(ActionWorkflowLayout, AddingIsCaseThreeAndEditingCaseFour) {
    using W = WorkspaceActivityWorkflowViewModel;
    // Both cases carry the same workflow bytes, so the leading index alone tells the shell whether
    // an action is added or edited. Inserting or reordering cases before these two would shift 3
    // and 4 and break the reading side.
    wire::testing::expect_layouts({
        layout("ActionIsThree", W{W::Action{bare_workflow(std::nullopt)}},
               concat({index(3), bare_workflow_bytes(hex("00"))})),
        layout("EditActionIsFour", W{W::EditAction{bare_workflow(std::nullopt)}},
               concat({index(4), bare_workflow_bytes(hex("00"))})),
    });
    // The contents are identical, so this checks that the case itself takes part in the
    // comparison.
    EXPECT_NE(W{W::Action{bare_workflow(std::nullopt)}},
              W{W::EditAction{bare_workflow(std::nullopt)}});
}

TEST(ActionWorkflowLayout, AnUnknownSelectionIsRefused) {
    // The selection has two cases, 0 for Selectable and 1 for Immutable, so 2 is the first index
    // outside the range. It must be refused rather than read as one of the two.
    wire::testing::expect_refusals({
        refused_index<Selection>("IndexTwo", index(2), "ActionTargetSelectionViewModel", 2, 2),
    });
}

TEST(ActionWorkflowLayout, SelectablesInDifferentBoxesAreEqualAndHashAlike) {
    const Selection first{Selection::Selectable{
        "Who?", std::vector{choice("Ada", true, {IndividualTarget::User{}})}}};
    // Equality and hash have to go by the contents of the options, not by where they are stored.
    // Equal values with different hashes would break any hashed lookup.
    const Selection second = first;
    EXPECT_EQ(first, second);
    EXPECT_EQ(wire::hash(first), wire::hash(second));
    // An empty Selectable is still not the same as Immutable: one offers a choice with no options,
    // the other offers no choice.
    EXPECT_NE(Selection{Selection::Selectable{}}, Selection{Selection::Immutable{}});
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
