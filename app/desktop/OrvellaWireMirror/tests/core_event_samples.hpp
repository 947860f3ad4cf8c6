// The core's root event, its start-up phase and its session subtrees have their samples generated
// once each, in tests/samples/, so no test file generates the whole tree.
#pragma once

#include "app/core/model/event.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_event.hpp"
#include "lib/wire/testing/samples.hpp"

ORVELLA_WIRE_SAMPLES_DECLARE(orvella::model::Event);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::model::initializing::InitializingEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::model::initialized::authenticating::AuthenticatingEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::model::initialized::authenticated::AuthenticatedEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(
    orvella::model::initialized::authenticated::active::ready::ReadyActiveModelEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(
    orvella::model::initialized::authenticated::active::ready::workflow::ReadyWorkflowEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::model::initialized::authenticated::active::ready::workflow::
                                 admit::AdmitClientsWorkflowEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(
    orvella::model::initialized::authenticated::active::ready::workflow::lock::LockWorkflowEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::model::initialized::authenticated::active::ready::workflow::
                                 change_passphrase::ChangePassphraseWorkflowEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::model::initialized::authenticated::active::ready::workflow::
                                 delete_account::DeleteAccountWorkflowEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::model::initialized::authenticated::active::ready::workflow::
                                 rotate::RotateRecoveryKeyWorkflowEvent);

// The parts the shell's declarations share with the core's, and answers that several subtrees
// carry: generated with the subtree named in the comment, not again by each file that nests them.
// With the root event:
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::model::Event::Start);
// With the signed-in session:
ORVELLA_WIRE_SAMPLES_DECLARE(
    orvella::model::initialized::authenticated::cloud_session::CloudSessionEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::model::initialized::authenticated::locked::LockedEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::model::initialized::authenticated::failed::FailedEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(
    orvella::model::initialized::authenticated::activating::ActivatingEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::effects::storage::response::StorageReadResponse);
// With the ready workspace:
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::integration::integration::IntegrationEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::effects::storage::response::StorageWriteResponse);
// With the workspace activity's event, one file per boxed family (tests/samples/activity*.cpp):
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::workspace_activity::activity::WorkspaceActivityEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::workspace_activity::onboard::OnboardingEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::workspace_activity::active::ActiveWorkspaceEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::workspace_activity::screens::tasks::TasksScreenEvent);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::workspace_activity::workflows::ActiveWorkspaceWorkflowEvent);

// A boxed subtree's samples are copies of its values, made where those values are generated, so
// that no other file compiles the copy of the subtree.
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::wire::Boxed<orvella::model::initializing::InitializingEvent>);
ORVELLA_WIRE_SAMPLES_DECLARE(
    orvella::wire::Boxed<orvella::model::initialized::authenticating::AuthenticatingEvent>);
ORVELLA_WIRE_SAMPLES_DECLARE(
    orvella::wire::Boxed<orvella::model::initialized::authenticated::AuthenticatedEvent>);
ORVELLA_WIRE_SAMPLES_DECLARE(
    orvella::wire::Boxed<
        orvella::model::initialized::authenticated::active::ready::ReadyActiveModelEvent>);
ORVELLA_WIRE_SAMPLES_DECLARE(
    orvella::wire::Boxed<
        orvella::model::initialized::authenticated::active::ready::workflow::ReadyWorkflowEvent>);
ORVELLA_WIRE_SAMPLES_DECLARE(
    orvella::wire::Boxed<orvella::workspace_activity::onboard::OnboardingEvent>);
ORVELLA_WIRE_SAMPLES_DECLARE(
    orvella::wire::Boxed<orvella::workspace_activity::active::ActiveWorkspaceEvent>);
