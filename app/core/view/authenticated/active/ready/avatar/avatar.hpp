// Whether a person's avatar can be shown, and where its image lies in the shell's storage.
#pragma once

#include "app/core/effects/storage/path.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::avatar {

// An avatar image that is on this device.
struct AvatarContentViewModel {
    effects::storage::path::StorageFilePath storage_path;
    friend bool operator==(const AvatarContentViewModel&, const AvatarContentViewModel&) = default;
};

struct AvatarStatusViewModel {
    struct None {
        friend bool operator==(const None&, const None&) = default;
    };
    struct Ready {
        AvatarContentViewModel content;
        friend bool operator==(const Ready&, const Ready&) = default;
    };
    // The avatar exists but its image is not local yet.
    struct Hydrating {
        friend bool operator==(const Hydrating&, const Hydrating&) = default;
    };
    // The avatar exists but its image cannot be had.
    struct Unavailable {
        friend bool operator==(const Unavailable&, const Unavailable&) = default;
    };
    Variant<None, Ready, Hydrating, Unavailable> value;
    friend bool operator==(const AvatarStatusViewModel&, const AvatarStatusViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::avatar

ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::avatar::AvatarStatusViewModel,
                     "AvatarStatusViewModel", 4, none, ready, hydrating, unavailable);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::avatar::AvatarStatusViewModel);
