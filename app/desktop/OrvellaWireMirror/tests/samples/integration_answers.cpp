/*
 * Defines the samples of the integration response and of the integration view model, which the
 * integration round trip test draws on.
 */
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/integration_view_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::view::authenticated::active::ready::integration::IntegrationResponseViewModel);
ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::view::authenticated::active::ready::integration::IntegrationViewModel);
