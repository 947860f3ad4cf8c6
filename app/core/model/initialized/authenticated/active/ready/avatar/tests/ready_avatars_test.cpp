// The road of one avatar edit through the ready model's slots: prepared, stored, then named by the
// document with its material handed to the conductor; and a failure or a replaced edit leaving
// the document and the materials alone, saying when the disk refused its files.
#include "app/core/model/initialized/authenticated/active/ready/avatar/ready_avatars.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/effects/asset/request.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/workspace_activity/store/memory_store.hpp"

namespace orvella::model::initialized::authenticated::active::ready::avatar {
namespace {

using effects::storage::response::StorageResponse;
using RoadProbe = runtime::testing::Probe<AvatarEvent>;
using RoadEdit = workspace_activity::avatar::AvatarEvent;

// A ready model's avatar slots over a workspace whose user has no avatar yet.
struct AvatarRoad {
    // The document is filled in before the store takes it and no operation is applied afterwards,
    // so the change count starts at 0, which the failed write test relies on.
    workspace_activity::MemoryWorkspaceStore store{
        [] {
            auto document = documents::workspace::WorkspaceDocument::for_new_user(
                "Ada", "Lovelace", {"align", "partner", "guide", "network"});
            document.stage = documents::workspace::Stage::Active;
            return document;
        }(),
        temporal::date::Date::from_str_unchecked("2026-03-02")};
    effects::storage::files::RingFile ring{
        api::ring::RingGeneration(4),
        {encryption::passphrase::Identity::generate().to_recipient()}};
    encryption::identity_decryption_payload::IdentityDecryptionPayload identity{
        effects::storage::files::testing::encrypted(4),
        encryption::passphrase::PassphrasePayload(std::string("passphrase"))};
    effects::document::SessionId session = effects::document::SessionId::generate();
    // Lives as long as the fixture, so the waiting target and the running storage carry over from
    // one edit or answer to the next.
    ReadyAvatars avatars;
    // Holds the requests of the latest command. Tests move it out before answering it, because
    // `answer` puts a new probe here.
    std::unique_ptr<RoadProbe> probe;
    // Keeps the last material an update handed over; it stays empty if no avatar was completely
    // stored.
    std::optional<workspace_sync::conductor::assets::WorkspaceAssetMaterial> stored;
    std::optional<AvatarSettled> settled;

    std::vector<std::string> set_user_avatar() {
        probe = std::make_unique<RoadProbe>(
            avatars
                .edit({store, ring, identity, session},
                      {RoadEdit::Set{{workspace_activity::avatar::AvatarTarget::User{}},
                                     {{9, 9}, "png"}}})
                .command);
        return model::testing::request_texts(*probe);
    }

    // The worker's answer to the outstanding prepare request of `asked`.
    static effects::asset::AssetResponse prepared(const RoadProbe& asked) {
        // Reads the request from the probe that is passed in and not from the fixture's, so an
        // older edit can still be answered after a newer one has replaced it.
        const auto& request = orvella::get<effects::asset::PrepareAssetRequest>(
            asked.request<effects::asset::AssetRequest>(0).value);
        return {effects::asset::PrepareAssetResponse{
            request.trace,
            effects::asset::PreparedAssetMaterial{
                effects::storage::files::testing::encrypted(6), request.content,
                documents::assets::AssetContentHash::from_hex(std::string(64, 'b'))
                    .value()
                    .digest(),
                request.content_extension, request.ring_generation, request.identifiers}}};
    }

    // Answers request `index` of `asked` and runs the events it produces through the slots;
    // the new requests replace the probe's.
    std::vector<std::string> answer(RoadProbe& asked, std::size_t index, auto response) {
        // A plain expectation, since the fatal assertions of the test library cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(asked.answer(index, std::move(response)));
        std::vector<std::string> texts;
        for (auto& event : asked.take_events()) {
            // Plays the part of the ready model: each event goes through the slots together with
            // the store, which is where a finished avatar reaches the document.
            auto updated = avatars.update(
                std::move(event), model::testing::sample_scope().workspace_directory(), store);
            // Copied over only when present, so a later update without material does not erase
            // what an earlier one reported.
            if (updated.stored) {
                stored = std::move(updated.stored);
            }
            if (updated.settled) {
                settled = std::move(updated.settled);
            }
            // Replaces the fixture's probe while `asked` is still in use, so `asked` must never be
            // `*probe` itself. With several events, the probe and the returned texts are those of
            // the last one.
            probe = std::make_unique<RoadProbe>(std::move(updated.command));
            texts = model::testing::request_texts(*probe);
        }
        return texts;
    }
};

const StorageResponse road_written{StorageResponse::Written{}};

TEST(ReadyAvatars, AStoredAvatarIsNamedByTheDocumentAndHandedToTheConductor) {
    AvatarRoad road;
    ASSERT_THAT(road.set_user_avatar(), ::testing::ElementsAre("other"));
    // Takes ownership before answering, as the answer overwrites `road.probe`.
    auto asked = std::move(road.probe);
    const auto writes = road.answer(*asked, 0, AvatarRoad::prepared(*asked));
    ASSERT_EQ(writes.size(), 2U);
    // The target is taken as soon as its prepared answer arrives; from then on the storage slot
    // carries the edit.
    EXPECT_FALSE(road.avatars.pending_target().has_value());
    auto material_writes = std::move(road.probe);
    // The second write is answered before the first to show that the order does not matter. This
    // answer requests nothing; the next one brings the single reference write.
    road.answer(*material_writes, 1, road_written);
    EXPECT_EQ(road.answer(*material_writes, 0, road_written).size(), 1U) << "the reference";
    EXPECT_FALSE(road.store.document().user_avatar.has_value())
        << "nothing names the avatar before its reference is stored";
    // Read just before the last answer, so the difference below is due to the stored reference
    // alone.
    const auto changes = road.store.change_count();
    auto reference_write = std::move(road.probe);
    road.answer(*reference_write, 0, road_written);

    ASSERT_TRUE(road.stored.has_value());
    // The slot is emptied once the avatar is stored, so nothing of this edit remains in it.
    EXPECT_FALSE(road.avatars.storage().has_value());
    EXPECT_EQ(road.store.change_count(), changes + 1);
    const auto& avatar = road.store.document().user_avatar;
    ASSERT_TRUE(avatar.has_value());
    // Document and conductor must name the same asset: equal id and equal hash tie the user's
    // avatar to the material that was handed over.
    EXPECT_EQ(avatar->document_asset_id, road.stored->document_id);
    EXPECT_EQ(avatar->content_hash, road.stored->content_hash);
    // The ring of this fixture has generation 4, which travels through the request and the
    // prepared answer into the material.
    EXPECT_EQ(road.stored->ring_generation, api::ring::RingGeneration(4));
    EXPECT_TRUE(orvella::holds_alternative<
                workspace_sync::conductor::assets::WorkspaceAssetMaterial::Uploading>(
        road.stored->upload_state));
}

TEST(ReadyAvatars, AFailedWriteOrAReplacedEditLeavesTheDocumentAlone) {
    {
        AvatarRoad road;
        road.set_user_avatar();
        auto asked = std::move(road.probe);
        road.answer(*asked, 0, AvatarRoad::prepared(*asked));
        auto material_writes = std::move(road.probe);
        // The first write succeeds, so the refusal below hits a storage that is already half
        // complete.
        road.answer(*material_writes, 0, road_written);
        EXPECT_THAT(road.answer(*material_writes, 1,
                                StorageResponse{StorageResponse::Error{
                                    "No space left on device",
                                    effects::storage::StorageFailureKind::DiskFull}}),
                    ::testing::ElementsAre("render"));
        ASSERT_TRUE(road.settled.has_value());
        // The kind of failure has to survive the way from the write's answer to the settled
        // result, not just its message.
        EXPECT_EQ(road.settled->refused_by_disk, effects::storage::StorageFailureKind::DiskFull)
            << "the disk refused the picture: it is told and kept as not saved";
        EXPECT_FALSE(road.stored.has_value());
        EXPECT_FALSE(road.avatars.storage().has_value());
        EXPECT_FALSE(road.store.document().user_avatar.has_value());
        // Zero changes in total: the failed edit never touched the document, not even for a
        // moment.
        EXPECT_EQ(road.store.change_count(), 0U);
    }
    AvatarRoad road;
    road.set_user_avatar();
    // Each edit's probe is kept apart, so that the first can be answered after the second has
    // taken over the target slot.
    auto first = std::move(road.probe);
    road.set_user_avatar();
    auto second = std::move(road.probe);
    EXPECT_THAT(road.answer(*first, 0, AvatarRoad::prepared(*first)),
                ::testing::ElementsAre("render"))
        << "the replaced edit's material is not stored";
    // The late answer must not occupy the storage slot, as its image is no longer wanted.
    EXPECT_FALSE(road.avatars.storage().has_value());
    // The two material writes show that the stale answer left the second edit's target waiting, so
    // that edit continues as if nothing had come between.
    EXPECT_EQ(road.answer(*second, 0, AvatarRoad::prepared(*second)).size(), 2U);
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::active::ready::avatar
