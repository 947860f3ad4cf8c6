// The codec of this folder's events, instantiated once.
#include "app/core/model/initializing/lock_recovery/lock_recovery_event.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::model::initializing::lock_recovery::LockRecoveryEvent);
