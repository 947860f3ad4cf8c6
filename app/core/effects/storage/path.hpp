// Paths in the shell's storage folder, relative to it with "/" between their parts.
#pragma once

#include <string>
#include <variant>

#include "lib/wire/describe.hpp"

namespace orvella::effects::storage::path {

struct StorageFilePath {
    std::string value;
    friend bool operator==(const StorageFilePath&, const StorageFilePath&) = default;
};

struct StorageDirectoryPath {
    std::string value;
    friend bool operator==(const StorageDirectoryPath&, const StorageDirectoryPath&) = default;
};

// One entry of a directory listing, by its full relative path.
struct StoragePath {
    struct File {
        StorageFilePath path;
        friend bool operator==(const File&, const File&) = default;
    };
    struct Directory {
        StorageDirectoryPath path;
        friend bool operator==(const Directory&, const Directory&) = default;
    };
    std::variant<File, Directory> value;
    friend bool operator==(const StoragePath&, const StoragePath&) = default;
};

}  // namespace orvella::effects::storage::path

ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::storage::path::StorageFilePath);
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::storage::path::StorageDirectoryPath);
ORVELLA_WIRE_VARIANT(orvella::effects::storage::path::StoragePath, "StoragePath", 2, file,
                     directory);
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::storage::path::StoragePath);
