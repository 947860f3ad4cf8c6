// What the device executor reports, read from the machine: an application-specific id derived from
// the machine id (never the raw machine id), the operating system from os-release and the host's
// pretty name.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace orvella::capabilities::device {

// The UUID text of this application's id on this machine; a random one when the machine id
// cannot be read.
std::string application_device_id();

// KEY=value lines with optional quotes, as os-release and machine-info write them.
std::map<std::string, std::string> read_environment_file(const std::filesystem::path& path);

struct OperatingSystem {
    std::string name;
    std::string version;
};

// NAME and VERSION (else VERSION_ID) of the first os-release file that exists; "Linux" and an
// empty version when none does.
OperatingSystem operating_system(const std::filesystem::path& os_release,
                                 const std::filesystem::path& fallback);

// PRETTY_HOSTNAME of machine-info, else the host name, else "Linux".
std::string device_name(const std::filesystem::path& machine_info, std::string_view host_name);

}  // namespace orvella::capabilities::device
