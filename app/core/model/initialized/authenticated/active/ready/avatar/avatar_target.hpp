// Whose avatar an edit changes, once the target is found in the document, and the edit applied
// to the document: the user-avatar or contact-avatar operation with the new reference or none.
#pragma once

#include <optional>

#include "app/core/documents/assets/asset_reference.hpp"
#include "app/core/documents/id.hpp"
#include "app/core/domain/operations/operation.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/workspace_activity/avatar.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::ready::avatar {

struct AvatarOwner {
    struct User {
        friend bool operator==(const User&, const User&) = default;
    };
    struct Contact {
        documents::id::ContactId id;
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    Variant<User, Contact> value;
    friend bool operator==(const AvatarOwner&, const AvatarOwner&) = default;
};

// None when the contact is not in the document (logged).
std::optional<AvatarOwner> resolve_avatar_target(
    const domain::workspace::WorkspaceReader& reader,
    const workspace_activity::avatar::AvatarTarget& target);

// The operation that sets the owner's avatar reference; none removes it.
domain::operations::Operation avatar_operation(
    const AvatarOwner& owner, std::optional<documents::assets::WorkspaceAssetReference> avatar);

}  // namespace orvella::model::initialized::authenticated::active::ready::avatar
