// The account screen, the account's clients and the account workflows travel from core to shell
// and are read back equal, with equal hashes.
#include <gtest/gtest.h>

#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"
#include "app/core/view/authenticated/active/ready/account/account_status.hpp"
#include "app/core/view/authenticated/active/ready/workflow/admit/admit.hpp"
#include "app/core/view/authenticated/active/ready/workflow/change_passphrase/change_passphrase.hpp"
#include "app/core/view/authenticated/active/ready/workflow/delete_account/delete_account.hpp"
#include "app/core/view/authenticated/active/ready/workflow/lock/lock.hpp"
#include "app/core/view/authenticated/active/ready/workflow/rotate/rotate.hpp"
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/round_trip.hpp"

namespace orvella::app {
namespace {

using testing::expect_round_trips;
using wire::Side;
namespace account = view::authenticated::account_status;
namespace ready = view::authenticated::active::ready;

// Sends generated samples of the account view models through the core's encoder and the shell's
// decoder, using expect_round_trips for each type. That helper also fails when a type has no
// samples, so an empty set cannot pass. It skips the comparison once the running test has a
// failure, so within one test a broken type leaves the types after it unchecked.
TEST(RoundTrip, AccountViewModelsFromCoreToShell) {
    expect_round_trips<account::AccountStatusViewModel>(Side::core, Side::shell);
    expect_round_trips<account::AccountScreenViewModel>(Side::core, Side::shell);
}

TEST(RoundTrip, AccountWorkflowViewModelsFromCoreToShell) {
    // The workflows have a test of their own, so a failure in the account status or screen does
    // not keep them from being compared.
    expect_round_trips<ready::workflow::admit::AdmitClientsWorkflowViewModel>(Side::core,
                                                                              Side::shell);
    expect_round_trips<ready::workflow::change_passphrase::ChangePassphraseWorkflowViewModel>(
        Side::core, Side::shell);
    expect_round_trips<ready::workflow::lock::LockWorkflowViewModel>(Side::core, Side::shell);
    expect_round_trips<ready::workflow::delete_account::DeleteAccountWorkflowViewModel>(
        Side::core, Side::shell);
    // Runs last in this test, so its samples are compared only if the four workflows above came
    // through without a failure.
    expect_round_trips<ready::workflow::rotate::RotateRecoveryKeyWorkflowViewModel>(Side::core,
                                                                                    Side::shell);
}

}  // namespace
}  // namespace orvella::app
