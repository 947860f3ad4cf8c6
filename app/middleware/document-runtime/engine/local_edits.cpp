#include "app/middleware/document-runtime/engine/local_edits.hpp"

#include <utility>

#include "app/middleware/document-runtime/engine/workspace_io.hpp"

namespace orvella::document_runtime::engine::local_edits {

namespace {

// Whether a save may write on the runtime's document itself: the document holds nothing beyond
// the branch, and no change waiting for its dependencies, which undoing a failed save by going
// back to the document's heads would drop.
bool is_the_branch(crdt::Document& document, const Heads& branch_heads) {
    return document.queued_change_count() == 0 && crdt::same_heads(branch_heads, document.heads());
}

Outcome<crdt::Document> fork_at(crdt::Document& document, const Heads& heads) {
    auto fork = document.fork_at(heads);
    if (!fork) {
        return fail<DocumentRuntimeError::Reconcile>(fork.error());
    }
    return std::move(*fork);
}

// The workspace the branch's last save recorded.
Outcome<documents::workspace::WorkspaceDocument> recorded_workspace(crdt::Document& document,
                                                                    const LocalEditBranch& branch) {
    if (crdt::same_heads(branch.heads, document.heads())) {
        return hydrate_document(document);
    }
    return fork_at(document, branch.heads).and_then([](const crdt::Document& fork) {
        return hydrate_document(fork);
    });
}

// A save of the branch's own generation is a repetition: only the very same save is accepted.
Outcome<void> check_repetition(RuntimeState& state, const LocalEditBranch& branch,
                               const effects::document::SaveWorkspaceRequest& request,
                               const Heads& base_heads) {
    const auto reused = [] {
        return fail<DocumentRuntimeError::Reconcile>(
            "local edit generation was reused for different edits");
    };
    if (!crdt::same_heads(base_heads, branch.base_heads)) {
        return reused();
    }
    auto recorded = recorded_workspace(state.document, branch);
    if (!recorded) {
        return Unexpected{std::move(recorded).error()};
    }
    if (!(*recorded == *request.workspace)) {
        return reused();
    }
    return {};
}

}  // namespace

Outcome<EditBranch> local_edit_branch(RuntimeState& state,
                                      const effects::document::SaveWorkspaceRequest& request,
                                      const Heads& base_heads) {
    const auto& branch = state.local_edit_branch;
    if (branch && request.local_edit_generation < branch->generation) {
        return fail<DocumentRuntimeError::Reconcile>("local edit generation moved backwards");
    }
    if (branch && request.local_edit_generation == branch->generation) {
        if (auto repeated = check_repetition(state, *branch, request, base_heads); !repeated) {
            return Unexpected{std::move(repeated).error()};
        }
    }
    const bool on_the_branch = branch && crdt::same_heads(base_heads, branch->base_heads);
    Heads heads = on_the_branch ? branch->heads : base_heads;
    // The document holds every earlier branch, so a new base at its heads holds their edits.
    if (is_the_branch(state.document, heads)) {
        return EditBranch{std::move(heads), std::nullopt};
    }
    auto fork = fork_at(state.document, heads);
    if (!fork) {
        return Unexpected{std::move(fork).error()};
    }
    if (branch && !on_the_branch) {
        for (const auto& head : branch->heads) {
            if (!fork->change(head)) {
                return fail<DocumentRuntimeError::Reconcile>(
                    "new projection base omits earlier local edits");
            }
        }
    }
    return EditBranch{std::move(heads), std::move(*fork)};
}

}  // namespace orvella::document_runtime::engine::local_edits
