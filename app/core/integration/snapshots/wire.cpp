// The codecs of the snapshot values the answers carry, instantiated once.
#include "app/core/integration/snapshots/overview.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::integration::snapshots::overview::OnboardingNextStep);
