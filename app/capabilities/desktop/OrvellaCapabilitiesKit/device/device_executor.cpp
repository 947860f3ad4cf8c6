/*
 * Turns a device request into its response and answers it before execute returns. Identity comes
 * from the configured override or the machine-derived id; any other request gets the device
 * context, put together from the os-release and machine-info files and the host name. The files
 * are read anew for each context request, since nothing is cached.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/device/device_executor.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/device/device_facts.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "lib/log/log.hpp"

namespace orvella::capabilities::device {
namespace {

using effects::device::DeviceRequest;
using effects::device::DeviceResponse;
using log_category::device;

// An empty result stands for failure, and device_name then falls back to its own default.
std::string host_name() {
    std::array<char, 256> name{};
    // The array starts zeroed and the call is offered 255 of its 256 bytes, so the last byte stays
    // zero and the text is terminated even if a long name was cut.
    if (::gethostname(name.data(), name.size() - 1) != 0) {
        return {};
    }
    return name.data();
}

}  // namespace

DeviceExecutor::DeviceExecutor(Resolver& resolver, DeviceSources sources)
    : resolver_(resolver), sources_(std::move(sources)) {}

void DeviceExecutor::execute(std::uint32_t request_id, const DeviceRequest& request) {
    resolver_.answer(request_id, perform(request));
}

DeviceResponse DeviceExecutor::perform(DeviceRequest request) const {
    if (request == DeviceRequest::Identity) {
        ORVELLA_LOG_DEBUG(device, "resolving device identity");
        DeviceResponse response{
            DeviceResponse::Identity{{sources_.identity.value_or(application_device_id())}}};
        ORVELLA_LOG_DEBUG(device, "resolved device identity");
        return response;
    }
    ORVELLA_LOG_DEBUG(device, "resolving device context");
    const auto system = operating_system(sources_.os_release, sources_.os_release_fallback);
    effects::device::DeviceContext context{device_name(sources_.machine_info, host_name()),
                                           {api::client::details::ShellType::Linux, system.name,
                                            system.version, std::nullopt, std::nullopt}};
    // system.name was copied into the context, not moved, so it can still be logged here.
    ORVELLA_LOG_INFO(device, fmt::format("resolved device context shell=linux os={}", system.name));
    return {DeviceResponse::Context{std::move(context)}};
}

}  // namespace orvella::capabilities::device
