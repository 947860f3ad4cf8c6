// The shared workload as a workspace the domain rules accept as sound: every journal entry
// belongs to an occurrence of an action of the same contact, each action's latest occurrence is
// open with its journal task and the earlier ones are completed history, and every contact
// without an action has a deferral.
#pragma once

#include <cstddef>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::bench::domain {

struct DomainWorkspace {
    orvella::documents::workspace::WorkspaceDocument document;
    // The entries of open occurrences, in a fixed order.
    std::vector<orvella::documents::id::EntryId> open_entries;
    std::vector<orvella::documents::id::ContactId> contacts;
    orvella::temporal::date::Date today;
};

DomainWorkspace domain_workspace(std::size_t scale);

}  // namespace orvella::bench::domain
