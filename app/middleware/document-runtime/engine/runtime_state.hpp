// What the document worker keeps between requests while a workspace document is open.
#pragma once

#include <cstdint>
#include <optional>

#include "app/core/effects/document/trace.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/middleware/document-runtime/engine/heads.hpp"
#include "app/middleware/document-runtime/engine/written_records.hpp"
#include "lib/crdt/document.hpp"

namespace orvella::document_runtime::engine {

namespace local_edits {

// Where the projections of local saves are written: the document as of the heads the
// projections were read at, plus the saves recorded since. Saves on the same base build up on
// one branch. Every save merges its branch into the runtime's document, so the branch is that
// document cut back to the branch's heads, and its heads are all the branch needs to keep.
struct LocalEditBranch {
    Heads heads;
    Heads base_heads;
    // Of the last save recorded on the branch.
    std::uint64_t generation = 0;
};

// The last local save, for taking it back while nothing followed it: the document's heads before
// and after it, the branch as it stood before it, and the written records it replaced (none when
// the records were read or written whole).
struct LastSave {
    std::uint64_t generation = 0;
    Heads before;
    Heads after;
    std::optional<LocalEditBranch> branch;
    std::optional<WrittenRecords::Earlier> written_before = std::nullopt;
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
    // The document's records, when known: set by every request that reads the whole workspace
    // out of the document or writes one into it, dropped by one that changes the document
    // otherwise.
    std::optional<WrittenRecords> written;
    std::optional<local_edits::LastSave> last_save = std::nullopt;
};

}  // namespace orvella::document_runtime::engine
