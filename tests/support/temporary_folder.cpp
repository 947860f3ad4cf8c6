/*
 * Makes a uniquely named folder and ties its lifetime to an object.
 */
#include "tests/support/temporary_folder.hpp"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace orvella::testing::support {

TemporaryFolder::TemporaryFolder(std::string_view stem, const std::filesystem::path& base) {
    auto pattern = (base / (std::string(stem) + "-XXXXXX")).string();
    // Rewrites the X's in place, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // With an error code, failed removal doesn't throw from the destructor.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace orvella::testing::support
