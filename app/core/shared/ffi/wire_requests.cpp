// The request envelope's wire codec, instantiated once for core and shell.
#include "app/core/shared/ffi/requests.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::shared::ffi::Requests);
