// The sidebar's view model's samples.
#include "app/desktop/OrvellaWireMirror/tests/ready_view_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticated::active::ready::sidebar::SidebarViewModel);
