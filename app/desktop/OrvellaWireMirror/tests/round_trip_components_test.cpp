// The shared components and the menus travel from core to shell and are read back equal, with equal
// hashes.
#include <gtest/gtest.h>

#include "app/core/integration/confirmation_reason.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/move_contact_group/move_contact_group.hpp"
#include "app/core/view/authenticated/active/ready/ownership/ownership.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/contact_lifecycle.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle.hpp"
#include "app/core/view/commands.hpp"
#include "app/core/view/components/confirmation/confirmation.hpp"
#include "app/core/view/components/info_tip/info_tip.hpp"
#include "app/core/view/components/prose_text/prose_text.hpp"
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/round_trip.hpp"
#include "app/desktop/OrvellaWireMirror/tests/task_details_samples.hpp"

namespace orvella::app {
namespace {

using testing::expect_round_trips;
using wire::Side;
namespace components = view::components;
namespace ready = view::authenticated::active::ready;

// Runs the generated samples of shared components, forms and menus from the core's encoder to the
// shell's decoder, one call of expect_round_trips for each type. A type listed here needs samples,
// equality, a hash and a debug string, which the helper uses to compare and to report. It compares
// values and hashes, not the bytes themselves, so a layout changed alike on both sides would still
// pass. The three tests fail separately, but within one of them the first failure stops the
// comparisons for the types that follow.
TEST(RoundTrip, TextsAndPeopleFromCoreToShell) {
    expect_round_trips<components::text::TextInputViewModel>(Side::core, Side::shell);
    expect_round_trips<components::prose_text::ProseTextViewModel>(Side::core, Side::shell);
    expect_round_trips<components::info_tip::InfoTipViewModel>(Side::core, Side::shell);
    expect_round_trips<ready::contact_group::ContactGroupViewModel>(Side::core, Side::shell);
    expect_round_trips<ready::contact_group::ContactGroupValue>(Side::core, Side::shell);
    expect_round_trips<ready::move_contact_group::ContactGroupMoveTargetViewModel>(Side::core,
                                                                                   Side::shell);
    expect_round_trips<ready::ownership::OwnershipViewModel>(Side::core, Side::shell);
    // The sidebar's lifecycle types and the active workspace's ContactLifecycleViewModel below
    // live in different namespaces and are separate types, so each needs a line of its own.
    expect_round_trips<ready::sidebar::ContactLifecycleValue>(Side::core, Side::shell);
    expect_round_trips<ready::sidebar::ContactLifecycleFilterViewModel>(Side::core, Side::shell);
    expect_round_trips<ready::workspace_activity::active::ContactLifecycleViewModel>(Side::core,
                                                                                     Side::shell);
    expect_round_trips<ready::task_summaries::target::TargetViewModel>(Side::core, Side::shell);
    expect_round_trips<ready::avatar::AvatarStatusViewModel>(Side::core, Side::shell);
}

TEST(RoundTrip, FormsPickersAndConfirmationsFromCoreToShell) {
    expect_round_trips<components::date::DatePickerViewModel>(Side::core, Side::shell);
    expect_round_trips<components::form::AvatarEditorViewModel>(Side::core, Side::shell);
    expect_round_trips<components::form::FormViewModel>(Side::core, Side::shell);
    expect_round_trips<components::confirmation::ConfirmationViewModel>(Side::core, Side::shell);
    // This reason is declared with the core's integration code, not with the view components, but
    // it crosses to the shell in the same direction and is checked in the same way.
    expect_round_trips<integration::snapshots::confirmation::ConfirmationReason>(Side::core,
                                                                                 Side::shell);
    // Being last, this type is compared only when the pickers, forms and confirmations above have
    // passed. A failure reported here therefore belongs to the recurrence section itself.
    expect_round_trips<ready::workspace_activity::active::RecurrenceSectionViewModel>(Side::core,
                                                                                      Side::shell);
}

// Each menu is sampled by itself before the combined commands, so a failure names the single type
// that broke.
TEST(RoundTrip, MenusFromCoreToShell) {
    expect_round_trips<view::commands::ApplicationCommandsViewModel>(Side::core, Side::shell);
    expect_round_trips<view::commands::NavigationCommandsViewModel>(Side::core, Side::shell);
    expect_round_trips<view::commands::ScreenCommandsViewModel>(Side::core, Side::shell);
    expect_round_trips<view::commands::HelpCommandsViewModel>(Side::core, Side::shell);
    expect_round_trips<view::commands::TaskCommandsViewModel>(Side::core, Side::shell);
    // After a failure in one of the five menus above, the samples of this model are still counted
    // but no longer compared, so its silence then says nothing about its layout.
    expect_round_trips<view::commands::CommandsViewModel>(Side::core, Side::shell);
}

}  // namespace
}  // namespace orvella::app
