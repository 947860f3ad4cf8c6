// The signed-out and signed-in sessions' view models have their samples generated once, each in a
// file of its own (tests/samples/), so a test of the root view model only joins them.
#pragma once

#include "app/core/view/view_model.hpp"
#include "app/core/view/wire.hpp"
#include "app/desktop/OrvellaWireMirror/tests/ready_view_samples.hpp"
#include "lib/wire/testing/samples.hpp"

ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticating::AuthenticatingActivityViewModel);
ORVELLA_WIRE_SAMPLES_DECLARE(orvella::view::authenticated::AuthenticatedViewModel);
