/*
 * Answers storage requests from one map of full paths to bytes. Directories have no entries of
 * their own: they exist only as prefixes of file paths, so listing derives them and removing one
 * erases the files below it. Because the map is ordered, `paths` comes out sorted without further
 * work.
 */
#include "tests/support/memory_disk.hpp"

#include <type_traits>

#include "lib/variant/variant.hpp"

namespace orvella::testing::support {

using effects::storage::StorageRequest;
using effects::storage::response::StorageResponse;

namespace {

// Every path is inside the storage area itself, the empty directory.
bool inside(const std::string& path, const std::string& directory) {
    if (directory.empty()) {
        return !path.empty();
    }
    // The slash test keeps siblings apart: "notes" holds "notes/a" but not "notes2/a", and not
    // "notes" itself.
    return path.size() > directory.size() && path.starts_with(directory) &&
           path[directory.size()] == '/';
}

}  // namespace

std::string MemoryDisk::text(const std::string& path) const {
    // Throws std::out_of_range when the path is not held.
    const auto& bytes = files_.at(path);
    return {bytes.begin(), bytes.end()};
}

std::vector<std::string> MemoryDisk::paths() const {
    std::vector<std::string> held;
    for (const auto& [path, bytes] : files_) {
        held.push_back(path);
    }
    return held;
}

StorageResponse MemoryDisk::answer(const StorageRequest& request) {
    return orvella::visit(
        [this](const auto& operation) -> StorageResponse {
            using Operation = std::remove_cvref_t<decltype(operation)>;
            if constexpr (std::is_same_v<Operation, StorageRequest::Read>) {
                const auto found = files_.find(operation.path.value);
                if (found == files_.end()) {
                    return {StorageResponse::NotFound{}};
                }
                return {StorageResponse::Found{{found->second}}};
            } else if constexpr (std::is_same_v<Operation, StorageRequest::Write>) {
                files_[operation.temporary_path.value] = operation.value.bytes;
                // Replaces a file already at the final path. Inserting into a std::map leaves
                // references to other entries valid, so the move reads the right bytes even when
                // this creates the entry.
                files_[operation.path.value] = std::move(files_[operation.temporary_path.value]);
                files_.erase(operation.temporary_path.value);
                return {StorageResponse::Written{}};
            } else if constexpr (std::is_same_v<Operation, StorageRequest::Rename>) {
                const auto found = files_.find(operation.source.value);
                if (found == files_.end()) {
                    return {StorageResponse::Error{"no such file: " + operation.source.value}};
                }
                // The bytes are taken out and the old entry erased before the destination is
                // written, so renaming a file to its own path keeps it.
                auto bytes = std::move(found->second);
                files_.erase(found);
                files_[operation.destination.value] = std::move(bytes);
                return {StorageResponse::Renamed{}};
            } else if constexpr (std::is_same_v<Operation, StorageRequest::ListDir>) {
                // The direct children: files, and the directories that hold deeper files.
                std::map<std::string, effects::storage::path::StoragePath> children;
                const auto& directory = operation.path.value;
                for (const auto& [path, bytes] : files_) {
                    if (!inside(path, directory)) {
                        continue;
                    }
                    // The search starts past the directory's own slash. For "notes" and
                    // "notes/old/a.txt" it starts at 6 and finds the slash at 9, giving the child
                    // "notes/old".
                    const auto slash = path.find('/', directory.size() + 1);
                    if (slash == std::string::npos) {
                        children.emplace(path, effects::storage::path::StoragePath{
                                                   effects::storage::path::StorageFilePath{path}});
                    } else {
                        const auto child = path.substr(0, slash);
                        // Several files below one child directory yield the same key, and emplace
                        // keeps just the first, so the directory is listed once.
                        children.emplace(child,
                                         effects::storage::path::StoragePath{
                                             effects::storage::path::StorageDirectoryPath{child}});
                    }
                }
                StorageResponse::Listed listed;
                // The order comes from `children`, not from `files_`: "a/b-c" is visited before
                // "a/b/x", yet the directory "a/b" is listed before "a/b-c". A directory with
                // nothing below it gives an empty list, not an error.
                for (auto& [path, entry] : children) {
                    listed.entries.push_back(std::move(entry));
                }
                return {std::move(listed)};
            } else if constexpr (std::is_same_v<Operation, StorageRequest::DeleteFile>) {
                files_.erase(operation.path.value);
                return {StorageResponse::Deleted{}};
            } else {
                // Each operation type not named above lands in this branch. An empty path removes
                // every file with a non-empty path.
                std::erase_if(files_, [&operation](const auto& file) {
                    return inside(file.first, operation.path.value);
                });
                return {StorageResponse::Removed{}};
            }
        },
        request.value);
}

}  // namespace orvella::testing::support
