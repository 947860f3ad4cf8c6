// Byte layouts of the event addressed to the open workflow: the workflow's case index, then that
// workflow's own event, so a confirmation without payload is two indices in a row.
#include <gtest/gtest.h>

#include "app/core/workspace_activity/workflows/router/workflow_event.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::workspace_activity::workflows {
namespace {

using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused;
using wire::testing::refused_index;
using wire::testing::text;
using E = ActiveWorkspaceWorkflowEvent;

// Pins the event sent to the open workflow, which is written as the workflow's index and then that
// workflow's own event. The rows take both confirmations without payload and events that carry
// text or image bytes. The refusal test then goes through the same two levels with indices just
// past the last case and with input that is too short.
TEST(WorkflowEventLayout, TheWorkflowsIndexThenItsEvent) {
    using contact_delete::ContactDeleteWorkflowEvent;
    using contact_lifecycle::ContactLifecycleWorkflowEvent;
    using group::GroupWorkflowEvent;
    using user::UserWorkflowEvent;
    // ContactDeleteCancel is workflow 9 and case 1. UserSetAvatar is workflow 1 and case 3, then
    // an eight-byte count of 1, the single byte 0x01, a further 01 and the text "png".
    // GroupEditName ends in 0, the index of the source `User`.
    wire::testing::expect_layouts({
        layout("ContactDeleteCancel", E{E::ContactDelete{{ContactDeleteWorkflowEvent::Cancel{}}}},
               "09 00 00 00 01 00 00 00"),
        layout("ActionEndConfirm", E{E::ActionEnd{{action_end::ActionEndWorkflowEvent::Confirm{}}}},
               "08 00 00 00 00 00 00 00"),
        layout("LifecycleConfirm",
               E{E::ContactLifecycle{{ContactLifecycleWorkflowEvent::Confirm{}}}},
               "0A 00 00 00 01 00 00 00"),
        layout("UserSetAvatar", E{E::User{{UserWorkflowEvent::SetAvatar{{{0x01}, "png"}}}}},
               concat({index(1), index(3), hex("01 00 00 00 00 00 00 00 01 01"), text("png")})),
        layout("GroupEditName",
               E{E::Group{{GroupWorkflowEvent::EditName{TextContent{"Ada", ContentSource::User}}}}},
               concat({index(2), index(0), text("Ada"), index(0)})),
    });
}

// An index of 11 fails at the outer level, since ContactLifecycle, at 0A, is the last workflow.
// The inner rows first name a valid workflow, so the refusal comes from that workflow's event
// type.
TEST(WorkflowEventLayout, IndicesPastTheCasesAndShortInputAreRefused) {
    // ThreeBytes ends inside the first index. It is refused for its length before the 09 can be
    // taken as a workflow.
    wire::testing::expect_refusals({
        refused_index<E>("Workflow11", index(11), "ActiveWorkspaceWorkflowEvent", 11, 11),
        refused_index<E>("ContactDeleteInner2", concat({index(9), index(2)}),
                         "ContactDeleteWorkflowEvent", 2, 2),
        refused_index<E>("ActionEndInner2", concat({index(8), index(2)}), "ActionEndWorkflowEvent",
                         2, 2),
        refused<E>("ThreeBytes", hex("09 00 00"),
                   "unexpected end of input: needed 4 bytes, 3 remain", "Input is too small"),
    });
}

}  // namespace
}  // namespace orvella::workspace_activity::workflows
