/*
 * Builds one document from a workspace through a run of separate commits, then saves and encrypts
 * it for the given recipients. The same document is carried through the whole run, so each commit
 * lands on top of the earlier ones. Every commit is handed the full workspace, and its change set
 * names the part to write.
 */
#include "bench/documents/per_record_snapshot.hpp"

#include <stdexcept>
#include <vector>

#include "app/middleware/document-runtime/crypto.hpp"
#include "app/middleware/document-runtime/engine/workspace_io.hpp"

namespace orvella::bench::documents {

namespace {

using orvella::documents::workspace::WorkspaceChanges;
using orvella::documents::workspace::WorkspaceDocument;

void commit(crdt::Document& document, const WorkspaceDocument& workspace,
            const WorkspaceChanges& changes) {
    if (!document_runtime::engine::write_workspace_changes(document, workspace, changes)) {
        throw std::runtime_error("the workload's workspace could not be written");
    }
}

// One change for each record of a collection.
template <class Records, class Id>
void commit_each(crdt::Document& document, const WorkspaceDocument& workspace,
                 const Records& records, std::vector<Id> WorkspaceChanges::*named) {
    for (const auto& [id, record] : records) {
        // A fresh change set on each turn names one id; a reused one would name the earlier
        // records again in every later commit.
        WorkspaceChanges changes;
        (changes.*named).push_back(id);
        commit(document, workspace, changes);
    }
}

}  // namespace

encryption::encrypted_payload::EncryptedPayload per_record_snapshot(
    const encryption::recipient::Recipients& recipients, const WorkspaceDocument& workspace) {
    crdt::Document document;
    WorkspaceChanges fields;
    fields.scalar_fields = true;
    commit(document, workspace, fields);
    // The pointer to member picks the id list that receives each key: three contacts give three
    // commits, an empty map none.
    commit_each(document, workspace, workspace.contacts, &WorkspaceChanges::contacts);
    commit_each(document, workspace, workspace.actions, &WorkspaceChanges::actions);
    commit_each(document, workspace, workspace.occurrences, &WorkspaceChanges::occurrences);
    commit_each(document, workspace, workspace.tasks, &WorkspaceChanges::tasks);
    commit_each(document, workspace, workspace.entries, &WorkspaceChanges::entries);
    return document_runtime::crypto::encrypt_bytes(recipients, document.save()).value();
}

}  // namespace orvella::bench::documents
