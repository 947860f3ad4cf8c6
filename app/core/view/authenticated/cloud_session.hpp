// The signed-in session's connection to the server, as the window and the sidebar show it.
#pragma once

#include <cstdint>

#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::cloud_session {

enum class ConnectionStatusViewModel : std::uint32_t { Connecting, Online, Reconnecting, Offline };

}  // namespace orvella::view::authenticated::cloud_session

ORVELLA_WIRE_ENUM(orvella::view::authenticated::cloud_session::ConnectionStatusViewModel,
                  "ConnectionStatusViewModel", Connecting, Online, Reconnecting, Offline);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::cloud_session::ConnectionStatusViewModel);
