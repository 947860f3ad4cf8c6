// What the document worker keeps between requests while a workspace document is open.
#pragma once

#include <cstdint>
#include <optional>

#include "app/core/effects/document/trace.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/middleware/document-runtime/runtime/heads.hpp"
#include "lib/crdt/document.hpp"

namespace orvella::document_runtime::runtime {

namespace local_edits {

// The document on which the projections of local saves are written, forked at the heads the
// projections were read at. Saves on the same base build up on one branch.
struct LocalEditBranch {
    crdt::Document document;
    Heads base_heads;
    // Of the last save recorded on the branch.
    std::uint64_t generation = 0;
};

}  // namespace local_edits

struct RuntimeState {
    // Everything the server accepted plus the local changes it has not accepted yet.
    crdt::Document document;
    std::optional<local_edits::LocalEditBranch> local_edit_branch;
    // The heads the server accepted last: the basis of the next upload.
    Heads base_heads;
    // Requests of the sync side name it in their trace; others are stale.
    effects::document::SessionId session_id;
    // Opens snapshots, versions and uploads; its secret is wiped with the state.
    encryption::passphrase::Identity identity;
};

}  // namespace orvella::document_runtime::runtime
