// A fresh folder, removed with everything in it when the owner goes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvella::testing::support {

class TemporaryFolder {
  public:
    // `stem` starts the folder's name, so a leftover tells which test made it; the folder lies in
    // `base`, the system's temporary folder unless given.
    explicit TemporaryFolder(std::string_view stem, const std::filesystem::path& base =
                                                        std::filesystem::temp_directory_path());
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace orvella::testing::support
