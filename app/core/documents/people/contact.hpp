// A contact: one person in the user's working life. It does not hold its own identifier: that
// is the key it is kept under.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/core/documents/assets/asset_reference.hpp"
#include "app/core/documents/id.hpp"
#include "app/core/documents/people/contact_lifecycle.hpp"
#include "app/core/documents/people/group.hpp"
#include "app/core/documents/shared_text.hpp"
#include "app/core/documents/workspace/contact_update.hpp"

namespace orvella::documents::people::contact {

struct ContactDocument {
    std::string first_name;
    std::string last_name;
    group::ContactGroup group = group::ContactGroup::Align;
    ContactLifecycle lifecycle = ContactLifecycle::Active;
    SharedText context;
    std::optional<assets::WorkspaceAssetReference> avatar;

    // Replaces each field whose slot is present, in slot order.
    void apply_update(workspace::ContactUpdate update);

    friend bool operator==(const ContactDocument&, const ContactDocument&) = default;
};

using Contacts = std::unordered_map<id::ContactId, ContactDocument>;

// How many contacts of the group are active.
std::size_t active_contact_count(const Contacts& contacts, group::ContactGroup group);

}  // namespace orvella::documents::people::contact
