// Which document a save's projection is written on: the branch of earlier saves on the same base
// heads, or a new fork of the runtime's document at the save's base heads.
#pragma once

#include "app/core/effects/document/request.hpp"
#include "app/middleware/document-runtime/runtime/failure.hpp"
#include "app/middleware/document-runtime/runtime/heads.hpp"
#include "app/middleware/document-runtime/runtime/runtime_state.hpp"
#include "lib/crdt/document.hpp"

namespace orvella::document_runtime::runtime::local_edits {

// A document the caller owns; nothing of the state changes. A save repeating the branch's
// generation must repeat its base and projection too; a newer base must hold the branch's edits.
Outcome<crdt::Document> local_edit_branch(RuntimeState& state,
                                          const effects::document::SaveWorkspaceRequest& request,
                                          const Heads& base_heads);

}  // namespace orvella::document_runtime::runtime::local_edits
