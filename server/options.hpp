// The command line of orvella-devserver.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "lib/result/result.hpp"
#include "server/dev_server.hpp"

namespace orvella::devserver {

// What main acts on once the arguments have parsed; help is looked at first and ends the run
// before the data files or the server are touched.
struct CommandLine {
    // Within 0 to 65535 when it comes from the parser. For 0 the port to announce is the one
    // DevServer::start returns.
    int port = 3000;
    ServerOptions server;
    bool help = false;
};

// Goes to standard output for --help and to standard error after a parse failure. Kept by hand, so
// a flag or default changed in the parser must be changed here too.
inline constexpr const char* usage =
    "usage: orvella-devserver [--port N] [--data DIR | --memory] [--codes-file PATH]\n"
    "                         [--keepalive-ms N] [--snapshot-after N]\n"
    "  --port N          loopback port to listen on (default 3000; 0 picks a free one)\n"
    "  --data DIR        keep the store in DIR/devserver.sqlite3 (default\n"
    "                    $XDG_DATA_HOME/orvella-devserver); codes go to DIR/codes.txt\n"
    "  --memory          keep everything in memory (tests); no codes file unless given\n"
    "  --codes-file PATH append every e-mail code to PATH\n"
    "  --keepalive-ms N  milliseconds between keepalives of an idle event stream\n"
    "  --snapshot-after N  ask for a snapshot once a ring generation holds N changes after its\n"
    "                    latest one (default 0: never)\n";

// `environment_data_home`: $XDG_DATA_HOME, else $HOME/.local/share, when known.
Result<CommandLine, std::string> parse_command_line(
    const std::vector<std::string>& arguments,
    const std::optional<std::filesystem::path>& environment_data_home);

}  // namespace orvella::devserver
