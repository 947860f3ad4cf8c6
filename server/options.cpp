/*
 * Turns the argument list into a CommandLine or the message of the first error met. Flags are read
 * left to right, and a repeated value flag overwrites the earlier one. The places of the store and
 * the codes file are settled after the loop, because they depend on several flags that may come in
 * any order.
 */
#include "server/options.hpp"

#include <charconv>
#include <system_error>

namespace orvella::devserver {

namespace {

// The digits must fill the whole text: "80x" fails because from_chars stops at the x, an
// overflowing number fails on the error code, and "-1" parses but is refused by its sign.
std::optional<long> number(const std::string& text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

Result<CommandLine, std::string> parse_command_line(
    const std::vector<std::string>& arguments,
    const std::optional<std::filesystem::path>& environment_data_home) {
    CommandLine line;
    std::optional<std::filesystem::path> data;
    bool memory = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto& flag = arguments[i];
        if (flag == "--help" || flag == "-h") {
            line.help = true;
            continue;
        }
        if (flag == "--memory") {
            memory = true;
            continue;
        }
        // Past this point a flag needs a value, so a last argument without one is refused before
        // its name is looked at. The value is taken as it stands, even if it begins with dashes.
        if (i + 1 == arguments.size()) {
            return Unexpected("unknown option or missing value: " + flag);
        }
        const auto& value = arguments[++i];
        if (flag == "--port") {
            const auto port = number(value);
            if (!port || *port > 65535) {
                return Unexpected("not a port: " + value);
            }
            line.port = static_cast<int>(*port);
        } else if (flag == "--data") {
            data = value;
        } else if (flag == "--codes-file") {
            line.server.codes_file = value;
        } else if (flag == "--keepalive-ms") {
            const auto milliseconds = number(value);
            if (!milliseconds || *milliseconds == 0) {
                return Unexpected("not a positive number of milliseconds: " + value);
            }
            line.server.policy.keepalive_interval = std::chrono::milliseconds(*milliseconds);
        } else if (flag == "--snapshot-after") {
            const auto changes = number(value);
            if (!changes || *changes > 0xFFFFFFFF) {
                return Unexpected("not a number of changes: " + value);
            }
            line.server.policy.snapshot_after_changes = static_cast<std::uint32_t>(*changes);
        } else {
            return Unexpected("unknown option: " + flag);
        }
    }
    if (memory && data) {
        return Unexpected("--data and --memory exclude each other");
    }
    if (memory) {
        line.server.database = ":memory:";
        return line;
    }
    if (!data) {
        if (!environment_data_home) {
            return Unexpected("no data folder: give --data DIR or --memory");
        }
        data = *environment_data_home / "orvella-devserver";
    }
    line.server.database = (*data / "devserver.sqlite3").string();
    // Only the default follows the data folder; a path from --codes-file stands. With --data
    // /tmp/x the store is /tmp/x/devserver.sqlite3 and the codes go to /tmp/x/codes.txt.
    if (!line.server.codes_file) {
        line.server.codes_file = *data / "codes.txt";
    }
    return line;
}

}  // namespace orvella::devserver
