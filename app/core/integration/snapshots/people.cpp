/*
 * Builds a contact summary by copying the selected contact's values and looking up its group's
 * name in the document.
 */
#include "app/core/integration/snapshots/people.hpp"

#include "app/core/domain/workspace/reader.hpp"

namespace orvella::integration::snapshots::contact {

ContactSummarySnapshot ContactSummarySnapshot::of(
    const workspace_activity::contact_selection::SelectedContact& contact,
    const documents::workspace::WorkspaceDocument& document) {
    // Requires contact.summary to be set, since its display name is read directly.
    return {contact.id, contact.summary->display_name, contact.group,
            domain::workspace::group_name(document, contact.group), contact.lifecycle};
}

}  // namespace orvella::integration::snapshots::contact
