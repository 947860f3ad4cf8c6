// The avatar size check both the command gate and the avatar workflow apply, so a picture is
// refused with the same error wherever it is caught.
#pragma once

#include <cstdint>
#include <optional>

#include "app/core/commands/avatar.hpp"
#include "app/core/effects/asset/runtime_error.hpp"

namespace orvella::effects::asset {

// `TooLarge` for a picture over `commands::avatar::avatar_size_limit`; nothing otherwise.
inline std::optional<AssetRuntimeError> oversized_avatar(
    const commands::avatar::AvatarContent& content) {
    const auto size = static_cast<std::uint64_t>(content.bytes.size());
    if (size <= commands::avatar::avatar_size_limit) {
        return std::nullopt;
    }
    return AssetRuntimeError{
        AssetRuntimeError::TooLarge{size, commands::avatar::avatar_size_limit}};
}

}  // namespace orvella::effects::asset
