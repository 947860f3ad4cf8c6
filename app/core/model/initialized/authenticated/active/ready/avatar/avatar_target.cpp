/*
 * Splits an avatar change in two: `resolve_avatar_target` looks the requested target up in the
 * document, and `avatar_operation` turns the resulting owner into a document operation. For a new
 * image, preparation and storage lie between the two, so a contact found at first can be gone
 * later, and whoever applies the operation has to handle its refusal.
 */
#include "app/core/model/initialized/authenticated/active/ready/avatar/avatar_target.hpp"

#include <utility>

#include "app/core/domain/error/error.hpp"
#include "app/core/domain/people/contact/operations.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticated::active::ready::avatar {

namespace {
constexpr auto avatar_target_log_target =
    "model::initialized::authenticated::active::ready::avatar";
}  // namespace

std::optional<AvatarOwner> resolve_avatar_target(
    const domain::workspace::WorkspaceReader& reader,
    const workspace_activity::avatar::AvatarTarget& target) {
    const auto* contact =
        orvella::get_if<workspace_activity::avatar::AvatarTarget::Contact>(&target.value);
    // A target that is not a contact means the user, who needs no lookup.
    if (contact == nullptr) {
        return AvatarOwner{AvatarOwner::User{}};
    }
    auto resolved = reader.resolve_contact(documents::id::ContactId::from(contact->id));
    if (resolved) {
        return AvatarOwner{AvatarOwner::Contact{*resolved}};
    }
    // Both branches end in none; only the logged reason differs.
    if (orvella::holds_alternative<domain::error::Error::ContactNotFound>(resolved.error().value)) {
        ORVELLA_LOG_WARN(avatar_target_log_target, "avatar edit had unknown contact id " +
                                                       domain_identifiers::to_string(contact->id));
    } else {
        ORVELLA_LOG_WARN(avatar_target_log_target, "avatar edit could not resolve contact: " +
                                                       domain::error::to_string(resolved.error()));
    }
    return std::nullopt;
}

domain::operations::Operation avatar_operation(
    const AvatarOwner& owner, std::optional<documents::assets::WorkspaceAssetReference> avatar) {
    // An owner that is not a contact falls through to the user's avatar, so a new kind of owner
    // needs its own branch here.
    if (const auto* contact = orvella::get_if<AvatarOwner::Contact>(&owner.value)) {
        return {domain::people::contact::avatar::SetContactAvatarOperation{std::move(avatar),
                                                                           contact->id}};
    }
    return {domain::operations::SetUserAvatar{std::move(avatar)}};
}

}  // namespace orvella::model::initialized::authenticated::active::ready::avatar
