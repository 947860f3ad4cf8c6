// The shared benchmark workload as the typed workspace the document worker reads and writes:
// the same records, ids and texts, each field in its typed form.
#pragma once

#include "app/core/documents/workspace/workspace_document.hpp"
#include "bench/workload/workspace_workload.hpp"

namespace orvella::bench::documents {

// Contacts, actions (each a one-time action on its contact) and journal entries (the text as
// the observations, the reaction as the sentiment); an active user with the root texts.
orvella::documents::workspace::WorkspaceDocument typed_workspace(
    const workload::Workload& workload);

}  // namespace orvella::bench::documents
