// Answers the core's device requests at once: the device's identity and its name with the
// client details that describe this shell to the server.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/executors.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/resolver.hpp"

namespace orvella::capabilities::device {

struct DeviceSources {
    std::filesystem::path os_release = "/etc/os-release";
    std::filesystem::path os_release_fallback = "/usr/lib/os-release";
    std::filesystem::path machine_info = "/etc/machine-info";
    // Replaces the identity derived from the machine id: a local development build is a device
    // per data folder.
    std::optional<std::string> identity;
};

class DeviceExecutor final : public DeviceExecutorPort {
  public:
    DeviceExecutor(Resolver& resolver, DeviceSources sources = {});
    void execute(std::uint32_t request_id, const effects::device::DeviceRequest& request) override;

    effects::device::DeviceResponse perform(effects::device::DeviceRequest request) const;

  private:
    Resolver& resolver_;
    DeviceSources sources_;
};

}  // namespace orvella::capabilities::device
