// The screen shown while the core removes the data of a client the server no longer authorises.
#pragma once

#include <string>
#include <string_view>

#include "lib/wire/wire.hpp"

namespace orvella::view::client_invalidation {

struct ClientInvalidationViewModel {
    std::string heading;
    std::string message;
    std::string accessibility_label;

    static ClientInvalidationViewModel make(std::string_view locale);
    friend bool operator==(const ClientInvalidationViewModel&,
                           const ClientInvalidationViewModel&) = default;
};

}  // namespace orvella::view::client_invalidation

ORVELLA_WIRE_DECLARE(orvella::view::client_invalidation::ClientInvalidationViewModel);
