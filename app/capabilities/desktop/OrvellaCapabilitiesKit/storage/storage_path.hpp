// Confinement of the core's relative storage paths to the storage root: components separated by
// "/", none empty, ".", ".." or holding a NUL byte, and no symbolic link on the way down.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvella::capabilities::storage {

// The components of `value`, or none when the text could name something outside the root. The
// empty text is the root itself (no components).
std::optional<std::vector<std::string>> confined_components(std::string_view value);

// The file-system path below `root`, or none when the text is refused or an existing component
// below the root is a symbolic link.
std::optional<std::filesystem::path> confined_path(const std::filesystem::path& root,
                                                   std::string_view value);

// $XDG_DATA_HOME (default ~/.local/share) followed by the application id.
std::filesystem::path default_storage_root();

}  // namespace orvella::capabilities::storage
