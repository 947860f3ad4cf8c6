/*
 * Reads the facts that describe the machine: an id derived through systemd, and names and versions
 * from small KEY=value files. The two file readers share one parser, which gives an empty map for
 * a file it cannot open, so a missing file and a missing key lead to the same defaults. No failure
 * is reported to the caller.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/device/device_facts.hpp"

#include <systemd/sd-id128.h>

#include <array>
#include <cstdio>
#include <fstream>

namespace orvella::capabilities::device {
namespace {

// This application's key for deriving its machine-specific id; fixed for good, since changing
// it would give every installed device a new identity.
constexpr sd_id128_t application_key = {{0x8b, 0xe3, 0x4b, 0x5f, 0x8b, 0x26, 0x41, 0x41, 0xbb, 0x16,
                                         0x55, 0x4d, 0x4b, 0x30, 0x83, 0x8d}};

std::string uuid_text(sd_id128_t id) {
    std::array<char, SD_ID128_UUID_STRING_MAX> text{};
    std::snprintf(text.data(), text.size(), SD_ID128_UUID_FORMAT_STR, SD_ID128_FORMAT_VAL(id));
    return text.data();
}

// Strips one matching pair of outer quotes, then resolves backslash escapes. The value "My
// \"Box\"" first loses its outer quotes and then its backslashes, which leaves My "Box". A lone
// quote character is kept, as a pair needs at least two characters.
std::string unquoted(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            ++i;
        }
        out += value[i];
    }
    return out;
}

}  // namespace

std::string application_device_id() {
    sd_id128_t id{};
    if (sd_id128_get_machine_app_specific(application_key, &id) == 0) {
        return uuid_text(id);
    }
    // The random id is not stored here, so each call that gets this far returns a different one.
    sd_id128_randomize(&id);
    return uuid_text(id);
}

std::map<std::string, std::string> read_environment_file(const std::filesystem::path& path) {
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string::npos) {
            continue;
        }
        // The split is at the first equals sign, so A=b=c stores b=c under A. A repeated key keeps
        // its last value.
        values[line.substr(0, equals)] = unquoted(line.substr(equals + 1));
    }
    return values;
}

OperatingSystem operating_system(const std::filesystem::path& os_release,
                                 const std::filesystem::path& fallback) {
    // With an error code the check does not throw; a path that cannot be examined counts as absent
    // and the fallback is read.
    std::error_code ignored;
    const auto& path = std::filesystem::exists(os_release, ignored) ? os_release : fallback;
    const auto values = read_environment_file(path);
    OperatingSystem system{"Linux", ""};
    if (const auto name = values.find("NAME"); name != values.end() && !name->second.empty()) {
        system.name = name->second;
    }
    // VERSION wins by being present, even when empty; VERSION_ID is looked at if the key is
    // missing altogether.
    if (const auto version = values.find("VERSION"); version != values.end()) {
        system.version = version->second;
    } else if (const auto id = values.find("VERSION_ID"); id != values.end()) {
        system.version = id->second;
    }
    return system;
}

std::string device_name(const std::filesystem::path& machine_info, std::string_view host_name) {
    const auto values = read_environment_file(machine_info);
    if (const auto pretty = values.find("PRETTY_HOSTNAME");
        pretty != values.end() && !pretty->second.empty()) {
        return pretty->second;
    }
    return host_name.empty() ? "Linux" : std::string(host_name);
}

}  // namespace orvella::capabilities::device
