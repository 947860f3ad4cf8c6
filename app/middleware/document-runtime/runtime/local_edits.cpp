/*
 * Chooses the document for a save by comparing its generation and base heads with those of the
 * current branch. A lower generation is refused, an equal one must repeat the recorded save, and a
 * higher one goes on. Matching base heads then give a fork of the branch; other heads give a fork
 * of the runtime's document, which must contain the branch's changes.
 */
#include "app/middleware/document-runtime/runtime/local_edits.hpp"

#include <utility>

#include "app/middleware/document-runtime/runtime/workspace_io.hpp"

namespace orvella::document_runtime::runtime::local_edits {

namespace {

// A save of the branch's own generation is a repetition: only the very same save is accepted.
Outcome<void> check_repetition(LocalEditBranch& branch,
                               const effects::document::SaveWorkspaceRequest& request,
                               const Heads& base_heads) {
    const auto reused = [] {
        return fail<DocumentRuntimeError::Reconcile>(
            "local edit generation was reused for different edits");
    };
    if (!crdt::same_heads(base_heads, branch.base_heads)) {
        return reused();
    }
    // The recorded projection is read back out of the branch's document; a failure to read it is
    // passed on with its own error, not as a reused generation.
    auto recorded = hydrate_document(branch.document);
    if (!recorded) {
        return Unexpected{std::move(recorded).error()};
    }
    if (!(*recorded == request.workspace)) {
        return reused();
    }
    return {};
}

}  // namespace

Outcome<crdt::Document> local_edit_branch(RuntimeState& state,
                                          const effects::document::SaveWorkspaceRequest& request,
                                          const Heads& base_heads) {
    auto& branch = state.local_edit_branch;
    if (branch && request.local_edit_generation < branch->generation) {
        return fail<DocumentRuntimeError::Reconcile>("local edit generation moved backwards");
    }
    if (branch && request.local_edit_generation == branch->generation) {
        if (auto repeated = check_repetition(*branch, request, base_heads); !repeated) {
            return Unexpected{std::move(repeated).error()};
        }
    }
    // An accepted repetition ends here too, its base heads having just matched.
    if (branch && crdt::same_heads(base_heads, branch->base_heads)) {
        return branch->document.fork();
    }
    auto fork = state.document.fork_at(base_heads);
    if (!fork) {
        return fail<DocumentRuntimeError::Reconcile>(fork.error());
    }
    // A document holds a change only together with those it builds on, so finding the branch's
    // heads shows that the whole branch is in the fork.
    if (branch) {
        for (const auto& head : branch->document.heads()) {
            if (!fork->change(head)) {
                return fail<DocumentRuntimeError::Reconcile>(
                    "new projection base omits earlier local edits");
            }
        }
    }
    return std::move(*fork);
}

}  // namespace orvella::document_runtime::runtime::local_edits
