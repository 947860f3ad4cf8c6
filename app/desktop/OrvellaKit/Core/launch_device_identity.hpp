// The device identity a launch replaces the machine-derived one with: window tests run several
// devices of one account on one machine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvella::kit {

enum class DeviceIdentityError { NotAUuid };

struct LaunchDeviceIdentity {
    std::optional<std::string> identity;
    std::optional<DeviceIdentityError> error;
};

// The identity in `device_id_variable` (the value of $ORVELLA_DEVICE_ID, if set) for a build with
// the given environment name: honoured only for local development, as lower-case UUID text; an
// empty value is unset, and a value that is not a non-nil UUID is an error.
LaunchDeviceIdentity launch_device_identity(std::string_view build_environment,
                                            const char* device_id_variable);

// The same for this build and this process's environment; stops the application when the value
// is not a UUID, and logs when a replacement is in use.
std::optional<std::string> launch_device_identity();

}  // namespace orvella::kit
