// The requests that bring the server's view into the runtime: downloaded versions, accepted
// uploads and a changed ring.
#include <algorithm>
#include <optional>
#include <utility>

#include "app/middleware/document-runtime/crypto.hpp"
#include "app/middleware/document-runtime/engine/document_changes.hpp"
#include "app/middleware/document-runtime/engine/document_runtime.hpp"
#include "app/middleware/document-runtime/engine/edited_records.hpp"
#include "app/middleware/document-runtime/engine/heads.hpp"
#include "app/middleware/document-runtime/engine/remote_update.hpp"
#include "app/middleware/document-runtime/engine/workspace_io.hpp"

namespace orvella::document_runtime::engine {

using namespace effects::document;

namespace {

Outcome<std::optional<encryption::recovery_key::RecoveryKey>> read_recovery_key(
    const std::optional<encryption::recovery_key::RecoveryKeyPayload>& payload) {
    if (!payload) {
        return std::optional<encryption::recovery_key::RecoveryKey>{};
    }
    auto key = payload->into_recovery_key();
    if (!key) {
        return fail<DocumentRuntimeError::Decrypt>(key.error());
    }
    return std::optional{std::move(*key)};
}

// The local document cut back to the accepted heads.
Outcome<crdt::Document> fork_accepted(RuntimeState& state, const Heads& heads) {
    auto accepted = state.document.fork_at(heads);
    if (!accepted) {
        return fail<DocumentRuntimeError::Hydrate>(accepted.error());
    }
    return std::move(*accepted);
}

// Nothing beyond the accepted heads, applied or waiting: the document is the accepted one.
bool holds_only_accepted(RuntimeState& state) {
    return crdt::same_heads(state.document.heads(), state.base_heads) &&
           state.document.queued_change_count() == 0;
}

bool only_changes(const std::vector<api::workspace::versions::WorkspaceVersion>& versions) {
    return std::ranges::all_of(versions, [](const auto& version) {
        return version.version.kind == api::workspace::versions::WorkspaceVersionKind::Change;
    });
}

// The update naming the request's versions at the indices as those passed over, and whether the
// accepted document keeps changes waiting for others it never received.
Outcome<RemoteUpdate> with_unreadable(Outcome<RemoteUpdate> update,
                                      const ApplyVersionsRequest& request,
                                      const std::vector<std::size_t>& passed_over,
                                      const crdt::Document& accepted) {
    if (update) {
        for (const auto index : passed_over) {
            update->unreadable_versions.push_back(request.versions[index].cursor);
        }
        update->waits_for_unseen_changes = accepted.queued_change_count() > 0;
    }
    return update;
}

// The document is the accepted one: it takes each change once, and is saved as the new accepted
// snapshot, with no copy cut back to the accepted heads.
Outcome<RemoteUpdate> apply_to_accepted(RuntimeState& state,
                                        const encryption::recovery_key::RecoveryKey* key,
                                        const ApplyVersionsRequest& request) {
    auto applied = open_and_apply(state.identity, key, request.versions,
                                  [&](std::size_t, const OpenedVersion& opened) {
                                      return apply_change(state.document, opened);
                                  });
    if (!applied) {
        return Unexpected{std::move(applied).error()};
    }
    state.base_heads = state.document.heads();
    return with_unreadable(remote_update_output(state, state.document, request.recipients), request,
                           *applied, state.document);
}

// The document holds local changes beyond the accepted heads: the versions go to a copy cut back
// to them as well, which becomes the accepted snapshot.
Outcome<RemoteUpdate> apply_beside_local(RuntimeState& state,
                                         const encryption::recovery_key::RecoveryKey* key,
                                         const ApplyVersionsRequest& request) {
    auto accepted = fork_accepted(state, state.base_heads);
    if (!accepted) {
        return Unexpected{std::move(accepted).error()};
    }
    auto applied = open_and_apply(
        state.identity, key, request.versions, [&](std::size_t i, const OpenedVersion& opened) {
            return apply_version(state.document, *accepted, request.versions[i].version.kind,
                                 opened);
        });
    if (!applied) {
        return Unexpected{std::move(applied).error()};
    }
    state.base_heads = accepted->heads();
    return with_unreadable(remote_update_output(state, *accepted, request.recipients), request,
                           *applied, *accepted);
}

}  // namespace

Outcome<RemoteUpdate> DocumentRuntime::apply_versions(ApplyVersionsRequest& request) {
    if (state_) {
        // Only an empty runtime opens the identity; the passphrase copy is wiped all the same.
        const encryption::passphrase::Passphrase unused(std::move(request.identity.passphrase));
    } else {
        auto identity = crypto::deserialize_identity(std::move(request.identity));
        if (!identity) {
            return Unexpected{std::move(identity).error()};
        }
        state_.emplace(RuntimeState{crdt::Document(),
                                    std::nullopt,
                                    {},
                                    request.trace.session_id,
                                    std::move(*identity),
                                    std::nullopt});
    }
    auto recovery_key = read_recovery_key(request.recovery_key);
    if (!recovery_key) {
        return Unexpected{std::move(recovery_key).error()};
    }
    auto state = open_state(request.trace);
    if (!state) {
        return Unexpected{std::move(state).error()};
    }
    auto& open = **state;
    const auto* key = *recovery_key ? &**recovery_key : nullptr;
    // The versions change the document: its workspace is read again where they wrote.
    open.document.track_edits();
    // Versions from the first one make the accepted document alone: what the device saw
    // accepted before and the server no longer holds comes back in the pending upload.
    auto kept_base = open.base_heads;
    if (request.from_start) {
        open.base_heads.clear();
    }
    // The device's stored uploads join the document before the versions: a runtime that opens here
    // holds nothing else of them, and what the server lacks comes back as the pending upload.
    auto applied =
        apply_uploads(open.identity, open.document, request.pending_upload, request.inflight_upload)
            .and_then([&] {
                return holds_only_accepted(open) && only_changes(request.versions)
                           ? apply_to_accepted(open, key, request)
                           : apply_beside_local(open, key, request);
            });
    if (!applied) {
        open.base_heads = std::move(kept_base);
        // What the document holds now is not known.
        open.written.reset();
        (void)open.document.take_edits(record_depth);
    }
    return applied;
}

Outcome<RemoteUpdate> DocumentRuntime::consolidate_ack(const ConsolidateAckRequest& request) {
    auto accepted_heads = parse_heads(request.accepted_heads);
    if (!accepted_heads) {
        return Unexpected{std::move(accepted_heads).error()};
    }
    auto state = open_state(request.trace);
    if (!state) {
        return Unexpected{std::move(state).error()};
    }
    auto& open = **state;
    auto accepted = fork_accepted(open, *accepted_heads);
    if (!accepted) {
        return Unexpected{std::move(accepted).error()};
    }
    open.base_heads = std::move(*accepted_heads);
    // Nothing changes the document: its workspace is read again only in its own fields.
    open.document.track_edits();
    return remote_update_output(open, *accepted, request.recipients);
}

Outcome<RemoteUpdate> DocumentRuntime::rekey_workspace(const RekeyWorkspaceRequest& request) {
    auto state = open_state(request.trace);
    if (!state) {
        return Unexpected{std::move(state).error()};
    }
    auto& open = **state;
    // The upload and the cleared references change the document before its workspace is read
    // out again.
    open.written.reset();
    if (auto applied = apply_upload(open.identity, open.document, request.pending_upload);
        !applied) {
        return Unexpected{std::move(applied).error()};
    }
    auto accepted = fork_accepted(open, open.base_heads);
    if (!accepted) {
        return Unexpected{std::move(accepted).error()};
    }
    if (!request.removed_assets.empty()) {
        auto cleared = remove_asset_references_from_auto_commit(*accepted, request.removed_assets);
        if (!cleared) {
            return Unexpected{std::move(cleared).error()};
        }
        std::optional<Heads> new_basis;
        if (*cleared) {
            auto changes = accepted->save_since(open.base_heads);
            if (!changes) {
                return Unexpected{save_failure(changes.error())};
            }
            if (auto loaded = open.document.load_incremental(*changes); !loaded) {
                return fail<DocumentRuntimeError::Hydrate>(loaded.error());
            }
            new_basis = accepted->heads();
        }
        if (auto local =
                remove_asset_references_from_auto_commit(open.document, request.removed_assets);
            !local) {
            return Unexpected{std::move(local).error()};
        }
        if (new_basis) {
            open.base_heads = std::move(*new_basis);
        }
    }
    auto snapshot = encrypt_snapshot(request.recipients, *accepted);
    if (!snapshot) {
        return Unexpected{std::move(snapshot).error()};
    }
    auto pending = pending_output(open.document, open.base_heads, request.recipients);
    if (!pending) {
        return Unexpected{std::move(pending).error()};
    }
    auto workspace = hydrate_document(open.document);
    if (!workspace) {
        return Unexpected{std::move(workspace).error()};
    }
    open.written.emplace(*workspace);
    return RemoteUpdate{std::move(*workspace), std::move(*snapshot), heads_text(open.base_heads),
                        std::move(*pending)};
}

}  // namespace orvella::document_runtime::engine
