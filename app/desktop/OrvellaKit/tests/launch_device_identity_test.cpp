// The identity a launch reports: the machine's for production and staging, the data folder's on
// this machine for local development.
#include "app/desktop/OrvellaKit/Core/launch_device_identity.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/core/primitives/uuid.hpp"

namespace orvella::kit {
namespace {

// Two different well-formed UUIDs, so a changed identity can be traced to the machine alone while
// the folder stays the same.
const std::string machine = "0f6c2a4e-51b3-4e0d-9c7a-2b8d1e3f4a5b";
const std::string other_machine = "7b3e2a10-4c5d-4e6f-8a9b-0c1d2e3f4a5b";

TEST(LaunchDeviceIdentity, ProductionAndStagingAreTheMachinesDeviceWhateverTheFolder) {
    // An empty build name is treated like production: the machine's identity comes back unchanged
    // for two unrelated folders.
    for (const auto* build : {"production", "staging", ""}) {
        EXPECT_EQ(launch_device_identity(build, machine, "/home/ada/.local/share/a"), machine)
            << build;
        EXPECT_EQ(launch_device_identity(build, machine, "/tmp/b"), machine) << build;
    }
}

TEST(LaunchDeviceIdentity, LocalDevelopmentIsADevicePerDataFolder) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folders.
    const auto root =
        std::filesystem::temp_directory_path() / ("orvella-identity-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "first");
    std::filesystem::create_directories(root / "second");
    std::filesystem::create_directory_symlink(root / "first", root / "link");

    // The reference identity: each row below is compared with this one.
    const auto first = launch_device_identity("local", machine, root / "first");
    const auto parsed = primitives::uuid::Uuid::parse(first);
    ASSERT_TRUE(parsed) << first;
    // Parsing and printing must give back the same text, so the identity is already in the form
    // the UUID code writes.
    EXPECT_EQ(primitives::uuid::to_string(parsed.value()), first) << "canonical UUID text";
    // The version is the high half of byte 6: a byte of 0x8c shifted right by 4 gives 8.
    EXPECT_EQ(parsed.value().bytes()[6] >> 4, 8) << "a name-based version-8 UUID";
    // The variant is the top two bits of byte 8, binary 10, so bytes from 0x80 to 0xbf give 2.
    EXPECT_EQ(parsed.value().bytes()[8] >> 6, 2) << "the standard variant";
    EXPECT_NE(first, machine);

    const struct {
        const char* case_name;
        std::string_view build;
        std::string_view machine_id;
        std::filesystem::path folder;
        // Whether the row must yield the first folder's identity; a false row must still yield a
        // parseable UUID.
        bool same_device;
    } rows[] = {
        {"the same folder again", "local", machine, root / "first", true},
        {"the other name of local development", "development", machine, root / "first", true},
        {"the same folder written another way", "local", machine, root / "second/../first/", true},
        {"a link to the same folder", "local", machine, root / "link", true},
        {"another folder", "local", machine, root / "second", false},
        {"a folder not made yet", "local", machine, root / "third", false},
        {"the same folder on another machine", "local", other_machine, root / "first", false},
    };
    for (const auto& row : rows) {
        // Other spellings, such as "second/../first/" or the link, must resolve to one folder
        // before the identity is derived. The folder "third" is never created and must still get
        // an identity.
        const auto identity = launch_device_identity(row.build, row.machine_id, row.folder);
        EXPECT_EQ(identity == first, row.same_device) << row.case_name;
        EXPECT_TRUE(primitives::uuid::Uuid::parse(identity)) << row.case_name;
    }
    // The rows compare only with the first folder, so this tells the other two from each other.
    EXPECT_NE(launch_device_identity("local", machine, root / "second"),
              launch_device_identity("local", machine, root / "third"));
    // Removes the link itself without following it.
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace orvella::kit
