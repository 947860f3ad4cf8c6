// Whatever text the core sends as a storage path, what the executor accepts stays below the root:
// no component is empty, "." or "..", none holds "/" or NUL, and the joined path starts with the
// root.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/storage/storage_path.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto components = orvella::capabilities::storage::confined_components(text);
    if (!components) {
        return 0;
    }
    for (const auto& component : *components) {
        if (component.empty() || component == "." || component == ".." ||
            component.find('/') != std::string_view::npos ||
            component.find('\0') != std::string_view::npos) {
            std::abort();
        }
    }
    const std::filesystem::path root("/nonexistent-orvella-root");
    const auto path = orvella::capabilities::storage::confined_path(root, text);
    if (!path || path->lexically_normal().string().rfind(root.string(), 0) != 0) {
        std::abort();
    }
    return 0;
}
