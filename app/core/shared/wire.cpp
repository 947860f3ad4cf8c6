// The request envelope's wire codec, instantiated once.
#include "app/core/shared/ffi/native_effect.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::shared::ffi::Requests);
