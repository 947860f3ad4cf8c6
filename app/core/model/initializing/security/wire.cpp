// The codec of this folder's events, instantiated once.
#include "app/core/model/initializing/security/initializing_security_context_event.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::model::initializing::security::InitializingSecurityContextEvent);
