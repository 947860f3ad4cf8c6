// The codecs of the ready workspace's view models, the account screen and the account workflows,
// instantiated once for the view module, with the boxes they hold.
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"
#include "app/core/view/authenticated/active/ready/account/account_status.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/active/ready/workflow/admit/admit.hpp"
#include "app/core/view/authenticated/active/ready/workflow/change_passphrase/change_passphrase.hpp"
#include "app/core/view/authenticated/active/ready/workflow/delete_account/delete_account.hpp"
#include "app/core/view/authenticated/active/ready/workflow/lock/lock.hpp"
#include "app/core/view/authenticated/active/ready/workflow/rotate/rotate.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

// The root event's box is the view module's, compiled once beside its codec.
ORVELLA_WIRE_BOXED_DECLARE(orvella::model::Event);

// A view model gets its codec from one ORVELLA_WIRE_DEFINE in the whole view module, so look
// through the neighbouring wire files before adding a type here: a second line for it would
// instantiate the codec twice. The account types sit in account_status directly under
// authenticated, not under active::ready like the types further down, so their qualified names
// must not be given the longer prefix.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::account_status::ShellTypeValue);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::account_status::ClientAccessStateValue);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::account_status::AccountDeviceViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::account_status::AccountStatusViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::account_status::AccountCurrentDeviceViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::account_status::AccountOtherDeviceViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::account_status::AccountActionsViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::account_status::AccountDangerAreaViewModel);
// The account screen is split over two files: its codec is instantiated here, while its box is
// defined in wire_workspace.cpp next to the boxes of the tasks screen and the active workspace.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::account_status::AccountScreenViewModel);

// The three admit codecs run from the inside out, in the nesting that admit.cpp builds: the
// workflow model holds a heading and a stage, and the stage's Review case holds the client model.
// The stage's cases, such as Approving and Completed, are nested types of AdmitStageViewModel and
// have no line of their own here.
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::workflow::admit::AdmitClientViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::workflow::admit::AdmitStageViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::workflow::admit::AdmitClientsWorkflowViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workflow::change_passphrase::
                        ChangePassphraseFormViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workflow::change_passphrase::
                        ChangePassphraseStageViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workflow::change_passphrase::
                        ChangePassphraseWorkflowViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::workflow::lock::LockPassphraseViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::workflow::lock::LockStageViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::workflow::lock::LockWorkflowViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workflow::delete_account::
                        DeleteAccountReviewViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workflow::delete_account::
                        DeleteAccountCodeViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workflow::delete_account::
                        DeleteAccountConfirmationViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workflow::delete_account::
                        DeleteAccountStageViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workflow::delete_account::
                        DeleteAccountWorkflowViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workflow::rotate::
                        RotateRecoveryKeyPromptViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::workflow::rotate::RotateRecoveryKeyStageViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workflow::rotate::
                        RotateRecoveryKeyWorkflowViewModel);
// This type sits one namespace above the admit, change_passphrase, lock, delete_account and rotate
// types. It has a codec here and no box, while each of those five workflows has both.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workflow::ReadyWorkflowViewModel);

// The integration types are divided between two files: this one has a codec here, and
// IntegrationResponseViewModel and the row types have theirs in wire_integration.cpp.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::integration::IntegrationViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::ReadyActiveWorkflowViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::ReadyWorkspaceViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::ReadyActiveViewModel);

// A boxed type is listed twice, above for its codec and here for its box. In this file each boxed
// type has both lines, so renaming or removing one of them means changing the pair. The inner
// types of a workflow, such as its stage, have a codec alone.
ORVELLA_WIRE_BOXED_DEFINE(
    orvella::view::authenticated::active::ready::workflow::admit::AdmitClientsWorkflowViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workflow::change_passphrase::
                              ChangePassphraseWorkflowViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workflow::delete_account::
                              DeleteAccountWorkflowViewModel);
ORVELLA_WIRE_BOXED_DEFINE(
    orvella::view::authenticated::active::ready::workflow::lock::LockWorkflowViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::workflow::rotate::
                              RotateRecoveryKeyWorkflowViewModel);
// The workspace is the one boxed type here that is not a workflow. ReadyActiveViewModel and
// ReadyActiveWorkflowViewModel, from the same namespace, get a codec without a box.
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::ReadyWorkspaceViewModel);
