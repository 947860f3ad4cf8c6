// A document worker with the shared workload's workspace open (saved with one change per
// record), driven as the sync side drives it: each edit rewrites one journal entry's observations
// in the projection the last save gave, and every few saves the upload is acknowledged, so the
// pending changes a save encrypts stay as few as between two uploads. The projection is shared
// with the saves as the open document shares it: an edit while a save holds it copies it first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/effects/document/request.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/middleware/document-runtime/engine/document_runtime.hpp"

namespace orvella::bench::documents {

class OpenWorkspace {
  public:
    explicit OpenWorkspace(std::size_t scale);

    std::size_t record_count() const;

    // The next edit: an entry and the observations it is given.
    struct EntryEdit {
        orvella::documents::id::EntryId entry;
        std::string observations;
    };
    // The next edit, for a caller that makes it on a document of its own.
    EntryEdit next_edit();
    // Rewrites the next entry's observations; the entry is the edit's only change.
    orvella::documents::id::EntryId edit_next_entry();
    // The save of the last edit, sharing the projection.
    effects::document::SaveWorkspaceRequest next_save();
    // Keeps the saved projection for the next edit (the one it holds when the save answered
    // with it); every 32 saves the server accepts the upload, which becomes the base of the
    // next saves.
    void saved(effects::document::SharedWorkspaceDocument workspace,
               effects::document::DocumentHeads heads);
    // As above, for a caller that keeps the saved document itself.
    void saved(effects::document::DocumentHeads heads);

    effects::document::SharedWorkspaceDocument projection() const { return projection_; }
    const effects::document::DocumentHeads& base_heads() const { return base_heads_; }
    const effects::document::SessionId& session() const { return session_; }
    const encryption::passphrase::Identity& identity() const { return identity_; }
    std::uint64_t edit_generation() const { return generation_; }

    document_runtime::engine::DocumentRuntime runtime;

  private:
    effects::document::HydrateWorkspaceResponse hydrate(
        const encryption::encrypted_payload::EncryptedPayload& snapshot,
        effects::document::DocumentHeads accepted);

    encryption::passphrase::Identity identity_ = encryption::passphrase::Identity::generate();
    encryption::recipient::Recipients ring_{{identity_.to_recipient()}};
    std::vector<orvella::documents::id::EntryId> entries_;
    std::vector<std::string> edit_texts_;
    std::shared_ptr<orvella::documents::workspace::WorkspaceDocument> projection_;
    effects::document::DocumentHeads base_heads_;
    effects::document::SessionId session_ = effects::document::SessionId::generate();
    std::uint64_t generation_ = 0;
};

// The answer's value, moved out; a failure stops the benchmark.
template <class Reply>
auto take_success(Reply reply) {
    if (reply.failure() != nullptr) {
        throw std::runtime_error("document worker failed: " + reply.failure()->debug_string());
    }
    return orvella::get<0>(std::move(reply.result));
}

}  // namespace orvella::bench::documents
