// The codec of this folder's events, instantiated once.
#include "app/core/model/initializing/encrypted/initializing_encrypted_context_event.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::model::initializing::encrypted::InitializingEncryptedContextEvent);
