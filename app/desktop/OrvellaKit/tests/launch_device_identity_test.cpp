// The device identity a launch replaces the machine's with: only local development builds honour
// $ORVELLA_DEVICE_ID, and only a UUID.
#include "app/desktop/OrvellaKit/Core/launch_device_identity.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvella::kit {
namespace {

TEST(LaunchDeviceIdentity, OnlyLocalDevelopmentHonoursAUuid) {
    const auto uuid = "0F6C2A4E-51B3-4E0D-9C7A-2B8D1E3F4A5B";
    const auto canonical = "0f6c2a4e-51b3-4e0d-9c7a-2b8d1e3f4a5b";
    const struct {
        std::string_view build;
        const char* variable;
        std::optional<std::string> identity;
        bool error;
    } rows[] = {
        {"local", uuid, canonical, false},
        {"development", canonical, canonical, false},
        {"local", nullptr, std::nullopt, false},
        {"local", "", std::nullopt, false},
        {"local", "device-two", std::nullopt, true},
        {"local", "00000000-0000-0000-0000-000000000000", std::nullopt, true},
        {"local", "0f6c2a4e-51b3-4e0d-9c7a-2b8d1e3f4a5", std::nullopt, true},
        {"production", uuid, std::nullopt, false},
        {"staging", uuid, std::nullopt, false},
        {"staging", "device-two", std::nullopt, false},
    };
    for (const auto& row : rows) {
        const auto launch = launch_device_identity(row.build, row.variable);
        const auto label = std::string(row.build) + " " + (row.variable ? row.variable : "(unset)");
        EXPECT_EQ(launch.identity, row.identity) << label;
        EXPECT_EQ(launch.error.has_value(), row.error) << label;
    }
}

}  // namespace
}  // namespace orvella::kit
