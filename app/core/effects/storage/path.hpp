// Relative paths in the shell's storage area: components joined by "/", never beginning or
// ending with "/". The core names every file; the shell only carries the request out.
#pragma once

#include <string>
#include <string_view>

#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::effects::storage::path {

struct StorageDirectoryPath {
    // Empty for the storage area itself.
    std::string value;

    // The name alone below the storage area itself, else this path, "/" and the name.
    StorageDirectoryPath child(std::string_view name) const {
        return {value.empty() ? std::string(name) : value + "/" + std::string(name)};
    }

    friend auto operator<=>(const StorageDirectoryPath&, const StorageDirectoryPath&) = default;
};

struct StorageFilePath {
    std::string value;

    // The path a write goes to first: this one with ".tmp" appended.
    StorageFilePath temporary() const { return {value + ".tmp"}; }

    static StorageFilePath in(const StorageDirectoryPath& directory, std::string_view name) {
        return {directory.child(name).value};
    }

    friend auto operator<=>(const StorageFilePath&, const StorageFilePath&) = default;
};

// The last component: the text after the last "/", or the whole path without one.
inline std::string_view name(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

inline const std::string& to_string(const StorageFilePath& path) {
    return path.value;
}
inline const std::string& to_string(const StorageDirectoryPath& path) {
    return path.value;
}

// One entry of a directory listing.
struct StoragePath {
    Variant<StorageFilePath, StorageDirectoryPath> value;
    friend bool operator==(const StoragePath&, const StoragePath&) = default;
};

}  // namespace orvella::effects::storage::path

ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::storage::path::StorageFilePath);
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::storage::path::StorageDirectoryPath);
ORVELLA_WIRE_VARIANT(orvella::effects::storage::path::StoragePath, "StoragePath", 2, file,
                     directory);
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::storage::path::StoragePath);
