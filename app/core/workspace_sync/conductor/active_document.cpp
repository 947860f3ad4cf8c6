#include "app/core/workspace_sync/conductor/active_document.hpp"

#include <algorithm>

#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor::active_document {

namespace {
constexpr auto document_log_target = "workspace_sync::conductor::active_document";

// An active workspace without contacts goes back to onboarding.
bool needs_stage_repair(const WorkspaceDocument& document) {
    return document.stage == documents::workspace::Stage::Active && document.contacts.empty();
}

// The stage is repaired before the document enters the cache, which every install resets whole.
WorkspaceDocument with_stage_repaired(WorkspaceDocument document, bool& repaired) {
    repaired = needs_stage_repair(document);
    if (repaired) {
        document.stage = documents::workspace::Stage::Onboarding;
        ORVELLA_LOG_INFO(document_log_target, "repaired workspace stage after accepting document");
    }
    return document;
}
}  // namespace

std::string to_string(const SaveState& state) {
    if (const auto* saving = orvella::get_if<SaveState::Saving>(&state.value)) {
        return std::string("saving (redo=") + (saving->redo ? "true" : "false") + ")";
    }
    if (const auto* failed = orvella::get_if<SaveState::Failed>(&state.value)) {
        return std::string("failed (retry admitted=") +
               (failed->retry_admitted ? "true" : "false") + ")";
    }
    return orvella::get_if<SaveState::Dirty>(&state.value) != nullptr ? "dirty" : "clean";
}

ActiveDocument::ActiveDocument(WorkspaceDocument document, DocumentHeads saved_heads,
                               effects::document::SessionId session_id)
    : cache_(WorkspaceDocument{}),
      saved_heads_(std::move(saved_heads)),
      session_id_(std::move(session_id)),
      stored_onboarding_(document.stage == documents::workspace::Stage::Onboarding) {
    bool repaired = false;
    cache_.replace(with_stage_repaired(std::move(document), repaired));
    cache_.start_journal();
    if (repaired) {
        record_edit();
    }
}

void ActiveDocument::record_edit() {
    ++edit_generation_;
    if (stored_onboarding_ && !finish_edit_ &&
        cache_.document().stage == documents::workspace::Stage::Active) {
        // This edit finished the onboarding.
        finish_edit_ =
            cache_.journaled_edits() - std::min<std::size_t>(cache_.journaled_edits(), 1);
    }
    if (auto* saving = orvella::get_if<SaveState::Saving>(&save_state_.value)) {
        saving->redo = true;
    } else if (orvella::get_if<SaveState::Failed>(&save_state_.value) == nullptr) {
        save_state_ = {SaveState::Dirty{}};
    }
}

std::shared_ptr<const WorkspaceDocument> ActiveDocument::take_save_snapshot() {
    // A save the disk refused waits for the storage retry timer, however many flushes ask:
    // counting flushes made every event that followed the refusal a new attempt.
    if (const auto* failed = orvella::get_if<SaveState::Failed>(&save_state_.value)) {
        if (!failed->retry_admitted) {
            return nullptr;
        }
    } else if (orvella::get_if<SaveState::Dirty>(&save_state_.value) == nullptr) {
        return nullptr;
    }
    save_state_ = {SaveState::Saving{false}};
    snapshot_edits_ = cache_.journaled_edits();
    snapshot_changes_ = journal_since_save_
                            ? cache_.journaled_changes()
                            : std::optional<documents::workspace::WorkspaceChanges>();
    return cache_.share();
}

void ActiveDocument::accept_saved(SavedDocument saved) {
    stored_generation_ = std::max(stored_generation_, saved.edit_generation);
    // The disk holds the snapshot now: only the edits made since are taken back by a failure.
    const auto stored_edits = std::exchange(snapshot_edits_, 0);
    cache_.forget_journaled_edits(stored_edits);
    journal_since_save_ = true;
    save_failure_.reset();
    stored_onboarding_ = saved.document->stage == documents::workspace::Stage::Onboarding;
    if (!stored_onboarding_) {
        finish_edit_.reset();
    } else if (finish_edit_) {
        *finish_edit_ -= std::min(*finish_edit_, stored_edits);
    }
    if (saved.edit_generation != edit_generation_) {
        return;
    }
    // The cache already holds what was saved, and its projections were built from it.
    if (cache_.holds(saved.document) && !needs_stage_repair(*saved.document)) {
        saved_heads_ = std::move(saved.heads);
        return;
    }
    install_document(WorkspaceDocument(*saved.document), std::move(saved.heads));
}

void ActiveDocument::complete_save() {
    const auto* saving = orvella::get_if<SaveState::Saving>(&save_state_.value);
    if (saving == nullptr) {
        ORVELLA_LOG_WARN(document_log_target, "local save completed with save_state " +
                                                  to_string(save_state_) + "; leaving unchanged");
        return;
    }
    save_state_ = saving->redo ? SaveState{SaveState::Dirty{}} : SaveState{SaveState::Clean{}};
}

void ActiveDocument::fail_save(effects::storage::StorageFailureKind kind) {
    save_failure_ = SaveFailure{kind, edit_generation_};
    save_state_ = {SaveState::Failed{false}};
    // The runtime took the save back, to a document the journal may not start from.
    journal_since_save_ = false;
    // Only journaled edits are taken back: a retry that stores nothing new takes back nothing.
    const auto unstored = cache_.journaled_edits();
    if (unstored == 0) {
        return;
    }
    if (stored_onboarding_) {
        // Nothing of an onboarding is told as made before its finish: its steps keep what the
        // person entered, and the retry stores it; a finish among the edits is taken back.
        ORVELLA_LOG_WARN(document_log_target,
                         "keeping onboarding edits a failed save did not store",
                         {{"reason", effects::storage::to_string(kind)}, {"edits", unstored}});
        snapshot_edits_ = 0;
        if (const auto finish = std::exchange(finish_edit_, std::nullopt)) {
            cache_.roll_back_journal(*finish);
            ++edit_generation_;
            ++take_backs_;
        }
        return;
    }
    ORVELLA_LOG_WARN(document_log_target, "taking back edits a failed save did not store",
                     {{"reason", effects::storage::to_string(kind)}, {"edits", unstored}});
    cache_.roll_back_journal();
    snapshot_edits_ = 0;
    ++edit_generation_;
    ++take_backs_;
}

void ActiveDocument::admit_save_retry() {
    if (auto* failed = orvella::get_if<SaveState::Failed>(&save_state_.value)) {
        failed->retry_admitted = true;
    }
}

void ActiveDocument::abandon_save() {
    if (orvella::get_if<SaveState::Saving>(&save_state_.value) != nullptr) {
        save_state_ = {SaveState::Dirty{}};
        snapshot_edits_ = 0;
        // Whether the runtime holds the save is not known.
        journal_since_save_ = false;
    }
}

void ActiveDocument::accept_document(WorkspaceDocument document, DocumentHeads heads) {
    if (orvella::get_if<SaveState::Clean>(&save_state_.value) == nullptr) {
        return;
    }
    // The pull stored it.
    stored_onboarding_ = document.stage == documents::workspace::Stage::Onboarding;
    install_document(std::move(document), std::move(heads));
}

void ActiveDocument::install_document(WorkspaceDocument document, DocumentHeads heads) {
    bool repaired = false;
    cache_.replace(with_stage_repaired(std::move(document), repaired));
    // The journal starts again here, which need not be what the runtime last wrote.
    journal_since_save_ = false;
    saved_heads_ = std::move(heads);
    if (repaired) {
        record_edit();
    }
}

domain::workspace::WorkspaceRepairImpact ActiveDocument::reconcile_domain_invariants(
    temporal::date::Date today) {
    auto repair = cache_.reconcile_domain_invariants(today);
    const auto impact = repair.cache_impact();
    if (impact.is_everything() || !impact.is_empty()) {
        ORVELLA_LOG_INFO(document_log_target, "repaired workspace domain invariants",
                         {{"impact", domain::operations::debug_string(impact)}});
        record_edit();
    }
    return repair;
}

std::string to_string(const ActiveDocument& document) {
    return "working document, save " + to_string(document.save_state());
}

}  // namespace orvella::workspace_sync::conductor::active_document
