// The kind of shell that runs the core; also reported to the server in the client's details.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "lib/wire/describe.hpp"

namespace orvella::api::client::details {

// Linux is this desktop shell (text "linux"); the others keep their places for the server.
enum class ShellType : std::uint32_t { Terminal, Web, Apple, Android, Windows, Linux };

// The lower-case word the server and the logs know it by.
constexpr std::string_view to_string(ShellType type) {
    constexpr std::array<std::string_view, 6> words{"terminal", "web",     "apple",
                                                    "android",  "windows", "linux"};
    return words[static_cast<std::size_t>(type)];
}

}  // namespace orvella::api::client::details

ORVELLA_WIRE_ENUM(orvella::api::client::details::ShellType, "ShellType", Terminal, Web, Apple,
                  Android, Windows, Linux);
