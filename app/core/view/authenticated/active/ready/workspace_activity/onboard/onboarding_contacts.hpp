// What the people and review steps read of the contacts: each group's stored contacts in the
// reader's order, and what deleting one would remove.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/contact.hpp"
#include "app/core/documents/people/group.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_delete.hpp"

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard {

using StoredContact =
    std::pair<documents::id::ContactId, const documents::people::contact::ContactDocument*>;

using GroupedContacts =
    std::vector<std::pair<documents::people::group::ContactGroup, std::vector<StoredContact>>>;

// The four groups in order, each with the contacts the reader finds, by last name, first name,
// then id.
GroupedContacts stored_grouped_contacts(const domain::workspace::WorkspaceReader& reader);

// None when the reader refuses the deletion.
std::optional<active::ContactDeleteImpactViewModel> contact_delete_impact(
    const domain::workspace::WorkspaceReader& reader, const documents::id::ContactId& contact);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard
