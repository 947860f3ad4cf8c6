// A change of some fields of a contact: an absent slot keeps the field.
#pragma once

#include <optional>
#include <string>

#include "app/core/documents/assets/asset_reference.hpp"
#include "app/core/documents/people/contact_lifecycle.hpp"
#include "app/core/documents/people/group.hpp"

namespace orvella::documents::workspace {

struct ContactUpdate {
    std::optional<std::string> first_name{};
    std::optional<std::string> last_name{};
    std::optional<people::group::ContactGroup> group{};
    std::optional<std::string> context{};
    // A present slot holding none clears the avatar.
    std::optional<std::optional<assets::WorkspaceAssetReference>> avatar{};
    std::optional<people::contact::ContactLifecycle> lifecycle{};
};

}  // namespace orvella::documents::workspace
