// What a query answers about the user, a contact and a group: plain copies of the workspace's
// projections, made when the query is read and owned by the answer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/documents/assets/asset_reference.hpp"
#include "app/core/documents/id.hpp"
#include "app/core/documents/people/contact_lifecycle.hpp"
#include "app/core/documents/people/group.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/effects/storage/path.hpp"
#include "app/core/workspace_activity/contact_selection/selected_contact.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::integration::snapshots {

// Whether an individual's picture can be shown.
struct AvatarStatus {
    struct None {
        friend bool operator==(const None&, const None&) = default;
    };
    // The image's content file in the client's workspace directory.
    struct Ready {
        effects::storage::path::StorageFilePath source;
        friend bool operator==(const Ready&, const Ready&) = default;
    };
    // The document binds the image; its content is not on this device yet.
    struct Hydrating {
        friend bool operator==(const Hydrating&, const Hydrating&) = default;
    };
    struct Unavailable {
        friend bool operator==(const Unavailable&, const Unavailable&) = default;
    };
    Variant<None, Ready, Hydrating, Unavailable> value;
    friend bool operator==(const AvatarStatus&, const AvatarStatus&) = default;
};

// The status of a referenced picture, as the open workspace resolves it.
using AvatarResolver =
    std::function<AvatarStatus(const documents::assets::WorkspaceAssetReference&)>;

namespace user {
struct UserSnapshot {
    std::string first_name;
    std::string last_name;
    std::string context;
    AvatarStatus avatar;
    friend bool operator==(const UserSnapshot&, const UserSnapshot&) = default;
};
}  // namespace user

namespace contact {
struct ContactSummarySnapshot {
    documents::id::ContactId id;
    std::string name;
    documents::people::group::ContactGroup group = documents::people::group::ContactGroup::Align;
    // The document's own name for the group; empty while it has none.
    std::string group_name;
    documents::people::contact::ContactLifecycle lifecycle =
        documents::people::contact::ContactLifecycle::Active;

    static ContactSummarySnapshot of(
        const workspace_activity::contact_selection::SelectedContact& contact,
        const documents::workspace::WorkspaceDocument& document);
    friend bool operator==(const ContactSummarySnapshot&, const ContactSummarySnapshot&) = default;
};

struct ContactSnapshot {
    ContactSummarySnapshot summary;
    std::string first_name;
    std::string last_name;
    std::string context;
    AvatarStatus avatar;
    friend bool operator==(const ContactSnapshot&, const ContactSnapshot&) = default;
};
}  // namespace contact

namespace group {
struct GroupSummarySnapshot {
    documents::people::group::ContactGroup group = documents::people::group::ContactGroup::Align;
    std::string name;
    std::uint64_t contact_count = 0;
    friend bool operator==(const GroupSummarySnapshot&, const GroupSummarySnapshot&) = default;
};

struct GroupSnapshot {
    documents::people::group::ContactGroup group = documents::people::group::ContactGroup::Align;
    std::string name;
    std::string context;
    // Active members by display name, then identifier.
    std::vector<contact::ContactSummarySnapshot> contacts;
    friend bool operator==(const GroupSnapshot&, const GroupSnapshot&) = default;
};
}  // namespace group

}  // namespace orvella::integration::snapshots
