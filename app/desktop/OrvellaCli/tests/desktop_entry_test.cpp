// The desktop entry's actions are the shortcuts: each runs the client's subcommand of its name and
// carries its icon and its short title, translated; the phrases are the entry's keywords. The
// bus's activation file starts the installed application for the name the client calls.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"

namespace orvella::cli {
namespace {

// Group → key → value, as the desktop entry format writes them.
std::map<std::string, std::map<std::string, std::string>> read_entry(const char* path) {
    std::map<std::string, std::map<std::string, std::string>> groups;
    std::ifstream file(path);
    std::string line;
    std::string group;
    while (std::getline(file, line)) {
        if (line.starts_with('[')) {
            group = line.substr(1, line.size() - 2);
        } else if (const auto equals = line.find('='); equals != std::string::npos) {
            groups[group][line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return groups;
}

TEST(DesktopEntry, ItsActionsAreTheShortcuts) {
    auto entry = read_entry(ORVELLA_DESKTOP_ENTRY);
    std::string actions;
    for (const auto& shortcut : kit::intents::catalog::shortcuts()) {
        const std::string command(shortcut.command);
        actions += command + ";";
        auto& action = entry["Desktop Action " + command];
        EXPECT_EQ(action["Exec"], "orvella-cli " + command);
        EXPECT_EQ(action["Name"], shortcut.short_title.english);
        EXPECT_EQ(action["Icon"], shortcut.icon);
        EXPECT_FALSE(action["Name[fr]"].empty()) << command;
        EXPECT_NE(action["Name[fr]"], action["Name"]) << command;
    }
    EXPECT_EQ(entry["Desktop Entry"]["Actions"], actions);
    EXPECT_TRUE(entry["Desktop Entry"]["Keywords"].starts_with("Open my profile in Orvella;"));
    EXPECT_TRUE(entry["Desktop Entry"]["Keywords[de]"].starts_with("Mein Profil in Orvella"));
}

TEST(DesktopEntry, TheActivationFileStartsTheApplicationForItsName) {
    auto service = read_entry(ORVELLA_ACTIVATION_FILE)["D-BUS Service"];
    EXPECT_EQ(service["Name"], kit::intents::catalog::service_name);
    EXPECT_TRUE(service["Exec"].starts_with('/') && service["Exec"].ends_with("/bin/orvella"))
        << service["Exec"];
}

}  // namespace
}  // namespace orvella::cli
