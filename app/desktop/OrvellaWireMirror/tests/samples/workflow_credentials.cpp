// The event samples of the account workflows that change a credential or the account: a new
// passphrase, deleting the account and a new recovery key.
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::model::initialized::authenticated::active::ready::workflow::
                                change_passphrase::ChangePassphraseWorkflowEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::model::initialized::authenticated::active::ready::workflow::
                                delete_account::DeleteAccountWorkflowEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::model::initialized::authenticated::active::ready::workflow::
                                rotate::RotateRecoveryKeyWorkflowEvent);
