#include "server/options.hpp"

#include <gtest/gtest.h>

namespace orvella::devserver {
namespace {

TEST(CommandLine, ChoosesTheStoreThePortAndTheCodesFile) {
    const std::filesystem::path home = "/home/ada/.local/share";
    struct Case {
        std::vector<std::string> arguments;
        int port;
        std::string database;
        std::optional<std::filesystem::path> codes;
    };
    const std::vector<Case> cases = {
        {{},
         3000,
         "/home/ada/.local/share/orvella-devserver/devserver.sqlite3",
         "/home/ada/.local/share/orvella-devserver/codes.txt"},
        {{"--port", "0", "--memory"}, 0, ":memory:", std::nullopt},
        {{"--memory", "--codes-file", "/tmp/codes"}, 3000, ":memory:", "/tmp/codes"},
        {{"--data", "/srv/dev", "--port", "4100"},
         4100,
         "/srv/dev/devserver.sqlite3",
         "/srv/dev/codes.txt"},
    };
    for (const auto& c : cases) {
        const auto line = parse_command_line(c.arguments, home);
        ASSERT_TRUE(line) << line.error();
        EXPECT_EQ(line->port, c.port);
        EXPECT_EQ(line->server.database, c.database);
        EXPECT_EQ(line->server.codes_file, c.codes);
    }
    const auto keepalive = parse_command_line({"--memory", "--keepalive-ms", "250"}, home);
    EXPECT_EQ(keepalive->server.policy.keepalive_interval, std::chrono::milliseconds(250));
    const auto snapshots = parse_command_line({"--memory", "--snapshot-after", "500"}, home);
    EXPECT_EQ(snapshots->server.policy.snapshot_after_changes, 500u);
}

TEST(CommandLine, RefusesWhatItCannotUse) {
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--port"},
             {"--port", "65536"},
             {"--port", "-1"},
             {"--port", "80a"},
             {"--memory", "--data", "/srv"},
             {"--keepalive-ms", "0"},
             {"--snapshot-after", "4294967296"},
             {"--verbose", "1"},
         }) {
        EXPECT_FALSE(parse_command_line(arguments, "/home/ada/.local/share")) << arguments.front();
    }
    EXPECT_FALSE(parse_command_line({}, std::nullopt));
}

}  // namespace
}  // namespace orvella::devserver
