// The shell's request envelope codec, instantiated once.
#include "app/desktop/App/requests.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::app::Requests);
