// The asset discovery of the bootstrap: which stored assets become local materials, in what
// order, and what is left out with which warning.
#include "app/core/model/initialized/authenticated/active/bootstrapping/reading_stored_workspace_files/discovering_assets.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/stored_workspace_samples.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::testing {
namespace {

using api::id::WorkspaceAssetDocumentId;
using effects::document::WorkspaceUploadPhase;
using effects::storage::files::WorkspaceAssetReferenceFile;
using effects::storage::files::asset_binding::AcceptedWorkspaceAssetRecord;
using effects::storage::files::asset_upload::WorkspaceAssetUploadRecord;
using effects::storage::response::StorageListResponse;
using effects::storage::response::StorageReadResponse;
using reading_stored_workspace_files::WarmReadyMaterials;
using reading_stored_workspace_files::discovering_assets::DiscoveringAssetsState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using workspace_sync::conductor::assets::WorkspaceAssetMaterial;
using Probe = runtime::testing::Probe<ActiveModelBootstrapEvent>;
using StoragePath = effects::storage::path::StoragePath;

// The 0a and 0b prefixes make first_asset sort before second_asset, which the ordering test relies
// on when it lists them the other way round.
const auto first_asset =
    WorkspaceAssetDocumentId::from_str("0a000000-0000-4000-8000-000000000001").value();
const auto second_asset =
    WorkspaceAssetDocumentId::from_str("0b000000-0000-4000-8000-000000000002").value();
// Shared by accepted_asset and asset_upload, so the expected material carries the same public
// identifier whichever record it was built from.
const auto asset_id =
    api::id::WorkspaceAssetPublicId::from_str("aa000000-0000-4000-8000-000000000003").value();
// The v3 directory goes with ring generation 3, the default of the record builders below; a record
// built with generation 2 therefore counts as misplaced.
const std::string assets_path = workspace_path + "/v3/assets";
const auto discovery_workspace = model::testing::sample_scope().workspace_directory();

// An asset's directory is named by the text form of its document identifier. The foreign-name test
// depends on this: a directory called not-a-uuid cannot be turned back into an identifier.
std::string asset_path(const WorkspaceAssetDocumentId& document) {
    return assets_path + "/" + api::id::to_string(document);
}

// The warm start as it stands before discovery: a generation 3 ring file, no uploads, no re-key
// transition and an empty asset list. The discovery fills in only that list, so the rest can be
// compared unchanged afterwards.
WarmReadyMaterials warm_materials() {
    return {accepted_record(), ring_file(3), std::nullopt, std::nullopt, std::nullopt, {}};
}

// The defaults describe a reference that agrees with its directory. A case breaks one thing at a
// time by passing another document, an extension or another generation.
WorkspaceAssetReferenceFile reference(const WorkspaceAssetDocumentId& document,
                                      std::optional<std::string> extension = std::nullopt,
                                      std::uint32_t generation = 3) {
    return {api::ring::RingGeneration(generation), document,
            documents::assets::AssetContentHash::from_hex(std::string(64, 'c')).value(),
            extension
                ? std::optional(documents::assets::AssetContentExtension::from(*extension).value())
                : std::nullopt};
}

AcceptedWorkspaceAssetRecord accepted_asset(const WorkspaceAssetDocumentId& document,
                                            std::uint32_t generation = 3) {
    // Static, so the payload is made once and every accepted record carries the same bytes;
    // records then differ only by generation and document.
    static const auto bytes = effects::storage::files::testing::encrypted(8);
    return {api::ring::RingGeneration(generation), document, asset_id, bytes};
}

// The phase sets both the phase written in the record and the request id. A record can thus be put
// in the wrong file on purpose: the Pending one answered for the in-flight read is how the
// misplaced case is built.
WorkspaceAssetUploadRecord asset_upload(WorkspaceUploadPhase phase,
                                        const WorkspaceAssetDocumentId& document,
                                        std::uint32_t generation = 3) {
    static const auto bytes = effects::storage::files::testing::encrypted(8);
    // One request id per file, so a material shows which record it was made from.
    static const auto pending_request = api::id::RequestId::generate();
    static const auto inflight_request = api::id::RequestId::generate();
    return {phase,
            api::ring::RingGeneration(generation),
            document,
            asset_id,
            phase == WorkspaceUploadPhase::Pending ? pending_request : inflight_request,
            bytes};
}

// What one asset directory holds on disk.
struct AssetDisk {
    // The field order matters twice: the cases fill the struct by position, and discover hands the
    // answers to the entry's requests in this same order. Moving a field means changing both,
    // along with the request order they mirror.
    StorageResponse listing;
    StorageResponse accepted;
    StorageResponse reference;
    StorageResponse inflight;
    StorageResponse pending;
};

// Builds the listing of one asset's own directory. The names are relative, such as content, and
// come out as full file paths below that directory.
StorageResponse files_listed(const WorkspaceAssetDocumentId& document,
                             std::initializer_list<const char*> names) {
    StorageResponse::Listed listed;
    for (const auto* name : names) {
        listed.entries.push_back(StoragePath{
            effects::storage::path::StorageFilePath{asset_path(document) + "/" + name}});
    }
    return {std::move(listed)};
}

// Builds the listing of the assets directory and keeps the order of the argument, so a test can
// present the directories out of identifier order.
StorageResponse directories_listed(std::vector<WorkspaceAssetDocumentId> documents) {
    StorageResponse::Listed listed;
    for (const auto& document : documents) {
        listed.entries.push_back(
            StoragePath{effects::storage::path::StorageDirectoryPath{asset_path(document)}});
    }
    return {std::move(listed)};
}

// What a finished run leaves to check: the materials in their final order and the text of each
// warning logged on the way.
struct Discovered {
    std::vector<WorkspaceAssetMaterial> materials;
    std::vector<std::string> warnings;
};

// One round trip: answers the request at index, takes the event this produces and feeds it to the
// state. The state is consumed, so a caller must go on with the one inside the outcome. The index
// counts requests of this probe's command alone, so the listing and the entry reads each start
// again from 0.
DiscoveringAssetsState::Outcome deliver(Probe& probe, std::size_t index, StorageResponse answer,
                                        DiscoveringAssetsState state) {
    EXPECT_TRUE(probe.answer(index, std::move(answer)));
    // Each answer is expected to yield an event at once; at(0) fails the test if there is none.
    auto event = probe.take_events().at(0);
    auto& discovery = orvella::get<ActiveModelBootstrapEvent::DiscoveringAssets>(event.value);
    return DiscoveringAssetsState::update(std::move(state), std::move(discovery.event));
}

// Lists the given assets, then answers every entry's five reads from its disk, last request
// first; the state completes only with the last answer.
Discovered discover(std::vector<std::pair<WorkspaceAssetDocumentId, AssetDisk>> assets) {
    // Opened before the state starts, so that warnings from the whole run are recorded, and read
    // only when the run has finished.
    log::testing::RecordCapture capture("info");
    auto started = DiscoveringAssetsState::start(warm_materials(), discovery_workspace);
    Probe listing(std::move(started.command));
    EXPECT_THAT(model::testing::request_texts(listing), ElementsAre("list " + assets_path));
    std::vector<WorkspaceAssetDocumentId> documents;
    std::vector<StorageResponse> answers;
    // Flattens the disks into one list in which read r of asset k sits at 5k + r. With two assets,
    // the second one's pending upload is answer 5 + 4 = 9.
    for (auto& [document, disk] : assets) {
        documents.push_back(document);
        for (auto* answer :
             {&disk.listing, &disk.accepted, &disk.reference, &disk.inflight, &disk.pending}) {
            answers.push_back(std::move(*answer));
        }
    }
    // Arm 0 is the unfinished outcome, with the next state and its command; arm 1 is the finished
    // one. Here arm 0 is required, so discover is meant for at least one asset directory.
    auto listed = deliver(listing, 0, directories_listed(documents), std::move(started.state));
    auto& reading = orvella::get<0>(listed.arm);
    Probe entries(std::move(reading.command));
    // Five requests for each listed directory, all issued together. If the count were off, the
    // indexes used below would no longer pair answers with their requests.
    EXPECT_EQ(entries.request_count(), answers.size());
    // Held in an optional because update consumes the state on each pass; emplace then puts the
    // returned one in its place.
    std::optional<DiscoveringAssetsState> state(std::move(reading.state));
    // The decrement sits in the condition, so the unsigned index runs from size - 1 down to 0
    // without wrapping: 4, 3, 2, 1, 0 for a single asset.
    for (auto index = answers.size(); index-- > 0;) {
        auto outcome = deliver(entries, index, std::move(answers.at(index)), std::move(*state));
        // The two expectations together pin the moment of completion: waiting is right only while
        // index is above 0, finishing only at index 0.
        if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
            EXPECT_GT(index, 0U) << "still waiting after the last answer";
            state.emplace(std::move(kept->state));
            continue;
        }
        EXPECT_EQ(index, 0U) << "finished before the last answer";
        return {std::move(orvella::get<1>(outcome.arm).transition.asset_materials),
                capture.messages(log::Level::warn)};
    }
    // Comes into play when even answer 0 left the state waiting; the expectation in the loop has
    // failed the test by then, and the empty result merely lets it end.
    return {};
}

// Each case runs one asset through the whole discovery and compares both materials and warnings,
// so an empty warning list states that the asset is dropped in silence. A missing reference or an
// asset with no record at all is silent, whereas files that contradict each other are reported.
TEST(DiscoveringAssets, KeepsOnlyAssetsWhoseFilesAgree) {
    using Phase = WorkspaceUploadPhase;
    const auto& id = first_asset;
    // The listing decides whether the content file exists. It has content without an extension,
    // which fits the default reference; a reference with the extension png finds no matching name
    // and the asset is left out.
    const auto content = files_listed(id, {"content", "reference.toml"});
    const auto reference_read = found(reference(id));
    const auto accepted = accepted_asset(id);
    const auto pending = asset_upload(Phase::Pending, id);
    const auto inflight = asset_upload(Phase::Inflight, id);
    // Wraps the one expected material in a vector. Hash and extension are taken from the same
    // reference the disk answers with, leaving the upload state as the only thing that varies
    // between cases.
    auto material = [&](Variant<WorkspaceAssetMaterial::Accepted, WorkspaceAssetMaterial::Uploading>
                            upload_state) {
        const auto file = reference(id);
        return std::vector{
            WorkspaceAssetMaterial{id, asset_id, file.content_hash, file.content_extension,
                                   api::ring::RingGeneration(3), std::move(upload_state)}};
    };
    struct Case {
        const char* name;
        AssetDisk disk;
        std::vector<WorkspaceAssetMaterial> materials;
        std::vector<std::string> warnings;
    };
    // The first three cases fix the precedence: an accepted record wins over an upload, and
    // in-flight wins over pending, recognised by its request id. The later ones show that a bad
    // file is not skipped in favour of the next best: an in-flight record of generation 2 drops
    // the asset although a valid pending upload lies beside it, and so does an unreadable accepted
    // record.
    const std::vector<Case> cases = {
        {"accepted beside a valid pending upload",
         {content, found(accepted), reference_read, missing(), found(pending)},
         material(WorkspaceAssetMaterial::Accepted{}),
         {}},
        {"in-flight upload before a pending one",
         {content, missing(), reference_read, found(inflight), found(pending)},
         material(WorkspaceAssetMaterial::Uploading{inflight.request_id}),
         {}},
        {"pending upload alone",
         {content, missing(), reference_read, missing(), found(pending)},
         material(WorkspaceAssetMaterial::Uploading{pending.request_id}),
         {}},
        {"neither accepted nor uploading",
         {content, missing(), reference_read, missing(), missing()},
         {},
         {}},
        {"no reference", {content, found(accepted), missing(), missing(), missing()}, {}, {}},
        {"unreadable accepted record",
         {content, read_error("io"), reference_read, missing(), found(pending)},
         {},
         {}},
        {"entry that cannot be listed",
         {{StorageResponse::Error{"io"}}, found(accepted), reference_read, missing(), missing()},
         {},
         {"asset entry directory list error; skipping entry"}},
        {"reference of another generation",
         {content, found(accepted), found(reference(id, std::nullopt, 2)), missing(), missing()},
         {},
         {"asset reference mismatched with directory; skipping"}},
        {"reference of another asset",
         {content, found(accepted), found(reference(second_asset)), missing(), missing()},
         {},
         {"asset reference mismatched with directory; skipping"}},
        {"content named with an extension the directory lacks",
         {content, found(accepted), found(reference(id, "png")), missing(), missing()},
         {},
         {"asset content file missing; skipping local material"}},
        {"accepted record of another generation",
         {content, found(accepted_asset(id, 2)), reference_read, missing(), missing()},
         {},
         {"skipping accepted asset that does not match its storage location"}},
        {"in-flight upload of another generation beside a valid pending one",
         {content, missing(), reference_read, found(asset_upload(Phase::Inflight, id, 2)),
          found(pending)},
         {},
         {"skipping misplaced asset upload record"}},
        {"pending record in the in-flight file",
         {content, missing(), reference_read, found(pending), missing()},
         {},
         {"skipping misplaced asset upload record"}},
        {"unreadable in-flight upload, no pending one",
         {content, missing(), reference_read, read_error("io"), missing()},
         {},
         {"skipping unreadable asset upload record"}},
    };
    for (const auto& entry : cases) {
        // The disk is copied because the table is const and discover moves its answers out.
        auto result = discover({{id, entry.disk}});
        EXPECT_EQ(result.materials, entry.materials) << entry.name;
        EXPECT_EQ(result.warnings, entry.warnings) << entry.name;
    }
}

// The directories are listed with second_asset first, so materials in listing order would come out
// as 0b, 0a; the expected order is 0a, 0b.
TEST(DiscoveringAssets, MaterialsComeOutInIdentifierOrder) {
    auto disk = [](const WorkspaceAssetDocumentId& id) {
        // The listing names content but not reference.toml, and the asset still yields a material:
        // the reference is known from its own read.
        return AssetDisk{files_listed(id, {"content"}), found(accepted_asset(id)),
                         found(reference(id)), missing(), missing()};
    };
    auto result = discover({{second_asset, disk(second_asset)}, {first_asset, disk(first_asset)}});
    // An assertion and not an expectation, since the at() calls below need both elements.
    ASSERT_EQ(result.materials.size(), 2U);
    EXPECT_EQ(result.materials.at(0).document_id, first_asset);
    EXPECT_EQ(result.materials.at(1).document_id, second_asset);
}

// None of the three entries is a directory named by an asset identifier, so there is nothing to
// read and the listing's answer alone leads to the finished arm.
TEST(DiscoveringAssets, NothingButFilesAndForeignNamesCompletesAtOnce) {
    auto started = DiscoveringAssetsState::start(warm_materials(), discovery_workspace);
    Probe probe(std::move(started.command));
    StorageResponse::Listed listed;
    listed.entries.push_back(
        StoragePath{effects::storage::path::StorageFilePath{assets_path + "/notes.txt"}});
    listed.entries.push_back(
        StoragePath{effects::storage::path::StorageDirectoryPath{assets_path + "/not-a-uuid"}});
    // A valid identifier as the name is not enough: this entry is a file, and an asset has to be a
    // directory.
    listed.entries.push_back(
        StoragePath{effects::storage::path::StorageFilePath{asset_path(first_asset)}});
    ASSERT_TRUE(probe.answer(0, StorageResponse{std::move(listed)}));
    auto event = probe.take_events().at(0);
    auto outcome = DiscoveringAssetsState::update(
        std::move(started.state),
        std::move(orvella::get<ActiveModelBootstrapEvent::DiscoveringAssets>(event.value).event));
    auto* done = orvella::get_if<1>(&outcome.arm);
    ASSERT_NE(done, nullptr);
    EXPECT_THAT(done->transition.asset_materials, IsEmpty());
    // What came in with the warm materials is handed on with the finished transition.
    EXPECT_EQ(done->transition.accepted, accepted_record());
    EXPECT_EQ(Probe(std::move(done->command)).request_count(), 0U);
}

// Events are built by hand and passed straight to update, because a probe could not produce them
// out of turn. Each must leave the phase as it was and issue no request.
TEST(DiscoveringAssets, EventsOfTheOtherPhaseAreDropped) {
    auto started = DiscoveringAssetsState::start(warm_materials(), discovery_workspace);
    using Event = reading_stored_workspace_files::discovering_assets::DiscoveringAssetsStateEvent;
    // An entry answer while still listing.
    auto listing = DiscoveringAssetsState::update(
        std::move(started.state),
        {Event::AcceptedRead{first_asset, {StorageReadResponse::NotFound{}}}});
    auto& still_listing = orvella::get<0>(listing.arm);
    EXPECT_EQ(to_string(still_listing.state.phase()), "listing");
    EXPECT_EQ(Probe(std::move(still_listing.command)).request_count(), 0U);
    // The listing, then the listing again.
    auto reading = DiscoveringAssetsState::update(
        std::move(still_listing.state),
        {Event::DirectoryListed{{StorageListResponse::Listed{{StoragePath{
            effects::storage::path::StorageDirectoryPath{asset_path(first_asset)}}}}}}});
    auto& first = orvella::get<0>(reading.arm);
    EXPECT_EQ(to_string(first.state.phase()), "reading 1 entries");
    EXPECT_EQ(Probe(std::move(first.command)).request_count(), 5U);
    // The repeated listing is empty on purpose. Had it been taken up, the one entry being read
    // would be gone; the phase still reports 1 entry and no reads are issued again.
    auto again = DiscoveringAssetsState::update(
        std::move(first.state), {Event::DirectoryListed{{StorageListResponse::Listed{}}}});
    auto& second = orvella::get<0>(again.arm);
    EXPECT_EQ(to_string(second.state.phase()), "reading 1 entries");
    EXPECT_EQ(Probe(std::move(second.command)).request_count(), 0U);
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::active::bootstrapping::testing
