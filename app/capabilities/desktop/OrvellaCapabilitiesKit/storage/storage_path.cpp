/*
 * Turns a relative storage path into one below the root in two passes: a split that looks at the
 * text alone, then a walk that asks the disk about each component in turn. Either pass refuses the
 * whole value at its first bad component. A refusal is an empty optional, distinct from the empty
 * list that stands for the root.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/storage/storage_path.hpp"

#include <sys/stat.h>

#include <cstdlib>

#include "app/core/shared/application_id.hpp"

namespace orvella::capabilities::storage {

std::optional<std::vector<std::string>> confined_components(std::string_view value) {
    std::vector<std::string> components;
    if (value.empty()) {
        return components;
    }
    std::size_t start = 0;
    while (true) {
        const auto slash = value.find('/', start);
        const auto component = value.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // A leading, doubled or trailing slash gives an empty component, so "/etc", "a//b" and
        // "a/" are all refused. An absolute component would replace the root when appended.
        if (component.empty() || component == "." || component == ".." ||
            component.find('\0') != std::string_view::npos) {
            return std::nullopt;
        }
        components.emplace_back(component);
        if (slash == std::string_view::npos) {
            return components;
        }
        start = slash + 1;
    }
}

std::optional<std::filesystem::path> confined_path(const std::filesystem::path& root,
                                                   std::string_view value) {
    const auto components = confined_components(value);
    if (!components) {
        return std::nullopt;
    }
    auto path = root;
    for (const auto& component : *components) {
        path /= component;
        struct stat status {};
        // lstat looks at the link itself, not its target. A failed call lets the component
        // through, so a file not yet created still gets a path.
        if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
            return std::nullopt;
        }
    }
    return path;
}

std::filesystem::path default_storage_root() {
    std::filesystem::path base;
    if (const char* data_home = std::getenv("XDG_DATA_HOME");
        data_home != nullptr && *data_home == '/') {
        base = data_home;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        // Never the current folder: a home-less process keeps its data in a private temporary
        // place rather than wherever it was started.
        base = std::filesystem::temp_directory_path() / "orvella-data";
    }
    return base / std::string(shared::application_id);
}

}  // namespace orvella::capabilities::storage
