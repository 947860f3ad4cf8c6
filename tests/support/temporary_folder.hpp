// A fresh folder under the system's temporary folder, removed with everything in it when the
// owner goes.
#pragma once

#include <filesystem>
#include <string_view>

namespace orvella::testing::support {

class TemporaryFolder {
  public:
    // `stem` starts the folder's name, so a leftover tells which test made it.
    explicit TemporaryFolder(std::string_view stem);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace orvella::testing::support
