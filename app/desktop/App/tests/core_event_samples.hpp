// The core's root event, its start-up phase and its session subtrees have their samples generated
// once each, in tests/samples/, so no test file generates the whole tree.
#pragma once

#include "app/core/model/event.hpp"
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
