// The answers the avatar storage waits for while a new avatar is prepared and stored. None
// crosses the bridge: the ready event's avatar case exists on the wire, but every value of it is
// refused.
#pragma once

#include <string_view>

#include "app/core/effects/asset/response.hpp"
#include "app/core/effects/storage/response.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::model::initialized::authenticated::active::ready::avatar {

// A blank worker answer: what a `Prepared` case holds before one is put in it, so the wire's
// decoder can build the first case of an event that never crosses the bridge.
effects::asset::PrepareAssetResponse unprepared_avatar();

struct AvatarEvent {
    // The asset worker's encryption of the image, or why there is none.
    struct Prepared {
        effects::asset::PrepareAssetResponse response = unprepared_avatar();
        friend bool operator==(const Prepared&, const Prepared&) = default;
    };
    struct ReferenceStored {
        effects::storage::response::StorageWriteResponse response;
        friend bool operator==(const ReferenceStored&, const ReferenceStored&) = default;
    };
    struct PendingUploadStored {
        effects::storage::response::StorageWriteResponse response;
        friend bool operator==(const PendingUploadStored&, const PendingUploadStored&) = default;
    };
    struct ContentStored {
        effects::storage::response::StorageWriteResponse response;
        friend bool operator==(const ContentStored&, const ContentStored&) = default;
    };
    Variant<Prepared, ReferenceStored, PendingUploadStored, ContentStored> value;
    friend bool operator==(const AvatarEvent&, const AvatarEvent&) = default;
};

// "prepared avatar", "reference stored", "pending upload stored" or "content stored".
std::string_view to_string(const AvatarEvent& event);

}  // namespace orvella::model::initialized::authenticated::active::ready::avatar

ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticated::active::ready::avatar::AvatarEvent,
                     "AvatarEvent", 0, Prepared, ReferenceStored, PendingUploadStored,
                     ContentStored);
