// The device executor: a stable application-specific UUID and the context read from os-release
// and machine-info files.
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/device/device_executor.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/device/device_facts.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/primitives/uuid.hpp"

namespace orvella::capabilities::device {
namespace {

namespace fs = std::filesystem;
using effects::device::DeviceRequest;
using effects::device::DeviceResponse;

// The canonical UUID text, lower-case and hyphenated: what parsing and printing it gives back.
bool is_canonical_uuid(const std::string& text) {
    const auto parsed = primitives::uuid::Uuid::parse(text);
    return parsed && primitives::uuid::to_string(parsed.value()) == text;
}

class DeviceExecutorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("orvella-device-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return folder / name;
    }
    fs::path folder;
    testing::RecordingResolver resolver;
};

TEST_F(DeviceExecutorTest, TheIdentityIsAStableLowerCaseUuidThatIsNotTheMachineId) {
    DeviceExecutor executor(resolver);
    const auto first =
        orvella::get<DeviceResponse::Identity>(executor.perform(DeviceRequest::Identity).value);
    const auto second =
        orvella::get<DeviceResponse::Identity>(executor.perform(DeviceRequest::Identity).value);
    EXPECT_TRUE(is_canonical_uuid(first.identity.value)) << first.identity.value;
    EXPECT_EQ(first, second);
    std::string machine_id;
    std::ifstream("/etc/machine-id") >> machine_id;
    auto compact = first.identity.value;
    std::erase(compact, '-');
    EXPECT_NE(compact, machine_id);
}

TEST_F(DeviceExecutorTest, AGivenIdentityReplacesTheMachinesAndLeavesTheContextAlone) {
    const std::string given = "0f6c2a4e-51b3-4e0d-9c7a-2b8d1e3f4a5b";
    DeviceExecutor machine(resolver);
    DeviceExecutor replaced(resolver, {.identity = given});
    EXPECT_EQ(
        orvella::get<DeviceResponse::Identity>(replaced.perform(DeviceRequest::Identity).value)
            .identity.value,
        given);
    EXPECT_EQ(replaced.perform(DeviceRequest::Context), machine.perform(DeviceRequest::Context));
}

TEST_F(DeviceExecutorTest, TheContextNamesTheLinuxShellTheSystemAndTheHost) {
    const auto os_release = write("os-release",
                                  "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n"
                                  "VERSION=\"12 (bookworm)\"\n# comment\n");
    const auto machine_info = write("machine-info", "PRETTY_HOSTNAME='Ada\\'s laptop'\n");
    DeviceExecutor executor(resolver, {os_release, folder / "none", machine_info, std::nullopt});
    const auto context =
        orvella::get<DeviceResponse::Context>(executor.perform(DeviceRequest::Context).value)
            .context;
    EXPECT_EQ(context.device_name, "Ada's laptop");
    EXPECT_EQ(context.client_details,
              (api::client::details::ClientDetails{api::client::details::ShellType::Linux,
                                                   "Debian GNU/Linux", "12 (bookworm)",
                                                   std::nullopt, std::nullopt}));
}

TEST_F(DeviceExecutorTest, MissingFilesFallBack) {
    EXPECT_EQ(operating_system(folder / "a", folder / "b").name, "Linux");
    EXPECT_EQ(operating_system(folder / "a", write("lib-os-release", "VERSION_ID=3\n")).version,
              "3");
    EXPECT_EQ(device_name(folder / "none", "host"), "host");
    EXPECT_EQ(device_name(folder / "none", ""), "Linux");

    DeviceExecutor executor(resolver);
    executor.execute(3, DeviceRequest::Context);
    ASSERT_EQ(resolver.answers.size(), 1u);
    EXPECT_EQ(resolver.answers[0].request_id, 3u);
}

}  // namespace
}  // namespace orvella::capabilities::device
