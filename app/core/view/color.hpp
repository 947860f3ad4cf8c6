// Colour roles: a view model names what a tint stands for, and the shell picks the colour.
#pragma once

#include <cstdint>

#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::color {

// The order is the wire's and differs from the icons'.
enum class AppColor : std::uint32_t {
    Align,
    Avatar,
    Commitment,
    Event,
    Guide,
    Network,
    Neutral,
    Partner,
    Schedule,
    Tasks,
    SentimentNegative,
    SentimentNeutral,
    SentimentPositive,
};

}  // namespace orvella::view::color

ORVELLA_WIRE_ENUM(orvella::view::color::AppColor, "AppColor", Align, Avatar, Commitment, Event,
                  Guide, Network, Neutral, Partner, Schedule, Tasks, SentimentNegative,
                  SentimentNeutral, SentimentPositive);
ORVELLA_WIRE_DECLARE(orvella::view::color::AppColor);
