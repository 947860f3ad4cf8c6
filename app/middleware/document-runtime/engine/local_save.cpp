// Saving a projection: written as a local edit on its branch and merged into the runtime's
// document, answered with the merged workspace and the changes pending since the accepted heads.
#include <memory>
#include <optional>
#include <utility>

#include "app/middleware/document-runtime/engine/document_changes.hpp"
#include "app/middleware/document-runtime/engine/document_runtime.hpp"
#include "app/middleware/document-runtime/engine/heads.hpp"
#include "app/middleware/document-runtime/engine/local_edits.hpp"
#include "app/middleware/document-runtime/engine/workspace_io.hpp"

namespace orvella::document_runtime::engine {

using namespace effects::document;

namespace {

// A save's answer, the heads its branch has reached, and the written records it replaced.
struct LocalSave {
    SavedWorkspace saved;
    Heads branch_heads;
    std::optional<WrittenRecords::Earlier> written_before = std::nullopt;
};

std::optional<EncryptedPayload> encrypted_changes(std::optional<PendingUpload> pending) {
    if (!pending) {
        return std::nullopt;
    }
    return std::move(pending->encrypted_changes);
}

// The runtime's document is the branch: the projection is written on it in place (only the
// records the save's changes name, when it gives them, else those that differ from the records
// the document is known to hold) and, since the stored layout writes every field it reads, the
// projection of a readable schema is the merged workspace as it stands; nothing needs reading
// back. The document is not copied first: a
// failure after writing forks it back at its earlier heads, which hold all it held (no change
// waits for its dependencies there). The answer hands the projection itself back.
Outcome<LocalSave> save_in_place(RuntimeState& state, SaveWorkspaceRequest& request) {
    const auto& workspace = *request.workspace;
    if (auto readable = check_schema(workspace); !readable) {
        return Unexpected{std::move(readable).error()};
    }
    const Heads before = state.document.heads();
    auto changes = request.changes;
    if (!changes && state.written) {
        changes = state.written->changes_to(workspace);
    }
    auto written = changes ? write_workspace_changes(state.document, workspace, *changes)
                           : write_workspace(state.document, workspace);
    auto pending = std::move(written).and_then(
        [&] { return pending_output(state.document, state.base_heads, request.recipients); });
    if (!pending) {
        // The heads are the document's own, so the fork cannot fail.
        state.document = state.document.fork_at(before).value();
        return Unexpected{std::move(pending).error()};
    }
    std::optional<WrittenRecords::Earlier> written_before;
    if (!changes) {
        state.written.emplace(workspace);
    } else if (state.written) {
        written_before = state.written->follow(workspace, *changes);
    }
    Heads heads = state.document.heads();
    return LocalSave{
        SavedWorkspace{std::move(request.workspace), encrypted_changes(std::move(*pending)),
                       heads_text(heads), request.local_edit_generation},
        std::move(heads), std::move(written_before)};
}

// The runtime's document holds changes the branch lacks, remote ones: the projection is written
// on the branch's fork, which then takes in the document's changes and replaces the document.
// The merge may have touched any record, so the workspace is read back whole.
Outcome<LocalSave> save_on_fork(RuntimeState& state, crdt::Document branch,
                                const SaveWorkspaceRequest& request) {
    if (auto written = write_workspace(branch, *request.workspace); !written) {
        return Unexpected{std::move(written).error()};
    }
    Heads branch_heads = branch.heads();
    if (auto merged = branch.merge(state.document); !merged) {
        return fail<DocumentRuntimeError::Reconcile>(merged.error());
    }
    auto workspace = hydrate_document(branch);
    if (!workspace) {
        return Unexpected{std::move(workspace).error()};
    }
    auto pending = pending_output(branch, state.base_heads, request.recipients);
    if (!pending) {
        return Unexpected{std::move(pending).error()};
    }
    const auto heads = branch.heads();
    state.document = std::move(branch);
    state.written.emplace(*workspace);
    return LocalSave{SavedWorkspace{std::make_shared<const documents::workspace::WorkspaceDocument>(
                                        std::move(*workspace)),
                                    encrypted_changes(std::move(*pending)), heads_text(heads),
                                    request.local_edit_generation},
                     std::move(branch_heads)};
}

}  // namespace

Outcome<SavedWorkspace> DocumentRuntime::save_projection(SaveWorkspaceRequest& request) {
    auto state = open_state(request.trace);
    if (!state) {
        return Unexpected{std::move(state).error()};
    }
    auto& open = **state;
    if (!request.workspace) {
        return fail<DocumentRuntimeError::Runtime>("save request carries no workspace");
    }
    auto base_heads = parse_heads(request.base_heads);
    if (!base_heads) {
        return Unexpected{std::move(base_heads).error()};
    }
    auto branch = local_edits::local_edit_branch(open, request, *base_heads);
    if (!branch) {
        return Unexpected{std::move(branch).error()};
    }
    auto before = open.document.heads();
    auto saved = branch->fork ? save_on_fork(open, std::move(*branch->fork), request)
                              : save_in_place(open, request);
    if (!saved) {
        return Unexpected{std::move(saved).error()};
    }
    auto earlier_branch = std::exchange(
        open.local_edit_branch,
        local_edits::LocalEditBranch{std::move(saved->branch_heads), std::move(*base_heads),
                                     request.local_edit_generation});
    open.last_save = local_edits::LastSave{request.local_edit_generation, std::move(before),
                                           open.document.heads(), std::move(earlier_branch),
                                           std::move(saved->written_before)};
    return std::move(saved->saved);
}

// The device holds none of the save's edits, so the document may not either. The save is cut
// out, never undone by a change of its own: an undo would be concurrent with every remote change
// made without the save and pulled later, and win where both wrote, whether the save was written
// on the document itself or on a fork (where an undo on top would also end the branch on remote
// changes the window has not taken, for its next save to write away). The document of before
// holds everything else; the changes waiting for their dependencies are carried over, and the
// branch goes back to where it stood, so the window's next save builds on what it had. The written
// records go back with the document where the save replaced only some of them, so that the next
// save is compared with them rather than written whole.
Outcome<SaveTakenBack> DocumentRuntime::take_back_save(const TakeBackSaveRequest& request) {
    auto state = open_state(request.trace);
    if (!state) {
        return Unexpected{std::move(state).error()};
    }
    auto& open = **state;
    auto last = std::exchange(open.last_save, std::nullopt);
    if (!last || last->generation != request.local_edit_generation ||
        !crdt::same_heads(last->after, open.document.heads())) {
        return SaveTakenBack{};
    }
    auto earlier = open.document.fork_at(last->before);
    if (!earlier) {
        return fail<DocumentRuntimeError::Reconcile>(earlier.error());
    }
    if (auto waiting = earlier->merge_queued(open.document); !waiting) {
        return fail<DocumentRuntimeError::Reconcile>(waiting.error());
    }
    open.document = std::move(*earlier);
    open.local_edit_branch = std::move(last->branch);
    if (last->written_before && open.written) {
        open.written->restore(std::move(*last->written_before));
    } else {
        open.written.reset();
    }
    return SaveTakenBack{};
}

}  // namespace orvella::document_runtime::engine
