/*
 * Reads the workspace out of the runtime's document, pairs it with an encrypted snapshot and the
 * pending upload, and clears avatars that point at removed assets. The reading keeps the state's
 * written records in step with the document, since a later local save is compared with them. The
 * base heads are used here but never moved, so a caller sets them before asking for the answer.
 */
#include "app/middleware/document-runtime/engine/remote_update.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "app/core/documents/workspace/stored_workspace.hpp"
#include "app/middleware/document-runtime/crypto.hpp"
#include "app/middleware/document-runtime/engine/document_changes.hpp"
#include "app/middleware/document-runtime/engine/edited_records.hpp"
#include "app/middleware/document-runtime/engine/heads.hpp"
#include "app/middleware/document-runtime/engine/workspace_io.hpp"

namespace orvella::document_runtime::engine {

namespace {

using api::id::WorkspaceAssetDocumentId;
using documents::assets::WorkspaceAssetReference;

bool refers_to_removed(const std::optional<WorkspaceAssetReference>& avatar,
                       std::span<const WorkspaceAssetDocumentId> removed) {
    return avatar && std::ranges::find(removed, avatar->document_asset_id) != removed.end();
}

}  // namespace

Outcome<documents::workspace::WorkspaceDocument> read_after_edits(RuntimeState& state) {
    const auto edits = state.document.take_edits(record_depth);
    // Both parts are needed: the edits tell which records to read again, the written records
    // supply the others. If either is missing, or the edits cannot be expressed as records, the
    // whole workspace is read.
    const auto changes = edits && state.written ? edited_records(*edits) : std::nullopt;
    if (changes) {
        // The records are taken out of `written` here, so each path below has to settle it again:
        // `follow` after a success, the whole reading's `emplace` or `reset` after a failure.
        auto workspace = documents::workspace::read_workspace_changes(
            state.document, state.written->take_records(), *changes);
        if (workspace) {
            state.written->follow(*workspace, *changes);
            return std::move(*workspace);
        }
        // The whole reading says what is wrong, as every other reading does.
    }
    auto workspace = hydrate_document(state.document);
    if (workspace) {
        state.written.emplace(*workspace);
    } else {
        // Without known records, a save in place that names no changes writes its whole projection
        // instead of a difference against records that may no longer match.
        state.written.reset();
    }
    return workspace;
}

Outcome<effects::document::RemoteUpdate> remote_update_output(
    RuntimeState& state, crdt::Document& accepted,
    const encryption::recipient::Recipients& recipients) {
    // The local document's workspace, read first so that the edits tracked end whatever follows;
    // with nothing pending it holds what the accepted one does.
    auto workspace = read_after_edits(state);
    if (!workspace) {
        return Unexpected{std::move(workspace).error()};
    }
    // The local document is not reloaded from its own save: that gives the same changes under a
    // new actor and was most of the cost of applying a few remote changes.
    auto snapshot = encrypt_snapshot(recipients, accepted);
    if (!snapshot) {
        return Unexpected{std::move(snapshot).error()};
    }
    auto pending = pending_output(state.document, state.base_heads, recipients);
    if (!pending) {
        return Unexpected{std::move(pending).error()};
    }
    return effects::document::RemoteUpdate{std::move(*workspace), std::move(*snapshot),
                                           heads_text(state.base_heads), std::move(*pending)};
}

Outcome<bool> remove_asset_references_from_auto_commit(
    crdt::Document& document, std::span<const WorkspaceAssetDocumentId> removed) {
    // The clearing is done on a workspace read out of the document, so a failure before the final
    // write leaves the document as it was. The state's written records are out of reach here; a
    // caller passing the state's document must drop or renew them, as `rekey_workspace` does.
    auto workspace = hydrate_document(document);
    if (!workspace) {
        return Unexpected{std::move(workspace).error()};
    }
    bool changed = false;
    if (refers_to_removed(workspace->user_avatar, removed)) {
        documents::workspace::UserUpdate update;
        // A typed empty reference asks for the avatar to be cleared, which differs from an update
        // that does not mention the avatar.
        update.avatar = std::optional<WorkspaceAssetReference>{};
        workspace->update_user(std::move(update));
        changed = true;
    }
    // The ids are gathered first because `update_contact` changes the workspace whose contacts the
    // loop walks.
    std::vector<documents::id::ContactId> cleared;
    for (const auto& [id, contact] : workspace->contacts) {
        if (refers_to_removed(contact.avatar, removed)) {
            cleared.push_back(id);
        }
    }
    for (const auto& id : cleared) {
        documents::workspace::ContactUpdate update;
        update.avatar = std::optional<WorkspaceAssetReference>{};
        if (auto updated = workspace->update_contact(id, std::move(update)); !updated) {
            return fail<DocumentRuntimeError::Reconcile>(
                primitives::error::to_string(updated.error()));
        }
        changed = true;
    }
    // With assets 7 and 9 removed, a contact on 9 is cleared and one on 4 is kept, answering true.
    // If avatars only point at 4, nothing is written or committed, and `rekey_workspace` keeps its
    // base heads.
    if (!changed) {
        return false;
    }
    if (auto written = write_workspace(document, *workspace); !written) {
        return Unexpected{std::move(written).error()};
    }
    return true;
}

}  // namespace orvella::document_runtime::engine
