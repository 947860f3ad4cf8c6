// Byte layouts of the contact form, its group and next-action choices, the contact's deletion and
// the change of its lifecycle, and the choice of the open workflow, as the core writes them and the
// shell reads them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_delete.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle_command.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle_workflow.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/group/group_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/next_action_form/next_action_mode.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/user/user_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity {
namespace {

using active::ContactDeleteCommandViewModel;
using active::ContactDeleteContactViewModel;
using active::ContactDeleteFailureViewModel;
using active::ContactDeleteImpactViewModel;
using active::ContactDeleteUnavailableReasonViewModel;
using active::ContactDeleteWorkflowViewModel;
using components::command::CommandAction;
using components::confirmation::ConfirmationUnavailableViewModel;
using components::confirmation::ConfirmationViewModel;
using components::testing::plain_command;
using components::testing::plain_command_bytes;
using components::testing::time_changed;
using components::testing::time_changed_bytes;
using contact::ContactGroupChoiceViewModel;
using contact::ContactWorkflowViewModel;
using documents::people::group::ContactGroup;
using next_action_form::NextActionModeChoiceViewModel;
using next_action_form::NextActionModeViewModel;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused_index;
using wire::testing::text;
using wire::testing::zero_count;
using Reason = ContactDeleteUnavailableReasonViewModel;

constexpr auto kChoose = CommandAction::ChooseNextAction;

// The label is used twice, for the choice and for its command, and mode_choice_bytes repeats it in
// both places. A change to one function needs the same change in the other.
NextActionModeChoiceViewModel mode_choice(bool selected, NextActionModeViewModel mode) {
    return {"Follow up", selected, mode, plain_command("Follow up", kChoose)};
}

// The mode is taken as a number and not as the enum, so the expected value is written out by the
// test: 0 for Event and 1 for Deferred. A reordered enum then fails instead of changing both sides
// together.
Bytes mode_choice_bytes(bool selected, std::uint32_t mode) {
    return concat({text("Follow up"), hex(selected ? "01" : "00"), index(mode),
                   plain_command_bytes("Follow up", kChoose)});
}

// The form of one empty section, the contact's workflow without date: title, form, the four
// group choices' count, the mode choices' count, the absent date, save, cancel.
ContactWorkflowViewModel bare_workflow() {
    // Group choices stay empty while one mode choice is present, so the two neighbouring lists
    // have different counts, 0 and 1, and cannot be swapped unnoticed.
    return {"Add Contact",
            {{{std::nullopt, std::nullopt, {}}}},
            {},
            {mode_choice(false, NextActionModeViewModel::Event)},
            std::nullopt,
            plain_command("Save", CommandAction::SaveContact, false),
            plain_command("Cancel", CommandAction::Cancel)};
}

// The caller passes the whole optional date, its presence byte included. Before it come the title,
// a count of 1 section, two zero bytes for the section's absent values, the count of its empty
// list, a zero count of group choices, and a count of 1 followed by the mode choice.
Bytes bare_workflow_bytes(const Bytes& date) {
    return concat({text("Add Contact"), hex("01 00 00 00 00 00 00 00"), hex("00 00"), zero_count,
                   zero_count, hex("01 00 00 00 00 00 00 00"), mode_choice_bytes(false, 0), date,
                   plain_command_bytes("Save", CommandAction::SaveContact, false),
                   plain_command_bytes("Cancel", CommandAction::Cancel)});
}

TEST(ContactWorkflowLayout, ModesAndChoices) {
    ContactWorkflowViewModel dated = bare_workflow();
    // Only the date differs from the bare workflow, so the two date layouts share every other
    // byte. Present, it writes 01, the text "Date", an empty value as a zero count, and 00 for the
    // picker's own absent optional.
    dated.next_action_date = components::date::DatePickerViewModel{"Date", {}, std::nullopt};
    // An enum or a case index takes four bytes with the lowest first, so Deferred is 01 00 00 00.
    // The selected flag takes a single byte, and Guide is written as index 2 in the group choice.
    wire::testing::expect_layouts({
        layout("ModeEvent", NextActionModeViewModel::Event, "00 00 00 00"),
        layout("ModeDeferred", NextActionModeViewModel::Deferred, "01 00 00 00"),
        layout("UnselectedChoiceWritesZeroBeforeItsMode",
               mode_choice(false, NextActionModeViewModel::Deferred), mode_choice_bytes(false, 1)),
        layout("SelectedChoice", mode_choice(true, NextActionModeViewModel::Event),
               mode_choice_bytes(true, 0)),
        layout("GroupChoiceIsLabelSelectedIndexAndEvent",
               ContactGroupChoiceViewModel{"Mentors", true, ContactGroup::Guide, time_changed()},
               concat({text("Mentors"), hex("01"), index(2), time_changed_bytes()})),
        layout("AbsentDateIsOneZeroByte", bare_workflow(), bare_workflow_bytes(hex("00"))),
        layout("PresentDateIsOneThenThePicker", dated,
               bare_workflow_bytes(concat({hex("01"), text("Date"), zero_count, hex("00")}))),
    });
    // Both workflows hold the same two choices and differ only in their order. Equality has to
    // notice this, because a reordered list is a different view.
    ContactWorkflowViewModel reordered = bare_workflow();
    reordered.group_choices = {{"A", false, ContactGroup::Align, time_changed()},
                               {"B", false, ContactGroup::Partner, time_changed()}};
    ContactWorkflowViewModel swapped = reordered;
    std::swap(swapped.group_choices[0], swapped.group_choices[1]);
    EXPECT_NE(reordered, swapped);
}

TEST(ContactWorkflowLayout, RefusedIndices) {
    // The label and the selected flag are valid, so reading gets as far as the group before it
    // fails. Network is 3, which makes 4 the first index without a group, and the refusal names
    // ContactGroup and not the choice around it.
    Bytes bad_group = concat({text("A"), hex("00"), index(4), time_changed_bytes()});
    // Each case uses the first index past the known ones, which is where a newly added case would
    // land. Adding a mode, reason or workflow therefore means raising the number here along with
    // the layouts.
    wire::testing::expect_refusals({
        refused_index<NextActionModeViewModel>("Mode2", index(2), "NextActionModeViewModel", 2, 2),
        refused_index<ContactGroupChoiceViewModel>("Group4", bad_group, "ContactGroup", 4, 4),
        refused_index<WorkspaceActivityWorkflowViewModel>(
            "Workflow11", index(11), "WorkspaceActivityWorkflowViewModel", 11, 11),
        refused_index<Reason>("Reason3", index(3), "ContactDeleteUnavailableReasonViewModel", 3, 3),
        refused_index<ContactDeleteWorkflowViewModel>("Delete2", index(2),
                                                      "ContactDeleteWorkflowViewModel", 2, 2),
    });
}

// The smallest confirmation the workflows below can embed: a notice with a title, a message and
// one command. The layout tests need only a known nested value, so it is used even where a review
// would be drawn in practice.
ConfirmationViewModel done_notice() {
    return {ConfirmationViewModel::Unavailable{
        ConfirmationUnavailableViewModel{"T", "M", plain_command("Done", CommandAction::Dismiss)}}};
}

// Index 1 marks the Unavailable case, and the notice's title, message and dismiss command follow.
// It must change together with done_notice, since most workflow layouts below contain these bytes.
Bytes done_notice_bytes() {
    return concat(
        {index(1), text("T"), text("M"), plain_command_bytes("Done", CommandAction::Dismiss)});
}

// A count as eight little-endian bytes.
Bytes u64_bytes(std::uint64_t value) {
    Bytes bytes;
    for (int shift = 0; shift < 64; shift += 8) {
        // The cast keeps the lowest eight bits after the shift, so the low byte goes first
        // whatever the machine's own byte order. For 258 the bytes are 02 01 and then six zeros.
        // The loop ends after shift 56, because shifting a 64-bit value by 64 is undefined.
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    return bytes;
}

// Shared by the delete and lifecycle contacts, so both check the same nested group. Its third
// value is absent and shows up as a single zero byte in network_bytes.
const contact_group::ContactGroupViewModel kNetwork{
    ContactGroup::Network, "Net", std::nullopt, icon::AppIcon::Network, color::AppColor::Network};

Bytes network_bytes() {
    // The group's index is written out as 3, so it is pinned here. The icon and the color are cast
    // from their enums, so these two lines fix their place and width but not their numbers.
    return concat({index(3), text("Net"), hex("00"),
                   index(static_cast<std::uint32_t>(icon::AppIcon::Network)),
                   index(static_cast<std::uint32_t>(color::AppColor::Network))});
}

TEST(ContactDeleteLayout, ImpactReasonsAndWorkflow) {
    // The largest count fills all eight bytes with FF, so a field narrowed to fewer bytes on the
    // way would be noticed.
    constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
    const ContactDeleteFailureViewModel failure{done_notice(), "c", {Reason::CompletedHistory{}}};
    // A copy that differs from the first failure only in its reason. The inequality at the end of
    // the test therefore holds only if equality looks at the reason.
    ContactDeleteFailureViewModel missing = failure;
    missing.reason = {Reason::MissingContact{}};
    // All three optional values are absent, which gives the three zero bytes at the end of the
    // command's layout.
    const ContactDeleteCommandViewModel neither{
        plain_command("Delete", CommandAction::DeleteContact), "Delete", std::nullopt, std::nullopt,
        std::nullopt};
    auto refused = neither;
    // The impact stays absent while the reason and its words are set. The tail is then 00 for the
    // impact, 01 with the four bytes of index 0 for CompletedHistory, and 01 before the text
    // "why".
    refused.unavailable_reason = Reason{Reason::CompletedHistory{}};
    refused.unavailable_message = "why";
    wire::testing::expect_layouts({
        layout("ImpactIsThirtyTwoBytes", ContactDeleteImpactViewModel{1, 2, 3, kMax},
               concat({hex("01 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00"),
                       hex("03 00 00 00 00 00 00 00 FF FF FF FF FF FF FF FF")})),
        layout("CompletedHistory", Reason{Reason::CompletedHistory{}}, "00 00 00 00"),
        layout("InvariantViolation", Reason{Reason::InvariantViolation{"why"}},
               concat({index(1), text("why")})),
        layout("MissingContact", Reason{Reason::MissingContact{}}, "02 00 00 00"),
        layout("FailureStartsWithIndexOne",
               ContactDeleteWorkflowViewModel{ContactDeleteWorkflowViewModel::Failure{failure}},
               concat({index(1), done_notice_bytes(), text("c"), index(0)})),
        layout("CommandWithoutImpactReasonOrMessageEndsWithThreeZeros", neither,
               concat({plain_command_bytes("Delete", CommandAction::DeleteContact), text("Delete"),
                       hex("00 00 00")})),
        layout("RefusedCommandEndsWithReasonAndItsWords", refused,
               concat({plain_command_bytes("Delete", CommandAction::DeleteContact), text("Delete"),
                       hex("00 01 00 00 00 00 01"), text("why")})),
        layout("ContactIsIdNameGroup", ContactDeleteContactViewModel{"c", "Ada", kNetwork},
               concat({text("c"), text("Ada"), network_bytes()})),
    });
    EXPECT_NE(failure, missing);
}

TEST(ContactLifecycleLayout, CommandAndReasons) {
    using active::ContactLifecycleCommandViewModel;
    using Unavailable = active::ContactLifecycleUnavailableReasonViewModel;
    const auto command = plain_command("Make active", CommandAction::ActivateContact);
    const auto command_bytes = plain_command_bytes("Make active", CommandAction::ActivateContact);
    // An absent reason ends the command with one zero byte. A present one writes 01 and then its
    // index, so AlreadyActive gives 01 01 00 00 00, where the second 01 belongs to the index. An
    // InvariantViolation without words still writes its zero count.
    wire::testing::expect_layouts({
        layout("WithoutReasonEndsWithZero",
               ContactLifecycleCommandViewModel{command, "Make active", std::nullopt},
               concat({command_bytes, text("Make active"), hex("00")})),
        layout("AlreadyActive",
               ContactLifecycleCommandViewModel{command, "Make active",
                                                Unavailable{Unavailable::AlreadyActive{}}},
               concat({command_bytes, text("Make active"), hex("01 01 00 00 00")})),
        layout("EmptyInvariantViolation", Unavailable{Unavailable::InvariantViolation{}},
               concat({index(2), zero_count})),
        layout("MissingContact", Unavailable{Unavailable::MissingContact{}}, "03 00 00 00"),
    });
    // The lifecycle reasons use indices 0 to 3, one more than the delete reasons, so the first
    // refused index is 4 here and 3 there.
    wire::testing::expect_refusals({
        refused_index<Unavailable>("Reason4", index(4),
                                   "ContactLifecycleUnavailableReasonViewModel", 4, 4),
    });
    // Neither reason carries a value, so equality can tell them apart only by comparing which case
    // is held.
    EXPECT_NE(Unavailable{Unavailable::AlreadyInactive{}},
              Unavailable{Unavailable::AlreadyActive{}});
}

TEST(ContactLifecycleLayout, WorkflowContactAndImpacts) {
    using active::ContactActivateImpactViewModel;
    using active::ContactDeactivateImpactViewModel;
    using active::ContactLifecycleChange;
    using active::ContactLifecycleConfirmationViewModel;
    using active::ContactLifecycleContactViewModel;
    using active::ContactLifecycleFailureViewModel;
    using active::ContactLifecycleImpactViewModel;
    using active::ContactLifecycleViewModel;
    using active::ContactLifecycleWorkflowViewModel;
    using Impact = ContactLifecycleImpactViewModel;
    using Unavailable = active::ContactLifecycleUnavailableReasonViewModel;
    constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
    // Every count is different, so two swapped fields would change the bytes. The last one is the
    // maximum, which checks the full width at the end of the structure as well.
    const ContactDeactivateImpactViewModel deactivate{1, 2, 3, 4, 5, kMax};
    const Bytes deactivate_bytes = concat(
        {u64_bytes(1), u64_bytes(2), u64_bytes(3), u64_bytes(4), u64_bytes(5), u64_bytes(kMax)});
    // The lifecycle and its label are separate fields: Inactive is written as index 1 and the word
    // follows as text. The layout does not derive one from the other.
    const ContactLifecycleContactViewModel contact{"c", "Ada", kNetwork,
                                                   ContactLifecycleViewModel::Inactive, "Inactive"};
    const Bytes contact_bytes =
        concat({text("c"), text("Ada"), network_bytes(), index(1), text("Inactive")});
    // In the confirmation, the index 1 after the notice is MakeActive, and the index 1 after the
    // contact is the Activate impact, followed by its count of 3. The failure has no contact, only
    // its id: then come 0 for MakeInactive, 2 for InvariantViolation and its text. Activate with 3
    // tasks takes 12 bytes, four for the index and eight for the count, without padding.
    wire::testing::expect_layouts({
        layout("DeactivateImpactIsFortyEightBytes", deactivate, deactivate_bytes),
        layout("ActivateImpactIsEightBytes", ContactActivateImpactViewModel{kMax}, u64_bytes(kMax)),
        layout("ActivateWithThreeTasks", Impact{Impact::Activate{{3}}},
               "01 00 00 00 03 00 00 00 00 00 00 00"),
        layout("DeactivateStartsWithIndexZero", Impact{Impact::Deactivate{deactivate}},
               concat({index(0), deactivate_bytes})),
        layout("ContactIsIdNameGroupLifecycleAndLabel", contact, contact_bytes),
        layout("ConfirmationIsConfirmationChangeContactImpact",
               ContactLifecycleWorkflowViewModel{ContactLifecycleWorkflowViewModel::Confirmation{
                   ContactLifecycleConfirmationViewModel{done_notice(),
                                                         ContactLifecycleChange::MakeActive,
                                                         contact,
                                                         {Impact::Activate{{3}}}}}},
               concat({index(0), done_notice_bytes(), index(1), contact_bytes, index(1),
                       u64_bytes(3)})),
        layout("FailureIsConfirmationIdChangeReason",
               ContactLifecycleWorkflowViewModel{ContactLifecycleWorkflowViewModel::Failure{
                   ContactLifecycleFailureViewModel{done_notice(),
                                                    "c",
                                                    ContactLifecycleChange::MakeInactive,
                                                    {Unavailable::InvariantViolation{"why"}}}}},
               concat({index(1), done_notice_bytes(), text("c"), index(0), index(2), text("why")})),
    });
    // Both choices have two cases, 0 and 1, so 2 is the first index to be refused. The bare index
    // is enough input, since no contents are expected after an unknown case.
    wire::testing::expect_refusals({
        refused_index<ContactLifecycleWorkflowViewModel>("Workflow2", index(2),
                                                         "ContactLifecycleWorkflowViewModel", 2, 2),
        refused_index<Impact>("Impact2", index(2), "ContactLifecycleImpactViewModel", 2, 2),
    });
    ContactDeactivateImpactViewModel fewer_kept = deactivate;
    // Only the last field changes, so the two impacts are unequal only if the comparison reaches
    // the end of the structure.
    fewer_kept.completed_entries_preserved = 0;
    EXPECT_NE(deactivate, fewer_kept);
    // Two reasons of the same case are equal only when their words match too. The pair checks both
    // directions, so neither an equality that ignores the text nor one that never holds would
    // pass.
    EXPECT_EQ(Unavailable{Unavailable::InvariantViolation{"a"}},
              Unavailable{Unavailable::InvariantViolation{"a"}});
    EXPECT_NE(Unavailable{Unavailable::InvariantViolation{"a"}},
              Unavailable{Unavailable::InvariantViolation{"b"}});
}

TEST(WorkflowChoiceLayout, EachKindHasItsIndex) {
    using W = WorkspaceActivityWorkflowViewModel;
    // MissingContact is index 2 among the delete reasons but 3 among the lifecycle reasons. The
    // last two layouts in this test end in these two different numbers for the same name.
    const ContactDeleteFailureViewModel failure{done_notice(), "c", {Reason::MissingContact{}}};
    const auto save = plain_command("Save", CommandAction::SaveUser);
    const auto cancel = plain_command("Cancel", CommandAction::Cancel);
    // An empty title and form, then save and cancel.
    const Bytes empty_form_bytes =
        concat({zero_count, zero_count, plain_command_bytes("Save", CommandAction::SaveUser),
                plain_command_bytes("Cancel", CommandAction::Cancel)});
    // User and group forms have identical contents here, so the leading 1 or 2 is all that tells
    // them apart. The nested cases stack their indices: a failed deletion starts with 9 and then
    // 1, a failed lifecycle change with 10 and then 1. The lifecycle failure also writes the
    // change between the contact's id and the reason.
    wire::testing::expect_layouts({
        layout("Contact", W{W::Contact{bare_workflow()}},
               concat({index(0), bare_workflow_bytes(hex("00"))})),
        layout("UserIsOne", W{W::User{user::UserWorkflowViewModel{"", {}, save, cancel}}},
               concat({index(1), empty_form_bytes})),
        layout("GroupIsTwo", W{W::Group{group::GroupWorkflowViewModel{"", {}, save, cancel}}},
               concat({index(2), empty_form_bytes})),
        layout("ContactDeleteIsNine",
               W{W::ContactDelete{ContactDeleteWorkflowViewModel{
                   ContactDeleteWorkflowViewModel::Failure{failure}}}},
               concat({index(9), index(1), done_notice_bytes(), text("c"), index(2)})),
        layout(
            "ContactLifecycleIsTheLast",
            W{W::ContactLifecycle{active::ContactLifecycleWorkflowViewModel{
                active::ContactLifecycleWorkflowViewModel::Failure{
                    active::ContactLifecycleFailureViewModel{
                        done_notice(),
                        "c",
                        active::ContactLifecycleChange::MakeActive,
                        {active::ContactLifecycleUnavailableReasonViewModel::MissingContact{}}}}}}},
            concat({index(10), index(1), done_notice_bytes(), text("c"), index(1), index(3)})),
    });
    // Both workflows are default-made, so the comparison must take the held case into account and
    // not only its contents.
    EXPECT_NE(W{W::User{}}, W{W::Group{}});
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workspace_activity
