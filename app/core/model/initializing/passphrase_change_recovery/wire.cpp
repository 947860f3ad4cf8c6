// The codec of this folder's events, instantiated once.
#include "app/core/model/initializing/passphrase_change_recovery/passphrase_change_recovery_event.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(
    orvella::model::initializing::passphrase_change_recovery::PassphraseChangeRecoveryEvent);
