// The open workspace document as the conductor holds it: the cached document every screen reads
// and every edit changes, with the bookkeeping that decides when it must be saved locally and
// whether a document coming back from a save or from the server may replace it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/core/documents/workspace/workspace_changes.hpp"
#include "app/core/domain/cache/cached_document.hpp"
#include "app/core/domain/workspace/repair_impact.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::active_document {

using documents::workspace::WorkspaceDocument;
using effects::document::DocumentHeads;

struct SaveState {
    struct Clean {
        friend bool operator==(const Clean&, const Clean&) = default;
    };
    struct Dirty {
        friend bool operator==(const Dirty&, const Dirty&) = default;
    };
    // A copy was handed to a local save; `redo` once the document changed again meanwhile.
    struct Saving {
        bool redo = false;
        friend bool operator==(const Saving&, const Saving&) = default;
    };
    struct Failed {
        bool retry_admitted = false;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    Variant<Clean, Dirty, Saving, Failed> value;
    friend bool operator==(const SaveState&, const SaveState&) = default;
};

// "clean", "dirty", "saving (redo=true)" or "failed (retry admitted=false)".
std::string to_string(const SaveState& state);

// Why the last local save failed, and the last edit generation it took back.
struct SaveFailure {
    effects::storage::StorageFailureKind kind = effects::storage::StorageFailureKind::NotWritable;
    std::uint64_t through_generation = 0;
};

// What a local save hands back: the saved document, its heads, and the edit generation that was
// current when its snapshot was taken. A save that wrote the snapshot as it was hands back the
// snapshot itself.
struct SavedDocument {
    std::shared_ptr<const WorkspaceDocument> document;
    DocumentHeads heads;
    std::uint64_t edit_generation = 0;
};

class ActiveDocument {
  public:
    // Starts clean at edit generation 0, then repairs the stage (which may make it dirty).
    ActiveDocument(WorkspaceDocument document, DocumentHeads saved_heads,
                   effects::document::SessionId session_id);

    // One edit transaction; a refused operation changes nothing and is returned.
    template <domain::operations::WorkspaceOperation Op>
    Result<typename Op::Output, domain::error::Error> apply(Op operation,
                                                            temporal::date::Date today) {
        auto applied = cache_.try_edit_transaction(std::move(operation), today);
        if (applied) {
            record_edit();
        }
        return applied;
    }

    // The document for a local save, shared rather than copied (an edit during the save copies
    // it first), or null: nothing to save, a save running, or a failed save that is retried only
    // at the second flush after the failure.
    std::shared_ptr<const WorkspaceDocument> take_save_snapshot();
    // What the edits in the snapshot last taken touched since the document the last successful
    // save stored, so the save writes those records alone; none when an edit since may have gone
    // unnoted (before the first save, after a failed or abandoned one, or once another document
    // replaced this one), and the save then compares every record.
    const std::optional<documents::workspace::WorkspaceChanges>& snapshot_changes() const {
        return snapshot_changes_;
    }
    // A local save succeeded: the edits of its snapshot are stored; its document replaces the
    // cache unless the document was edited meanwhile (a save that hands back the very document
    // the cache holds replaces nothing); then the save state moves on.
    void accept_saved(SavedDocument saved);
    void complete_save();
    // The last local save failed: the edits not stored are taken back, so nothing is shown as
    // made that a kill would lose, and the document goes back to what the disk holds (saved
    // again once a retry is admitted, so the runtime's copy follows). An onboarding's steps'
    // edits stay for the retry, none being told as made before its finish; the finish alone is
    // taken back.
    void fail_save(effects::storage::StorageFailureKind kind);
    // The disk may take a write again: a failed save is retried at the next flush.
    void admit_save_retry();
    // A terminal sync failure ended a running save: the document is dirty again.
    void abandon_save();
    // A document from a pull or a staged re-key; dropped while local changes are unsaved.
    void accept_document(WorkspaceDocument document, DocumentHeads heads);
    domain::workspace::WorkspaceRepairImpact reconcile_domain_invariants(
        temporal::date::Date today);

    const domain::cache::CachedWorkspaceDocument& cache() const { return cache_; }
    // For a workspace store that runs its own edit transactions: each fulfilled one must be
    // followed by `record_edit`.
    domain::cache::CachedWorkspaceDocument& cache_for_edit() { return cache_; }
    // One fulfilled edit: counts it and moves the save state on.
    void record_edit();
    const DocumentHeads& saved_heads() const { return saved_heads_; }
    // The edit generation up to which every edit is held by a completed local save, so it
    // outlives the process: what a change may be reported done against.
    std::uint64_t stored_generation() const { return stored_generation_; }
    const effects::document::SessionId& session_id() const { return session_id_; }
    std::uint64_t edit_generation() const { return edit_generation_; }
    const SaveState& save_state() const { return save_state_; }
    // Set from a failed save until a save succeeds.
    const std::optional<SaveFailure>& save_failure() const { return save_failure_; }
    // How many failed saves took edits back: whoever showed those edits as made follows.
    std::uint64_t take_backs() const { return take_backs_; }

  private:
    void install_document(WorkspaceDocument document, DocumentHeads heads);

    // Its journal starts at the document as the disk holds it (the last one stored or
    // installed): a failed save takes the edits since back from it.
    domain::cache::CachedWorkspaceDocument cache_;
    // The journaled edits the running save's snapshot holds.
    std::size_t snapshot_edits_ = 0;
    // The journal holds every edit since the document the last successful save stored.
    bool journal_since_save_ = false;
    std::optional<documents::workspace::WorkspaceChanges> snapshot_changes_;
    DocumentHeads saved_heads_;
    effects::document::SessionId session_id_;
    std::uint64_t edit_generation_ = 0;
    std::uint64_t stored_generation_ = 0;
    SaveState save_state_{SaveState::Clean{}};
    std::optional<SaveFailure> save_failure_;
    std::uint64_t take_backs_ = 0;
    // What the disk holds is still onboarding: a failed save keeps the steps' edits, and takes
    // back only the finish, the journaled edits from `finish_edit_` on.
    bool stored_onboarding_ = false;
    std::optional<std::size_t> finish_edit_;
};

// "working document, save clean".
std::string to_string(const ActiveDocument& document);

}  // namespace orvella::workspace_sync::conductor::active_document
