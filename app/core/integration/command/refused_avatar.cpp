/*
 * Finds the picture a user or contact request sets and turns an oversized one into an
 * AvatarRefused failure. The request passes when it carries no picture edit, when the edit sets
 * nothing, or when the size check returns no refusal, whose text otherwise becomes the reason.
 */
#include "app/core/integration/command/refused_avatar.hpp"

#include "app/core/effects/asset/oversized_avatar.hpp"

namespace orvella::integration::command {

namespace {

using commands::avatar::AvatarEdit;
using R = commands::request::CommandRequest;

// Borrowed from the request, so valid only as long as it; null for request kinds without a
// picture.
const AvatarEdit* avatar_edit(const R& request) {
    if (const auto* user = orvella::get_if<R::UpdateUser>(&request.value)) {
        return &user->edit.avatar;
    }
    if (const auto* contact = orvella::get_if<R::UpdateContact>(&request.value)) {
        return &contact->edit.avatar;
    }
    if (const auto* added = orvella::get_if<R::AddContact>(&request.value)) {
        return &added->add.avatar;
    }
    return nullptr;
}

}  // namespace

std::optional<CommandFailure> refused_avatar(const R& request) {
    const auto* edit = avatar_edit(request);
    const auto* set = edit == nullptr ? nullptr : orvella::get_if<AvatarEdit::Set>(&edit->value);
    if (set == nullptr) {
        return std::nullopt;
    }
    const auto too_large = effects::asset::oversized_avatar(set->content);
    if (!too_large) {
        return std::nullopt;
    }
    return CommandFailure{CommandFailure::AvatarRefused{too_large->to_string(), true}};
}

}  // namespace orvella::integration::command
