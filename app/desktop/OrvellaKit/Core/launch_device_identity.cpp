#include "app/desktop/OrvellaKit/Core/launch_device_identity.hpp"

#include <cstdlib>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "app/core/primitives/uuid.hpp"
#include "app/desktop/OrvellaKit/Core/launch_environment.hpp"
#include "lib/log/log.hpp"

namespace orvella::kit {

LaunchDeviceIdentity launch_device_identity(std::string_view build_environment,
                                            const char* device_id_variable) {
    if (device_id_variable == nullptr || *device_id_variable == 0 ||
        runtime_environment(build_environment, std::nullopt).kind !=
            effects::environment::RuntimeKind::Development) {
        return {};
    }
    const auto parsed = primitives::uuid::Uuid::parse(device_id_variable);
    if (!parsed || parsed.value() == primitives::uuid::Uuid{}) {
        return {std::nullopt, DeviceIdentityError::NotAUuid};
    }
    return {primitives::uuid::to_string(parsed.value()), std::nullopt};
}

std::optional<std::string> launch_device_identity() {
    auto launch = launch_device_identity(ORVELLA_ENVIRONMENT, std::getenv("ORVELLA_DEVICE_ID"));
    if (launch.error) {
        capabilities::shell_panic("ORVELLA_DEVICE_ID must be a UUID or unset");
    }
    if (launch.identity) {
        ORVELLA_LOG_INFO(capabilities::log_category::device,
                         "device identity replaced by ORVELLA_DEVICE_ID (local development)");
    }
    return std::move(launch.identity);
}

}  // namespace orvella::kit
