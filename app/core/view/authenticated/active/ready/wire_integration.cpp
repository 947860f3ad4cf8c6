// The codecs of the integration answers' rows, instantiated once for the view module.
#include "app/core/view/authenticated/active/ready/integration/people_rows.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::integration::user::IntegrationUserViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::integration::contact::
                        IntegrationContactSummaryViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::integration::contact::IntegrationContactViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::integration::contact::
                        IntegrationContactsViewModel);
ORVELLA_WIRE_DEFINE(orvella::view::authenticated::active::ready::integration::group::
                        IntegrationGroupSummaryViewModel);
ORVELLA_WIRE_DEFINE(
    orvella::view::authenticated::active::ready::integration::group::IntegrationGroupViewModel);
