/*
 * Opens a generated workspace through the runtime and then plays the client that keeps editing and
 * saving it. The caller alternates next_save, which edits one entry and describes the save, with
 * saved, which takes over the result. generation_ counts the edits and drives the choice of entry
 * and text as well as the rhythm of acknowledgements, while base_heads_ stays at the last
 * acknowledged state in between.
 */
#include "bench/documents/open_workspace.hpp"

#include <string_view>
#include <utility>

#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "bench/documents/per_record_snapshot.hpp"
#include "bench/documents/typed_workspace.hpp"

namespace orvella::bench::documents {

namespace {

// Saves between two acknowledged uploads.
constexpr std::uint64_t saves_per_upload = 32;
constexpr std::string_view open_workspace_passphrase = "correct horse";

}  // namespace

OpenWorkspace::OpenWorkspace(std::size_t scale) {
    const auto workload = workload::make_workload(scale);
    edit_texts_ = workload.edit_texts;
    for (const auto& entry : workload.entries) {
        entries_.push_back(orvella::documents::id::EntryId::from_str(entry.id).value());
    }
    const auto snapshot = per_record_snapshot(ring_, typed_workspace(workload));
    // The snapshot is the accepted state: opened at its own heads, nothing of it is pending and
    // the first saves encrypt their own changes only, as the later ones do.
    const auto heads = take_success(hydrate(snapshot, {})).heads;
    // Only this second opening's session and workspace are kept; the first serves to learn the
    // heads.
    const auto opened = take_success(hydrate(snapshot, heads));
    base_heads_ = opened.heads;
    session_ = opened.session_id;
    projection_ =
        std::make_shared<orvella::documents::workspace::WorkspaceDocument>(opened.workspace);
}

std::size_t OpenWorkspace::record_count() const {
    return projection_->contacts.size() + projection_->actions.size() + projection_->entries.size();
}

OpenWorkspace::EntryEdit OpenWorkspace::next_edit() {
    // Entries and texts cycle independently, and both lists must be non-empty for the modulo. With
    // 3 entries and 2 texts, generation 4 takes entry 1 and text 0.
    EntryEdit edit{entries_[generation_ % entries_.size()],
                   edit_texts_[generation_ % edit_texts_.size()]};
    ++generation_;
    return edit;
}

orvella::documents::id::EntryId OpenWorkspace::edit_next_entry() {
    auto edit = next_edit();
    // Copy on write: a request handed out earlier may still share this document, and an edit in
    // place would change it there too. A sole owner skips the copy.
    if (projection_.use_count() > 1) {
        projection_ =
            std::make_shared<orvella::documents::workspace::WorkspaceDocument>(*projection_);
    }
    projection_->entries.at(edit.entry).observations = std::move(edit.observations);
    return edit.entry;
}

effects::document::SaveWorkspaceRequest OpenWorkspace::next_save() {
    orvella::documents::workspace::WorkspaceChanges touched;
    touched.entries.push_back(edit_next_entry());
    // The edit has to come before this line, since the request carries the edited projection and
    // the generation already counted up: the first save has generation 1.
    return {base_heads_, ring_,
            projection_, effects::document::DocumentTrace::from_task(1, session_),
            generation_, std::move(touched)};
}

void OpenWorkspace::saved(effects::document::SharedWorkspaceDocument workspace,
                          effects::document::DocumentHeads heads) {
    if (workspace != projection_) {
        projection_ =
            std::make_shared<orvella::documents::workspace::WorkspaceDocument>(*workspace);
    }
    saved(std::move(heads));
}

void OpenWorkspace::saved(effects::document::DocumentHeads heads) {
    // The edit has already been counted, so saves 1 to 31 leave base_heads_ alone and the 32nd
    // acknowledges its heads and moves the base there. This expects one call per edit.
    if (generation_ % saves_per_upload == 0) {
        take_success(orvella::get<effects::document::ConsolidateAckResponse>(
            runtime
                .process_request({effects::document::ConsolidateAckRequest{
                    heads, ring_, effects::document::DocumentTrace::from_task(1, session_)}})
                .value));
        base_heads_ = std::move(heads);
    }
}

effects::document::HydrateWorkspaceResponse OpenWorkspace::hydrate(
    const encryption::encrypted_payload::EncryptedPayload& snapshot,
    effects::document::DocumentHeads accepted) {
    // Stays in scope to the end of the function, so it covers both protecting the identity here
    // and the request below that opens it with the same passphrase.
    const encryption::testing::ScopedScryptWorkFactor cheap_work(4);
    const auto protected_identity = identity_
                                        .serialize(encryption::passphrase::Passphrase::from_text(
                                            std::string(open_workspace_passphrase)))
                                        .value();
    return orvella::get<effects::document::HydrateWorkspaceResponse>(
        runtime
            .process_request({effects::document::HydrateWorkspaceRequest{
                {protected_identity,
                 encryption::passphrase::PassphrasePayload(std::string(open_workspace_passphrase))},
                std::move(accepted),
                snapshot,
                std::nullopt,
                std::nullopt,
                effects::document::DocumentRequestId::generate()}})
            .value);
}

}  // namespace orvella::bench::documents
