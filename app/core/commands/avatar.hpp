// A new avatar picture as it travels between the halves: the image's bytes and the extension
// that names its format. The extension is held as sent until the asset types join the commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::commands::avatar {

struct AvatarContent {
    std::vector<std::uint8_t> bytes;
    std::optional<std::string> content_extension;
    friend bool operator==(const AvatarContent&, const AvatarContent&) = default;
};

}  // namespace orvella::commands::avatar

namespace orvella::commands::avatar {

// What a command does to an avatar: leave it, replace it with this picture, or remove it.
struct AvatarEdit {
    struct Unchanged {
        friend bool operator==(const Unchanged&, const Unchanged&) = default;
    };
    struct Set {
        AvatarContent content;
        friend bool operator==(const Set&, const Set&) = default;
    };
    struct Remove {
        friend bool operator==(const Remove&, const Remove&) = default;
    };
    Variant<Unchanged, Set, Remove> value;
    friend bool operator==(const AvatarEdit&, const AvatarEdit&) = default;
};

}  // namespace orvella::commands::avatar

ORVELLA_WIRE_VARIANT(orvella::commands::avatar::AvatarEdit, "AvatarEdit", 3, unchanged, set,
                     remove);
