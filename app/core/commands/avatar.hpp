// A new avatar picture as it travels between the halves: the image's bytes and the extension
// that names its format. Decoding reads the extension as an asset's content extension: trimmed,
// without leading dots and in lower case, refused when empty or when it could leave the asset's
// folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/documents/assets/asset_reference.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::commands::avatar {

// The largest picture the core stores, in bytes; a picture of exactly this size is taken.
inline constexpr std::uint64_t avatar_size_limit = 4'194'304;

struct AvatarContent {
    std::vector<std::uint8_t> bytes;
    std::optional<std::string> content_extension;
    friend bool operator==(const AvatarContent&, const AvatarContent&) = default;
};

// The same fields as they are written, before the extension is checked.
struct AvatarContentOnWire {
    std::vector<std::uint8_t> bytes;
    std::optional<std::string> content_extension;
    friend bool operator==(const AvatarContentOnWire&, const AvatarContentOnWire&) = default;
};

}  // namespace orvella::commands::avatar

template <>
struct orvella::wire::Leaf<orvella::commands::avatar::AvatarContent> {
    using Wire = orvella::commands::avatar::AvatarContentOnWire;
    static Wire to_wire(const orvella::commands::avatar::AvatarContent& content) {
        return {content.bytes, content.content_extension};
    }
    static orvella::Result<orvella::commands::avatar::AvatarContent, std::string> from_wire(
        Wire wire) {
        orvella::commands::avatar::AvatarContent content{std::move(wire.bytes), std::nullopt};
        if (wire.content_extension) {
            auto extension = orvella::documents::assets::AssetContentExtension::from(
                std::move(*wire.content_extension));
            if (!extension.has_value()) {
                return orvella::Unexpected{std::string(to_string(extension.error()))};
            }
            content.content_extension = extension.value().text();
        }
        return content;
    }
};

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
