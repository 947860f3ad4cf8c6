// The kind of shell that runs the core; also reported to the server in the client's details.
#pragma once

#include <cstdint>

#include "lib/wire/describe.hpp"

namespace orvella::api::client::details {

// `linux` is this desktop shell; the others keep their places for the server's sake.
enum class ShellType : std::uint32_t { terminal, web, apple, android, windows, linux_desktop };

}  // namespace orvella::api::client::details

ORVELLA_WIRE_ENUM(orvella::api::client::details::ShellType, "ShellType", terminal, web, apple,
                  android, windows, linux_desktop);
