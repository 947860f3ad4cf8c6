// The storage folder of a scripted shell: a temporary folder that the shell's own storage
// executor answers from, so whatever the core stores lands in real files a test can read back.
// Paths are the core's storage paths, relative to the folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/storage/request.hpp"
#include "tests/support/temporary_folder.hpp"

namespace orvella::testing::support {

class FolderDisk {
  public:
    using Bytes = std::vector<std::uint8_t>;

    FolderDisk();
    // Over a folder the test keeps, so a later process opens what an earlier one stored.
    explicit FolderDisk(std::filesystem::path root);

    effects::storage::response::StorageResponse answer(
        const effects::storage::StorageRequest& request) const;

    // Stores a file as the core would, creating its folders.
    void put(const std::string& path, const Bytes& bytes);
    void put_text(const std::string& path, const std::string& text);
    bool has(const std::string& path) const;
    // The file's bytes; throws when it is missing.
    Bytes at(const std::string& path) const;
    std::string text(const std::string& path) const;
    // Every file held, folders left out, sorted.
    std::vector<std::string> paths() const;

    const std::filesystem::path& root() const { return root_; }

  private:
    std::optional<TemporaryFolder> folder_;
    std::filesystem::path root_;
};

}  // namespace orvella::testing::support
