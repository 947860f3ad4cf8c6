// A short explanation with its title, such as the one beside a contact's group.
#pragma once

#include <string>

#include "lib/wire/wire.hpp"

namespace orvella::view::components::info_tip {

struct InfoTipViewModel {
    std::string label;
    std::string text;
    friend bool operator==(const InfoTipViewModel&, const InfoTipViewModel&) = default;
};

}  // namespace orvella::view::components::info_tip

ORVELLA_WIRE_DECLARE(orvella::view::components::info_tip::InfoTipViewModel);
