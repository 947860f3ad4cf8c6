// The integration answers the ready workspace retains, by request identifier. The answers' own
// view models arrive with the integration views; until then no answer is retained.
#pragma once

#include <map>
#include <string>

#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::integration {

struct IntegrationResponseViewModel {
    friend bool operator==(const IntegrationResponseViewModel&,
                           const IntegrationResponseViewModel&) = default;
};

struct IntegrationViewModel {
    std::map<std::string, IntegrationResponseViewModel> responses;
    friend bool operator==(const IntegrationViewModel&, const IntegrationViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::integration

ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::integration::IntegrationViewModel);
