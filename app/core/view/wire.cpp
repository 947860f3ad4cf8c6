// The view models' codecs, instantiated once for the module. The root events the commands carry
// are walked by the model's own codecs; their box is instantiated in boxed_event.cpp.
#include "app/core/view/wire.hpp"

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/view_model.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

// Defines the codecs for the whole view model and for the view types that have entry points of
// their own, then the boxes that hold some of its subtrees. The two lists do different jobs: the
// first is about walking a value to encode it, the second about copying and comparing a value held
// in a box. A type that needs both therefore stands in both. ViewModel is declared to the codec at
// the end of view_model.hpp, and its definition here is the other half of that pair.
ORVELLA_WIRE_DEFINE(orvella::view::ViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::icon::AppIcon);
ORVELLA_WIRE_DEFINE(orvella::view::color::AppColor);
ORVELLA_WIRE_DEFINE(orvella::view::badge::ApplicationBadgeViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::client_invalidation::ClientInvalidationViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::lock_recovery::LockRecoveryViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::SystemDiagnosticsViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::Stage);
// The type name runs over two lines but is still a single macro argument, because it has no comma
// in it. The preprocessor would split a template type with two arguments.
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::workspace_conductor_sync_status::
                        WorkspaceConductorSyncStatusViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticating::verify::VerifyCodeEventRoute);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::cloud_session::ConnectionStatusViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::failed::FailedActivityViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticating::AuthenticatingActivityViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticating::AuthenticatingStageViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticating::verify::VerifyCodeSource);
ORVELLA_WIRE_DEFINE(orvella::view::authenticating::verify::EnterEmailScreenViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticating::verify::VerifyCodeScreenViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticating::registration::EnterNameScreenViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticating::registration::CopyStateViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticating::registration::RecoveryKeyScreenViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticating::recovery::RecoveryKeyPromptViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticating::recovery::RecoveryWorkflowViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::AuthenticatedViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::AuthenticatedViewModelKind);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ActiveViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::locked::UnlockStageViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::locked::LockedActivityViewModel);

// The boxed subtrees of the view model, copied and compared here only.
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticating::AuthenticatingActivityViewModel);
// Not a repeat of the AuthenticatedViewModel line in the first list: that one defines the codec,
// this one the box.
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::AuthenticatedViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticating::verify::EnterEmailScreenViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticating::verify::VerifyCodeScreenViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticating::registration::EnterNameScreenViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticating::registration::RecoveryKeyScreenViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticating::recovery::RecoveryKeyPromptViewModel);
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticating::recovery::RecoveryWorkflowViewModel);
// The one boxed type with no line in the first list: it gets its box here, but no codec entry
// point of its own.
ORVELLA_WIRE_BOXED_DEFINE(orvella::view::authenticated::active::ready::ReadyActiveViewModel);
