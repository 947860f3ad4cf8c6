// Byte layouts of the confirmations that delete or end an action: the action block, the review's
// counts and history flag, the notice with its reason, and the workflow cases, as the core writes
// them and the shell reads them.
#include <gtest/gtest.h>

#include <string>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/tests/tasks_bytes.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_removal.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {
namespace {

using components::confirmation::ConfirmationUnavailableViewModel;
using components::confirmation::ConfirmationViewModel;
using components::testing::plain_command;
using task_summaries::actions::ActionDeleteUnavailableReasonViewModel;
using task_summaries::actions::ActionEndUnavailableReasonViewModel;
using task_summaries::actions::ActionKind;
using task_summaries::actions::Owner;
using task_summaries::testing::bytes_of;
using task_summaries::testing::u64;
using task_summaries::testing::user_target;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused_index;
using wire::testing::text;

// Used both in the values and in the expected bytes, where it is written as text and not as a
// binary id.
constexpr const char* kRemovedAction = "9b2c5d1e-0000-4000-8000-000000000001";

// A sample notice shared by the reviews and the failures below. Its expected bytes are taken from
// bytes_of, so these tests fix where the notice stands and not how it is laid out inside.
ConfirmationViewModel removal_notice() {
    return {ConfirmationViewModel::Unavailable{ConfirmationUnavailableViewModel{
        "Task wasn’t deleted", "No longer available.",
        plain_command("Done", components::command::CommandAction::Cancel)}}};
}

// Commitment and Theirs both have index 1, so their labels and positions are what keep the two
// apart in the bytes.
RemovedActionViewModel call_mum() {
    return {kRemovedAction, "Call Mum",    user_target(), ActionKind::Commitment,
            "Commitment",   Owner::Theirs, "Theirs"};
}

// The expected bytes of call_mum, written out in wire order. Both must be changed together; only
// the target is encoded through bytes_of.
Bytes call_mum_bytes() {
    return concat({text(kRemovedAction), text("Call Mum"), bytes_of(user_target()), index(1),
                   text("Commitment"), index(1), text("Theirs")});
}

// Three 64-bit numbers in the order occurrences, tasks, entries, the same order in which the
// counts are given in the samples below.
Bytes removal_counts(std::uint64_t occurrences, std::uint64_t tasks, std::uint64_t entries) {
    return concat({u64(occurrences), u64(tasks), u64(entries)});
}

// The counts 0, 1 and 12 all differ, so two fields written in the wrong order would change the
// bytes. history is the flag that comes last in the layout.
ActionDeleteWorkflowViewModel deleted_call(bool history) {
    return {ActionDeleteWorkflowViewModel::Confirmation{
        ActionDeleteConfirmationViewModel{removal_notice(), call_mum(), {0, 1, 12}, history}}};
}

// Has the same notice, action and kind of counts as the deletion but no history flag, so its bytes
// stop after the third count.
ActionEndWorkflowViewModel ended_call() {
    return {ActionEndWorkflowViewModel::Confirmation{
        ActionEndConfirmationViewModel{removal_notice(), call_mum(), {3, 1, 0}}}};
}

TEST(ActionRemovalLayout, TheActionBlockPlacesKindAndOwnerBeforeTheirLabels) {
    wire::testing::expect_layouts({layout("Action", call_mum(), call_mum_bytes())});
}

// Index 0 selects the review, followed by the notice, the action and the counts. The two deletions
// differ in their last byte alone, 00 or 01, and the ending has no such byte.
TEST(ActionRemovalLayout, ReviewsEndWithTheirCountsAndTheDeletionWithItsHistoryFlag) {
    wire::testing::expect_layouts({
        layout("DeleteWithoutHistory", deleted_call(false),
               concat({index(0), bytes_of(removal_notice()), call_mum_bytes(),
                       removal_counts(0, 1, 12), hex("00")})),
        layout("DeleteWithHistory", deleted_call(true),
               concat({index(0), bytes_of(removal_notice()), call_mum_bytes(),
                       removal_counts(0, 1, 12), hex("01")})),
        layout("End", ended_call(),
               concat({index(0), bytes_of(removal_notice()), call_mum_bytes(),
                       removal_counts(3, 1, 0)})),
    });
}

// Index 1 selects the failure, followed by the notice, the action id and the reason. An empty id
// is eight zero bytes, a length of 0 with no characters after it, so the reason index comes
// directly next. A reason without data is just its index, while InvariantViolation adds its text.
TEST(ActionRemovalLayout, NoticesCarryTheActionIdAndTheReason) {
    using DeleteReason = ActionDeleteUnavailableReasonViewModel;
    using EndReason = ActionEndUnavailableReasonViewModel;
    // The two reason types are numbered separately: 2 means MissingAction for a deletion and
    // AlreadyEnded for an ending, so an index has a meaning only together with the workflow around
    // it.
    wire::testing::expect_layouts({
        layout("DeleteWithEmptyId",
               ActionDeleteWorkflowViewModel{
                   ActionDeleteWorkflowViewModel::Failure{ActionDeleteFailureViewModel{
                       removal_notice(), "", {DeleteReason::MissingAction{}}}}},
               concat({index(1), bytes_of(removal_notice()), hex("00 00 00 00 00 00 00 00"),
                       index(2)})),
        layout("DeleteInvariant",
               ActionDeleteWorkflowViewModel{ActionDeleteWorkflowViewModel::Failure{
                   ActionDeleteFailureViewModel{removal_notice(),
                                                kRemovedAction,
                                                {DeleteReason::InvariantViolation{"refused"}}}}},
               concat({index(1), bytes_of(removal_notice()), text(kRemovedAction), index(1),
                       text("refused")})),
        layout("EndWithEmptyId",
               ActionEndWorkflowViewModel{ActionEndWorkflowViewModel::Failure{
                   ActionEndFailureViewModel{removal_notice(), "", {EndReason::AlreadyEnded{}}}}},
               concat({index(1), bytes_of(removal_notice()), hex("00 00 00 00 00 00 00 00"),
                       index(2)})),
    });
}

// The outer index comes first and the complete inner workflow follows unchanged. A deletion review
// therefore starts with index 7 and then index 0. Inserting a case before these two would shift
// the numbers that the shell reads.
TEST(ActionRemovalLayout, DeletingIsWorkflowCaseSevenAndEndingCaseEight) {
    using W = WorkspaceActivityWorkflowViewModel;
    wire::testing::expect_layouts({
        layout("ActionDelete", W{W::ActionDelete{deleted_call(false)}},
               concat({index(7), bytes_of(deleted_call(false))})),
        layout("ActionEnd", W{W::ActionEnd{ended_call()}},
               concat({index(8), bytes_of(ended_call())})),
    });
}

// Both workflows know the cases 0 and 1, so 2 is the first index past the end. Reading it must be
// refused with the name of the type concerned and not taken for a known case.
TEST(ActionRemovalLayout, AnUnknownCaseIsRefused) {
    wire::testing::expect_refusals({
        refused_index<ActionDeleteWorkflowViewModel>("DeleteTwo", index(2),
                                                     "ActionDeleteWorkflowViewModel", 2, 2),
        refused_index<ActionEndWorkflowViewModel>("EndTwo", index(2), "ActionEndWorkflowViewModel",
                                                  2, 2),
    });
}

// The two values are built separately, so equality and hash must follow the content and not where
// it is stored.
TEST(ActionRemovalLayout, EqualPayloadsInDifferentBoxesAreEqualAndHashAlike) {
    const auto first = deleted_call(true);
    const auto second = deleted_call(true);
    EXPECT_EQ(first, second);
    EXPECT_EQ(wire::hash(first), wire::hash(second));
    const ActionDeleteWorkflowViewModel failure{ActionDeleteWorkflowViewModel::Failure{
        ActionDeleteFailureViewModel{removal_notice(), kRemovedAction, {}}}};
    // The failure has the same notice and action id as the review, yet a different case is enough
    // to make the two unequal.
    EXPECT_NE(first, failure);
    EXPECT_EQ(ended_call(), ended_call());
    EXPECT_EQ(wire::hash(ended_call()), wire::hash(ended_call()));
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
