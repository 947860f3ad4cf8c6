/*
 * Supplies the placeholder answer of a `Prepared` case and the short name of an event.
 */
#include "app/core/model/initialized/authenticated/active/ready/avatar/avatar_event.hpp"

#include <array>

namespace orvella::model::initialized::authenticated::active::ready::avatar {

effects::asset::PrepareAssetResponse unprepared_avatar() {
    using effects::document::DocumentRequestId;
    using effects::document::SessionId;
    using Error = effects::asset::AssetRuntimeError;
    return {{SessionId(SessionId::Uuid{}), 0, DocumentRequestId(DocumentRequestId::Uuid{})},
            Unexpected{Error{Error::Runtime{"avatar not prepared"}}}};
}

std::string_view to_string(const AvatarEvent& event) {
    static constexpr std::array<std::string_view, 4> texts{
        "prepared avatar", "reference stored", "pending upload stored", "content stored"};
    // The index follows the order of the cases in `AvatarEvent::value`, so a case added or moved
    // there needs the same change in `texts`: `PendingUploadStored` is index 2 and gives "pending
    // upload stored".
    return texts.at(event.value.index());
}

}  // namespace orvella::model::initialized::authenticated::active::ready::avatar
