/*
 * Reshapes what the workspace reader knows about contacts into plain pairs and counts that the
 * step screens can walk. The grouped result carries raw contact pointers obtained from the reader
 * and does not own them.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/onboarding_contacts.hpp"

#include <utility>

#include "app/core/domain/workspace/reader.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard {

GroupedContacts stored_grouped_contacts(const domain::workspace::WorkspaceReader& reader) {
    GroupedContacts grouped;
    for (const auto& [group, ids] : reader.grouped_contacts()) {
        std::vector<StoredContact> contacts;
        for (const auto& id : ids) {
            // An id the reader cannot resolve is dropped, so each pointer in the result is
            // non-null and callers dereference it without a check.
            if (const auto* contact = reader.contact(id)) {
                contacts.emplace_back(id, contact);
            }
        }
        // The group is added even when its list is empty; leaving empty groups out is up to the
        // caller.
        grouped.emplace_back(group, std::move(contacts));
    }
    return grouped;
}

std::optional<active::ContactDeleteImpactViewModel> contact_delete_impact(
    const domain::workspace::WorkspaceReader& reader, const documents::id::ContactId& contact) {
    const auto impact = reader.contact_delete_impact(contact);
    if (!impact.has_value()) {
        return std::nullopt;
    }
    return active::ContactDeleteImpactViewModel{impact.value().actions, impact.value().occurrences,
                                                impact.value().tasks, impact.value().entries};
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard
