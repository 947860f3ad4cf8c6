// The device identity a launch reports to the server. Production and staging builds are the
// machine's device. A local development build is a device per data folder, so that a second data
// folder on one machine (its own $XDG_DATA_HOME) signs in as a second device of the account,
// however the application is started.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvella::kit {

// For a build with the given environment name: `machine_id` (the application's id on this
// machine) unless the build is for local development; then a name-based UUID (version 8, over
// HMAC-SHA-256 keyed with the machine id) of the canonical path of `storage_root`, as lower-case
// UUID text: the same folder gives the same id on every launch, another folder another id.
std::string launch_device_identity(std::string_view build_environment, std::string_view machine_id,
                                   const std::filesystem::path& storage_root);

// The same for this build, this machine and this process's data folder.
std::string launch_device_identity();

}  // namespace orvella::kit
