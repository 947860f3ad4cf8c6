/*
 * Works out which locally stored assets of one ring generation can be handed on, in two rounds of
 * storage commands. The first round lists the generation's assets directory; the second sends five
 * requests for each asset directory found, and their answers fill that asset's slots in whatever
 * order they come. The phase decides which events are accepted in each round. Once no slot is in
 * progress, each entry is checked and either becomes a material or is dropped, and the materials
 * held since the start are released with the sorted result in them.
 */
#include "app/core/model/initialized/authenticated/active/bootstrapping/reading_stored_workspace_files/discovering_assets.hpp"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "app/core/effects/storage/command.hpp"
#include "app/core/model/readiness/stored_file_read_ext.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::
    reading_stored_workspace_files::discovering_assets {

namespace {

constexpr auto discovery_log_target =
    "model::initialized::authenticated::active::bootstrapping::reading_stored_workspace_files::"
    "discovering_assets";

using api::id::WorkspaceAssetDocumentId;
using effects::document::WorkspaceUploadPhase;
using effects::storage::response::StorageListResponse;
using effects::storage::response::StorageReadResponse;
using Event = DiscoveringAssetsStateEvent;
using BootstrapCommand = runtime::Command<ActiveModelBootstrapEvent>;

ActiveModelBootstrapEvent discovery_event(Event event) {
    return {ActiveModelBootstrapEvent::DiscoveringAssets{std::move(event)}};
}

// Case selects the event alternative and with it the slot that update fills. The document id is
// captured by value, because the callback must not depend on the caller's loop variable still
// existing.
template <class Case>
BootstrapCommand read_entry_file(const effects::storage::path::StorageFilePath& path,
                                 const WorkspaceAssetDocumentId& document) {
    return effects::storage::command::read<ActiveModelBootstrapEvent>(
        path, [document](StorageReadResponse response) {
            return discovery_event({Case{document, std::move(response)}});
        });
}

// The listing, the accepted binding, the reference and both upload records of one asset.
BootstrapCommand read_entry(
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory,
    api::ring::RingGeneration generation, const WorkspaceAssetDocumentId& document) {
    // The listing is needed beside the four reads because the content file's name depends on the
    // extension in the reference record. Its presence is checked later against these names.
    auto listing = effects::storage::command::list_dir<ActiveModelBootstrapEvent>(
        directory.asset_document(generation, document), [document](StorageListResponse response) {
            return discovery_event({Event::EntryListed{document, std::move(response)}});
        });
    // One request for each slot that is_resolved waits on. A slot without a request would stay in
    // progress and hold back the whole discovery, not just its own asset.
    return BootstrapCommand::all(
        std::move(listing),
        read_entry_file<Event::AcceptedRead>(directory.asset_accepted(generation, document),
                                             document),
        read_entry_file<Event::ReferenceRead>(directory.asset_reference(generation, document),
                                              document),
        read_entry_file<Event::InflightRead>(directory.asset_inflight_upload(generation, document),
                                             document),
        read_entry_file<Event::PendingRead>(directory.asset_pending_upload(generation, document),
                                            document));
}

// The document identifiers of the directories in a listing, in listing order.
std::vector<WorkspaceAssetDocumentId> asset_directories(StorageListResponse response) {
    std::vector<WorkspaceAssetDocumentId> documents;
    // A failed listing gives the same empty result as a directory without entries, so discovery
    // then completes at once with no asset materials.
    if (const auto* error = orvella::get_if<StorageListResponse::ListError>(&response.value)) {
        ORVELLA_LOG_WARN(discovery_log_target, "assets directory list error; treating as empty",
                         {{"error", error->message}});
        return documents;
    }
    for (const auto& entry : orvella::get<StorageListResponse::Listed>(response.value).entries) {
        const auto* child =
            orvella::get_if<effects::storage::path::StorageDirectoryPath>(&entry.value);
        if (child == nullptr) {
            continue;
        }
        // A directory whose name does not parse as a document id is passed over without a log
        // line, as are plain files above.
        if (auto document =
                WorkspaceAssetDocumentId::from_str(effects::storage::path::name(child->value))) {
            documents.push_back(*document);
        }
    }
    return documents;
}

void warn_entry(std::string_view message, const WorkspaceAssetDocumentId& document) {
    ORVELLA_LOG_WARN(discovery_log_target, message,
                     {{"document_asset_id", api::id::to_string(document)}});
}

}  // namespace

std::string to_string(const DiscoveryPhase& phase) {
    if (const auto* reading = orvella::get_if<DiscoveryPhase::Reading>(&phase.value)) {
        return "reading " + std::to_string(reading->entries) + " entries";
    }
    return "listing";
}

// Settles the directory slot in either case, as failed with the error message or as done with the
// file names. A failed listing drops this one entry when the materials are built and does not stop
// the others.
void AssetEntrySlots::resolve_directory_listing(StorageListResponse response) {
    if (auto* error = orvella::get_if<StorageListResponse::ListError>(&response.value)) {
        ORVELLA_LOG_WARN(discovery_log_target, "asset entry directory list error; skipping entry",
                         {{"error", error->message}});
        directory = Slot<std::vector<std::string>>::failed(std::move(error->message));
        return;
    }
    // Subdirectories are left out. An empty list of names still counts as a successful listing;
    // such an entry is dropped later, when its content file is not found among them.
    std::vector<std::string> names;
    for (const auto& entry : orvella::get<StorageListResponse::Listed>(response.value).entries) {
        if (const auto* file =
                orvella::get_if<effects::storage::path::StorageFilePath>(&entry.value)) {
            names.emplace_back(effects::storage::path::name(file->value));
        }
    }
    directory = Slot<std::vector<std::string>>::done(std::move(names));
}

// Resolved means answered, not usable: a failed slot counts as much as a filled one. Otherwise one
// unreadable file would keep the bootstrap waiting.
bool AssetEntrySlots::is_resolved() const {
    return !directory.is_in_progress() && !reference.is_in_progress() &&
           !accepted.is_in_progress() && !pending_upload.is_in_progress() &&
           !inflight_upload.is_in_progress();
}

// ring_generation_ is read through materials_ because the parameter has already been moved from.
// This relies on materials_ being declared before ring_generation_, as members are initialized in
// declaration order.
DiscoveringAssetsState::DiscoveringAssetsState(
    WarmReadyMaterials materials, effects::storage::files::layout::WorkspaceDirectoryPath directory)
    : materials_(std::make_unique<WarmReadyMaterials>(std::move(materials))),
      directory_(std::move(directory)),
      ring_generation_(materials_->ring_generation()) {}

DiscoveringAssetsState::Started DiscoveringAssetsState::start(
    WarmReadyMaterials materials,
    effects::storage::files::layout::WorkspaceDirectoryPath directory) {
    DiscoveringAssetsState state(std::move(materials), std::move(directory));
    ORVELLA_LOG_INFO(discovery_log_target, "discovering local asset materials",
                     {{"ring_generation", state.ring_generation_.value()}});
    // The command is built before the state is moved into the result, and its callback captures
    // nothing from the state.
    auto command = effects::storage::command::list_dir<ActiveModelBootstrapEvent>(
        state.directory_.assets(state.ring_generation_), [](StorageListResponse response) {
            return discovery_event({Event::DirectoryListed{std::move(response)}});
        });
    return Started{std::move(state), std::move(command)};
}

DiscoveringAssetsState::Outcome DiscoveringAssetsState::update(DiscoveringAssetsState state,
                                                               DiscoveringAssetsStateEvent event) {
    // While listing, only DirectoryListed moves the state on; any other event returns it unchanged
    // and without a new command.
    if (orvella::get_if<DiscoveryPhase::Listing>(&state.phase_.value) != nullptr) {
        auto* listed = orvella::get_if<Event::DirectoryListed>(&event.value);
        if (listed == nullptr) {
            return Outcome::continuing(std::move(state));
        }
        return on_directory_listed(std::move(state), std::move(listed->response));
    }
    // Once reading has begun the set of entries is fixed, so a further directory listing is
    // ignored and cannot add entries or repeat their reads.
    if (orvella::get_if<Event::DirectoryListed>(&event.value) != nullptr) {
        return Outcome::continuing(std::move(state));
    }
    orvella::visit(
        [&state](auto& answer) {
            using Case = std::remove_cvref_t<decltype(answer)>;
            // The visitor is compiled for each alternative, including DirectoryListed, which was
            // handled above and has no document id to look up. The compile-time test keeps the
            // lookup out of that case.
            if constexpr (!std::is_same_v<Case, Event::DirectoryListed>) {
                // An answer for an unknown document is dropped. Using find rather than operator[]
                // matters: a newly created entry would have slots that no request answers, and
                // discovery would never complete.
                auto entry = state.entries_.find(answer.document_id);
                if (entry == state.entries_.end()) {
                    return;
                }
                auto& slots = entry->second;
                if constexpr (std::is_same_v<Case, Event::EntryListed>) {
                    slots.resolve_directory_listing(std::move(answer.response));
                } else if constexpr (std::is_same_v<Case, Event::AcceptedRead>) {
                    readiness::resolve_storage_read_optional<AcceptedWorkspaceAssetRecord>(
                        slots.accepted, "accepted asset", std::move(answer.response));
                } else if constexpr (std::is_same_v<Case, Event::ReferenceRead>) {
                    readiness::resolve_storage_read_optional<WorkspaceAssetReferenceFile>(
                        slots.reference, "asset reference", std::move(answer.response));
                } else if constexpr (std::is_same_v<Case, Event::InflightRead>) {
                    readiness::resolve_storage_read_optional<WorkspaceAssetUploadRecord>(
                        slots.inflight_upload, "asset inflight upload", std::move(answer.response));
                } else {
                    // PendingRead is the alternative left for this branch. Another event
                    // alternative would also land here unless it gets a branch of its own.
                    readiness::resolve_storage_read_optional<WorkspaceAssetUploadRecord>(
                        slots.pending_upload, "asset pending upload", std::move(answer.response));
                }
            }
        },
        event.value);
    // The return inside the visitor leaves only the lambda, so this check also runs after an
    // answer that matched no entry.
    return resolve_if_done(std::move(state));
}

DiscoveringAssetsState::Outcome DiscoveringAssetsState::on_directory_listed(
    DiscoveringAssetsState state, StorageListResponse response) {
    const auto documents = asset_directories(std::move(response));
    // With no documents there are no requests to send, and so no later event that could finish the
    // discovery. It has to complete here.
    if (documents.empty()) {
        return complete_with(std::move(state), {});
    }
    auto command = BootstrapCommand::done();
    for (const auto& document : documents) {
        // A new entry starts with all its slots in progress. A document that appears twice in the
        // listing keeps its first entry and gets only one set of reads.
        if (!state.entries_.try_emplace(document).second) {
            continue;
        }
        // The commands are folded into one, beginning with the finished command. Three distinct
        // documents give fifteen requests.
        command = BootstrapCommand::all(
            std::move(command), read_entry(state.directory_, state.ring_generation_, document));
    }
    // The count comes from entries_, not from the listing: three listed documents of which two are
    // equal give Reading with 2 entries. Without this phase change, update would ignore the
    // answers to the reads.
    state.phase_ = DiscoveryPhase{DiscoveryPhase::Reading{state.entries_.size()}};
    return Outcome::Continuing{std::move(state), std::move(command)};
}

DiscoveringAssetsState::Outcome DiscoveringAssetsState::resolve_if_done(
    DiscoveringAssetsState state) {
    // Nothing is built until every entry is answered. With two assets, the state keeps continuing
    // after nine of the ten answers, even if one asset already has all of its five.
    const bool done = std::all_of(state.entries_.begin(), state.entries_.end(),
                                  [](const auto& entry) { return entry.second.is_resolved(); });
    if (!done) {
        return Outcome::continuing(std::move(state));
    }
    std::vector<WorkspaceAssetMaterial> materials;
    for (const auto& [document, slots] : state.entries_) {
        if (auto material = build_material_for_entry(document, slots, state.ring_generation_,
                                                     state.directory_)) {
            materials.push_back(std::move(*material));
        }
    }
    // The map is ordered by the id's own comparison. This sort fixes the result to the order of
    // the ids' text form instead.
    std::stable_sort(materials.begin(), materials.end(), [](const auto& left, const auto& right) {
        return api::id::to_string(left.document_id) < api::id::to_string(right.document_id);
    });
    return complete_with(std::move(state), std::move(materials));
}

DiscoveringAssetsState::Outcome DiscoveringAssetsState::complete_with(
    DiscoveringAssetsState state, std::vector<WorkspaceAssetMaterial> materials) {
    ORVELLA_LOG_INFO(discovery_log_target, "asset discovery complete",
                     {{"count", materials.size()}});
    // The materials leave the state through its pointer, so the state is spent after this. An
    // empty list is a normal result and also overwrites the asset materials that were there.
    auto finished = std::move(*state.materials_);
    finished.asset_materials = std::move(materials);
    return Outcome::completing(std::move(finished));
}

ResolvedUpload resolved_upload(
    const AssetEntrySlots::Slot<std::optional<WorkspaceAssetUploadRecord>>& slot,
    std::string_view phase, const WorkspaceAssetDocumentId& document) {
    const auto* result = slot.result();
    if (result == nullptr) {
        ORVELLA_LOG_WARN(discovery_log_target, "skipping unresolved asset upload record",
                         {{"document_asset_id", api::id::to_string(document)}, {"phase", phase}});
        return {false, std::nullopt};
    }
    if (!*result) {
        ORVELLA_LOG_WARN(discovery_log_target, "skipping unreadable asset upload record",
                         {{"document_asset_id", api::id::to_string(document)},
                          {"error", result->error()},
                          {"phase", phase}});
        return {false, std::nullopt};
    }
    // The inner value is itself optional: a missing file gives a usable result with no record,
    // which lets the caller go on from the inflight slot to the pending one.
    return {true, result->value()};
}

std::optional<WorkspaceAssetUploadRecord> validate_upload(WorkspaceAssetUploadRecord record,
                                                          WorkspaceUploadPhase expected_phase,
                                                          const WorkspaceAssetDocumentId& document,
                                                          api::ring::RingGeneration generation) {
    // The record names its own phase, document and ring generation, and all three must fit the
    // place it was read from. A record marked Pending that was read from the inflight path is
    // rejected, even if its document and generation match.
    if (record.phase != expected_phase || record.document_id != document ||
        record.ring_generation != generation) {
        ORVELLA_LOG_WARN(discovery_log_target, "skipping misplaced asset upload record",
                         {{"document_asset_id", api::id::to_string(document)},
                          {"phase", effects::document::to_string(record.phase)},
                          {"expected_phase", effects::document::to_string(expected_phase)}});
        return std::nullopt;
    }
    return record;
}

// The checks run from listing to reference, content file, accepted record and uploads, and the
// first that fails leaves the asset out. The order matters: the content path needs the reference's
// extension, and the uploads count only when there is no accepted record.
std::optional<WorkspaceAssetMaterial> build_material_for_entry(
    const WorkspaceAssetDocumentId& document, const AssetEntrySlots& slots,
    api::ring::RingGeneration generation,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    const auto* listed = slots.directory.result();
    if (listed == nullptr || !*listed) {
        return std::nullopt;
    }
    const auto* reference_read = slots.reference.result();
    // The slot may be unresolved, the read may have failed, or the file may be missing. All three
    // end here, so the dereference below has a record to refer to.
    if (reference_read == nullptr || !*reference_read || !reference_read->value()) {
        return std::nullopt;
    }
    const auto& reference = *reference_read->value();
    if (reference.document_id != document || reference.ring_generation != generation) {
        warn_entry("asset reference mismatched with directory; skipping", document);
        return std::nullopt;
    }
    const auto content_path =
        directory.asset_content(generation, document, reference.content_extension);
    // The listing holds bare file names, so only the last part of the content path is compared.
    const auto content_name = effects::storage::path::name(content_path.path().value);
    const auto& names = listed->value();
    if (std::find(names.begin(), names.end(), content_name) == names.end()) {
        warn_entry("asset content file missing; skipping local material", document);
        return std::nullopt;
    }
    const auto* accepted_read = slots.accepted.result();
    // Unlike the reference, a missing accepted record does not drop the asset. Only an unresolved
    // or failed read returns here; an empty optional leads on to the upload records.
    if (accepted_read == nullptr || !*accepted_read) {
        return std::nullopt;
    }
    // Hash and extension come from the reference in both outcomes. The asset id and the upload
    // state differ: they come from the accepted record or from the chosen upload.
    auto material = [&](const api::id::WorkspaceAssetPublicId& asset_id,
                        Variant<WorkspaceAssetMaterial::Accepted, WorkspaceAssetMaterial::Uploading>
                            upload_state) {
        return WorkspaceAssetMaterial{document,
                                      asset_id,
                                      reference.content_hash,
                                      reference.content_extension,
                                      generation,
                                      std::move(upload_state)};
    };
    // An accepted record settles the outcome alone. If it matches, the upload slots are not
    // examined, so even a failed upload read does no harm; if it does not match, the asset is
    // dropped without trying the uploads.
    if (const auto& accepted = accepted_read->value()) {
        if (accepted->document_id != document || accepted->ring_generation != generation) {
            warn_entry("skipping accepted asset that does not match its storage location",
                       document);
            return std::nullopt;
        }
        return material(accepted->asset_id, WorkspaceAssetMaterial::Accepted{});
    }
    const auto inflight = resolved_upload(slots.inflight_upload, "inflight", document);
    if (!inflight.usable) {
        return std::nullopt;
    }
    // The pending slot must be readable even when an inflight record exists: a failed pending read
    // drops the asset although the inflight record would have been chosen.
    const auto pending = resolved_upload(slots.pending_upload, "pending", document);
    if (!pending.usable) {
        return std::nullopt;
    }
    std::optional<WorkspaceAssetUploadRecord> upload;
    // Inflight takes precedence when both records exist, and the choice is made before validation.
    // An inflight record that fails validation therefore leaves upload empty; the pending one is
    // not tried in its place.
    if (inflight.record) {
        upload =
            validate_upload(*inflight.record, WorkspaceUploadPhase::Inflight, document, generation);
    } else if (pending.record) {
        upload =
            validate_upload(*pending.record, WorkspaceUploadPhase::Pending, document, generation);
    }
    if (!upload) {
        return std::nullopt;
    }
    return material(upload->asset_id, WorkspaceAssetMaterial::Uploading{upload->request_id});
}

}  // namespace
   // orvella::model::initialized::authenticated::active::bootstrapping::reading_stored_workspace_files::discovering_assets
   // reading_stored_workspace_files::discovering_assets
