// The root view model's wire codec, instantiated once.
#include "app/core/view/view_model.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::view::ViewModel);
