// A new avatar picture as it travels between the halves: the image's bytes and the extension
// that names its format. The extension is held as sent until the asset types join the commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvella::commands::avatar {

struct AvatarContent {
    std::vector<std::uint8_t> bytes;
    std::optional<std::string> content_extension;
    friend bool operator==(const AvatarContent&, const AvatarContent&) = default;
};

}  // namespace orvella::commands::avatar
