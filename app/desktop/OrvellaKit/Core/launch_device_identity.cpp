/*
 * Picks the id a launch gives the server: when the environment name selects Development it is
 * derived from the data folder, otherwise the machine id is returned unchanged. The derived id is
 * an HMAC of the folder's canonical path, cut to 16 bytes and marked as a UUID. The overload
 * without arguments only supplies this process's values.
 */
#include "app/desktop/OrvellaKit/Core/launch_device_identity.hpp"

#include <algorithm>
#include <cstdint>
#include <span>
#include <system_error>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/device/device_facts.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/storage/storage_path.hpp"
#include "app/core/primitives/uuid.hpp"
#include "app/desktop/OrvellaKit/Core/launch_environment.hpp"
#include "lib/sha256/hmac.hpp"

namespace orvella::kit {
namespace {

std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The folder as the file system resolves it, so that "data", "./data" and a link to it are one
// device; a folder not made yet resolves as far as it exists.
std::string canonical_text(const std::filesystem::path& folder) {
    std::error_code failed;
    auto canonical = std::filesystem::weakly_canonical(folder, failed);
    if (failed) {
        // This fallback works on the text alone: "a/../b" becomes "b" under the current folder,
        // and links stay unresolved.
        canonical = std::filesystem::absolute(folder, failed).lexically_normal();
    }
    auto text = canonical.string();
    // "/srv/data/" and "/srv/data" must give the same id; the size check keeps the root "/" from
    // becoming empty.
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

std::string folder_device_id(std::string_view machine_id, const std::filesystem::path& folder) {
    const auto mac = sha256::hmac(bytes_of(machine_id), bytes_of(canonical_text(folder)));
    primitives::uuid::Uuid::Bytes bytes{};
    std::copy_n(mac.begin(), bytes.size(), bytes.begin());
    // The version goes in the upper half of byte 6 (0x5c becomes 0x8c), the variant in the top two
    // bits of byte 8 (0xff becomes 0xbf).
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x80);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    return primitives::uuid::to_string(primitives::uuid::Uuid(bytes));
}

}  // namespace

std::string launch_device_identity(std::string_view build_environment, std::string_view machine_id,
                                   const std::filesystem::path& storage_root) {
    if (runtime_environment(build_environment, std::nullopt).kind !=
        effects::environment::RuntimeKind::Development) {
        return std::string(machine_id);
    }
    return folder_device_id(machine_id, storage_root);
}

std::string launch_device_identity() {
    return launch_device_identity(ORVELLA_ENVIRONMENT,
                                  capabilities::device::application_device_id(),
                                  capabilities::storage::default_storage_root());
}

}  // namespace orvella::kit
