// What deactivating a contact would do, shown before it is confirmed, without copying the
// workspace to find out.
#pragma once

#include "app/core/domain/people/contact/plans.hpp"

namespace orvella::domain::people::contact {

// Deactivates a copy of only the records the close-out reads, found through `links` (gathered from
// `document`): the contact, its actions, their occurrences and those targeting it, the journal
// tasks and entries of these, its schedule tasks, and the entries naming its work with the
// occurrences and journal tasks of those entries. Gives what deactivating the whole document
// gives; the document is left as it is.
Result<ContactDeactivateImpact, error::Error> contact_deactivate_impact(
    const WorkspaceDocument& document, const work::WorkLinks& links, const ContactId& contact_id);

}  // namespace orvella::domain::people::contact
