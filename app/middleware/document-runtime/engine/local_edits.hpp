// Which document a save's projection is written on: the runtime's document itself when it is the
// branch of the save, or a fork of it at the branch's heads when it holds more.
#pragma once

#include <optional>

#include "app/core/effects/document/request.hpp"
#include "app/middleware/document-runtime/engine/failure.hpp"
#include "app/middleware/document-runtime/engine/heads.hpp"
#include "app/middleware/document-runtime/engine/runtime_state.hpp"
#include "lib/crdt/document.hpp"

namespace orvella::document_runtime::engine::local_edits {

// The branch a save writes on.
struct EditBranch {
    // The heads of the branch before the save: the earlier saves' branch for a save on their
    // base heads, the save's base heads otherwise.
    Heads heads;
    // The runtime's document forked at `heads`, a document the caller owns; none when the
    // runtime's document is the branch itself (it holds nothing beyond `heads`).
    std::optional<crdt::Document> fork;
};

// Nothing of the state changes. A save repeating the branch's generation must repeat its base
// and projection too; a newer base must hold the branch's edits.
Outcome<EditBranch> local_edit_branch(RuntimeState& state,
                                      const effects::document::SaveWorkspaceRequest& request,
                                      const Heads& base_heads);

}  // namespace orvella::document_runtime::engine::local_edits
