// The kind of shell that runs the core; also reported to the server in the client's details.
#pragma once

#include <cstdint>

#include "lib/wire/describe.hpp"

namespace orvella::api::client::details {

// Linux is this desktop shell (text "linux"); the others keep their places for the server.
enum class ShellType : std::uint32_t { Terminal, Web, Apple, Android, Windows, Linux };

}  // namespace orvella::api::client::details

ORVELLA_WIRE_ENUM(orvella::api::client::details::ShellType, "ShellType", Terminal, Web, Apple,
                  Android, Windows, Linux);
