/*
 * Applies partial updates to a contact and counts the active contacts of a group.
 */
#include "app/core/documents/people/contact.hpp"

#include <algorithm>

#include "app/core/documents/workspace/update_slot.hpp"

namespace orvella::documents::people::contact {

using workspace::replace_if_present;

void ContactDocument::apply_update(workspace::ContactUpdate update) {
    replace_if_present(first_name, update.first_name);
    replace_if_present(last_name, update.last_name);
    replace_if_present(group, update.group);
    replace_if_present(context, update.context);
    replace_if_present(avatar, update.avatar);
    replace_if_present(lifecycle, update.lifecycle);
}

std::size_t active_contact_count(const Contacts& contacts, group::ContactGroup group) {
    // Scans the whole map on each call, so no stored count has to follow changes of group or
    // lifecycle; an empty map gives 0. The cast is there because count_if returns a signed number.
    return static_cast<std::size_t>(
        std::count_if(contacts.begin(), contacts.end(), [&](const auto& entry) {
            return entry.second.group == group &&
                   entry.second.lifecycle == ContactLifecycle::Active;
        }));
}

}  // namespace orvella::documents::people::contact
