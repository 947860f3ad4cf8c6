/*
 * Passes reads and writes to `perform_below` with `root()` as the base, and turns an answer other
 * than the hoped-for one into an exception. `has` and `paths` ask the file system directly
 * instead, so they see whatever lies in the folder, however it got there.
 */
#include "tests/support/folder_disk.hpp"

#include <algorithm>
#include <stdexcept>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/storage/storage_executor.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::testing::support {

using effects::storage::StorageRequest;
using effects::storage::response::StorageResponse;

// `folder_` is declared before `root_` and so is built first, which lets `root_` take its path.
// The other constructor leaves `folder_` empty and owns no folder.
FolderDisk::FolderDisk() : folder_(std::in_place, "orvella-storage"), root_(folder_->path()) {}

FolderDisk::FolderDisk(std::filesystem::path root) : root_(std::move(root)) {}

StorageResponse FolderDisk::answer(const StorageRequest& request) const {
    return capabilities::storage::perform_below(root(), request);
}

void FolderDisk::put(const std::string& path, const Bytes& bytes) {
    const auto written = answer({StorageRequest::Write{{path + ".tmp"}, {path}, {bytes}}});
    if (!orvella::holds_alternative<StorageResponse::Written>(written.value)) {
        throw std::runtime_error("cannot store " + path);
    }
}

void FolderDisk::put_text(const std::string& path, const std::string& text) {
    put(path, Bytes(text.begin(), text.end()));
}

bool FolderDisk::has(const std::string& path) const {
    return std::filesystem::is_regular_file(root() / path);
}

FolderDisk::Bytes FolderDisk::at(const std::string& path) const {
    const auto read = answer({StorageRequest::Read{{path}}});
    const auto* found = orvella::get_if<StorageResponse::Found>(&read.value);
    // Any answer but `Found` throws, so a failed read looks the same here as a missing file.
    if (found == nullptr) {
        throw std::runtime_error("no stored file " + path);
    }
    return found->payload.bytes;
}

std::string FolderDisk::text(const std::string& path) const {
    const auto bytes = at(path);
    return {bytes.begin(), bytes.end()};
}

std::vector<std::string> FolderDisk::paths() const {
    std::vector<std::string> held;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root())) {
        if (entry.is_regular_file()) {
            // Cut to the root and written with forward slashes, the form `at` and `has` take:
            // "a/b.txt" for b.txt in folder a.
            held.push_back(entry.path().lexically_relative(root()).generic_string());
        }
    }
    std::sort(held.begin(), held.end());
    return held;
}

}  // namespace orvella::testing::support
