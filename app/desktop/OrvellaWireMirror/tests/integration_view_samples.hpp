// The integration answers have their samples generated once, so a test of the whole opened
// workspace does not parse the answers' tree again.
#pragma once

#include "app/core/view/authenticated/active/ready/integration/confirmation_rows.hpp"
#include "app/core/view/authenticated/active/ready/integration/integration_view_model.hpp"
#include "app/core/view/authenticated/active/ready/integration/overview_rows.hpp"
#include "lib/wire/testing/samples.hpp"

ORVELLA_WIRE_SAMPLES_DECLARE(
    orvella::view::authenticated::active::ready::integration::IntegrationViewModel);
ORVELLA_WIRE_SAMPLES_DECLARE(
    orvella::view::authenticated::active::ready::integration::IntegrationResponseViewModel);
