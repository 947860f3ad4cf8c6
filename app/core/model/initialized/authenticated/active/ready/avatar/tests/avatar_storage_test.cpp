// Preparing and storing a new avatar: the size limit, the two material writes in either order
// before the reference, and every failure ending before anything names the material.
#include "app/core/model/initialized/authenticated/active/ready/avatar/avatar_storage.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/effects/asset/request.hpp"
#include "app/core/effects/storage/files/asset_upload.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticated::active::ready::avatar {
namespace {

using effects::storage::response::StorageResponse;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using AvatarProbe = runtime::testing::Probe<AvatarEvent>;

// Shared by every preparation here, so the limit test can check that the request's trace carries
// the session it was given.
const auto avatar_session = effects::document::SessionId::generate();

// Static so that the generated recipient stays the same between calls. The limit test calls this
// again to compare recipients, and a new ring each time would never match.
const effects::storage::files::RingFile& avatar_ring() {
    static const effects::storage::files::RingFile ring{
        api::ring::RingGeneration(3),
        {encryption::passphrase::Identity::generate().to_recipient()}};
    return ring;
}

encryption::identity_decryption_payload::IdentityDecryptionPayload avatar_identity() {
    return {effects::storage::files::testing::encrypted(4),
            encryption::passphrase::PassphrasePayload(std::string("passphrase"))};
}

// Fills the image with one repeated byte, as the tests depend on its size and extension and not on
// its content. Passing `nullopt` gives an image without an extension.
commands::avatar::AvatarContent avatar_image(std::size_t size,
                                             std::optional<std::string> extension = "png") {
    return {std::vector<std::uint8_t>(size, 0x42), std::move(extension)};
}

// The worker's answer to a prepare request: the content "encrypted" under the request's names.
effects::asset::PrepareAssetResponse prepared_for(
    const effects::asset::PrepareAssetRequest& request) {
    // Trace, extension, ring generation and identifiers are echoed from the request, so the names
    // checked later are the ones the preparation chose. The ciphertext and the hash are fixed
    // samples unrelated to the content.
    return {
        request.trace,
        effects::asset::PreparedAssetMaterial{
            effects::storage::files::testing::encrypted(6), request.content,
            documents::assets::AssetContentHash::from_hex(std::string(64, 'd')).value().digest(),
            request.content_extension, request.ring_generation, request.identifiers}};
}

// Returns a reference into the probe, which must outlive it. The probe has to hold an asset
// request at index 0, so a refused image cannot be read this way.
const effects::asset::PrepareAssetRequest& prepare_request(const AvatarProbe& probe) {
    return orvella::get<effects::asset::PrepareAssetRequest>(
        probe.request<effects::asset::AssetRequest>(0).value);
}

// Prepares an image and starts storing it for the user.
StartedAvatarStorage stored_image(std::optional<std::string> extension = "png") {
    // Goes through the real preparation first, so that storing starts from the identifiers and the
    // trace it produced.
    auto preparation = start_set_avatar(avatar_image(3, std::move(extension)), avatar_ring(),
                                        avatar_identity(), avatar_session);
    AvatarProbe probe(std::move(preparation.command));
    return start_storing_prepared_avatar(AvatarOwner{AvatarOwner::User{}},
                                         prepared_for(prepare_request(probe)),
                                         model::testing::sample_scope().workspace_directory());
}

// The folder is named by `document_asset_id`, not by `asset_id`; the two are separate ids in the
// state.
std::string avatar_folder(const AvatarStorageState& state) {
    return model::testing::sample_account_directory + "/workspace/v3/assets/" +
           api::id::to_string(state.document_asset_id);
}

// The error text "disk full" is what the failure test later expects to find in the `Failed` step.
effects::storage::response::StorageWriteResponse avatar_write(bool ok) {
    using Write = effects::storage::response::StorageWriteResponse;
    return ok ? Write{Write::Written{}} : Write{Write::WriteError{"disk full"}};
}

// These three helpers wrap the same write result in different events, because the storage tells
// its writes apart by event type.
AvatarEvent pending_upload_answer(bool ok) {
    return {AvatarEvent::PendingUploadStored{avatar_write(ok)}};
}
AvatarEvent content_answer(bool ok) {
    return {AvatarEvent::ContentStored{avatar_write(ok)}};
}
AvatarEvent reference_answer(bool ok) {
    return {AvatarEvent::ReferenceStored{avatar_write(ok)}};
}

// The limit is inclusive: 4 * 1024 * 1024 = 4194304 bytes still go to the worker, and one byte
// more is refused.
TEST(AvatarStorage, AnImageOverTheLimitIsRefusedWithoutTheWorker) {
    struct Case {
        std::size_t size;
        bool asks_the_worker;
    };
    for (const auto& entry : {Case{4'194'304, true}, Case{4'194'305, false}}) {
        log::testing::RecordCapture capture("info");
        auto preparation = start_set_avatar(avatar_image(entry.size), avatar_ring(),
                                            avatar_identity(), avatar_session);
        AvatarProbe probe(std::move(preparation.command));
        if (entry.asks_the_worker) {
            // Asserted first because `prepare_request` reads the request at index 0.
            ASSERT_EQ(probe.request_count(), 1U);
            const auto& request = prepare_request(probe);
            EXPECT_EQ(request.ring_generation, 3U);
            EXPECT_EQ(request.recipients, avatar_ring().recipients);
            EXPECT_EQ(request.content.size(), entry.size);
            // The caller receives the same trace the worker gets, which is what allows the answer
            // to be matched to its edit later.
            EXPECT_EQ(request.trace, preparation.trace);
            EXPECT_EQ(request.trace.sync_task_id, 0U);
            EXPECT_EQ(request.trace.session_id, avatar_session);
            continue;
        }
        // A refusal arrives as the same `Prepared` event a worker's answer would cause, already
        // waiting in the probe, so callers handle both in one place.
        EXPECT_EQ(probe.request_count(), 0U);
        ASSERT_EQ(probe.events().size(), 1U);
        const auto& prepared =
            orvella::get<AvatarEvent::Prepared>(probe.events()[0].value).response;
        EXPECT_EQ(prepared.trace, preparation.trace);
        EXPECT_EQ(prepared.result.error().to_string(),
                  "asset is too large: 4194305 bytes (limit 4194304 bytes); resize the image and "
                  "retry");
        // Passing the refusal on to the storing step must leave no state behind and ask for a
        // render, not for any write.
        auto started =
            start_storing_prepared_avatar(AvatarOwner{AvatarOwner::User{}}, prepared,
                                          model::testing::sample_scope().workspace_directory());
        EXPECT_FALSE(started.state.has_value());
        EXPECT_THAT(model::testing::request_texts(AvatarProbe(std::move(started.command))),
                    ElementsAre("render"));
        // The capture covers both steps, so the failure is logged once in total: the refusal
        // itself adds no error of its own.
        EXPECT_THAT(capture.messages(log::Level::error), ElementsAre("failed preparing avatar"));
    }
}

// The reference may be written once both the upload record and the content are on disk. Running
// the loop for both orders shows that neither answer alone releases it.
TEST(AvatarStorage, StoresUploadAndContentInEitherOrderThenTheReference) {
    for (const bool content_first : {false, true}) {
        auto started = stored_image();
        ASSERT_TRUE(started.state.has_value());
        // `update_storage` takes the state by value and returns the next one, so the test hands it
        // along from call to call.
        auto state = std::move(*started.state);
        const auto folder = avatar_folder(state);
        AvatarProbe writes(std::move(started.command));
        // Both material writes start together, the upload record at index 0 and the content at
        // index 1. The "png" extension becomes the suffix of the content file.
        EXPECT_THAT(
            model::testing::request_texts(writes),
            ElementsAre("write " + folder + "/pending.upload", "write " + folder + "/content.png"));
        // Parses the bytes of the first write back into a record, to check what was really put in
        // the file.
        const auto upload =
            effects::storage::files::asset_upload::WorkspaceAssetUploadRecord::from_payload(
                orvella::get<effects::storage::StorageRequest::Write>(
                    writes.request<effects::storage::StorageRequest>(0).value)
                    .value)
                .value();
        EXPECT_EQ(upload.phase, effects::document::WorkspaceUploadPhase::Pending);
        // The record on disk and the state must agree on the request id, which the material
        // metadata reports again as its upload below.
        EXPECT_EQ(upload.request_id, state.request_id);
        EXPECT_EQ(upload.asset_id, state.asset_id);

        // With `content_first` false the upload record is answered first, otherwise the content.
        // Either way one answer leads to no request and does not finish the storage.
        auto first = update_storage(
            std::move(state), content_first ? content_answer(true) : pending_upload_answer(true));
        EXPECT_FALSE(first.finished);
        EXPECT_EQ(AvatarProbe(std::move(first.command)).request_count(), 0U);
        // The other half arrives, and now the reference write is requested. The storage is still
        // not finished, because that write can fail too.
        auto second =
            update_storage(std::move(first.state),
                           content_first ? pending_upload_answer(true) : content_answer(true));
        EXPECT_FALSE(second.finished);
        EXPECT_THAT(model::testing::request_texts(AvatarProbe(std::move(second.command))),
                    ElementsAre("write " + folder + "/reference.toml"));
        // The reference's answer completes the storage: the step becomes `Stored` and nothing more
        // is requested.
        auto done = update_storage(std::move(second.state), reference_answer(true));
        EXPECT_TRUE(done.finished);
        EXPECT_EQ(done.state.step, AvatarStorageStep{AvatarStorageStep::Stored{}});
        EXPECT_EQ(AvatarProbe(std::move(done.command)).request_count(), 0U);

        const auto material = done.state.material_metadata();
        EXPECT_EQ(material.document_id, done.state.document_asset_id);
        EXPECT_EQ(material.ring_generation, api::ring::RingGeneration(3));
        // The variant type is spelled out because both sides of the comparison must be the same
        // variant. A newly stored avatar counts as uploading under its own request id, not as
        // accepted.
        EXPECT_EQ(material.upload_state,
                  (Variant<workspace_sync::conductor::assets::WorkspaceAssetMaterial::Accepted,
                           workspace_sync::conductor::assets::WorkspaceAssetMaterial::Uploading>(
                      workspace_sync::conductor::assets::WorkspaceAssetMaterial::Uploading{
                          done.state.request_id})));
        EXPECT_EQ(done.state.avatar_reference().content_extension,
                  documents::assets::AssetContentExtension::from("png").value());

        // Stored is final: a late answer changes nothing and finishes nothing again.
        log::testing::RecordCapture capture("info");
        // An answer of a kind that was valid earlier is used here, so it is the final step and not
        // the event type that makes it unexpected.
        auto late = update_storage(std::move(done.state), content_answer(true));
        EXPECT_FALSE(late.finished);
        EXPECT_THAT(capture.messages(log::Level::warn),
                    ElementsAre("ignoring unexpected avatar storage event"));
    }
}

// Each case lists the answers in the order they arrive, and the last one is the failing write. The
// first three fail during the material writes, the fourth after the reference has been requested.
TEST(AvatarStorage, EachFailedWriteEndsTheStorageBeforeTheReferenceNamesIt) {
    struct Case {
        const char* name;
        std::vector<AvatarEvent> answers;
        const char* error_log;
    };
    const Case cases[] = {
        {"content fails after the upload",
         {pending_upload_answer(true), content_answer(false)},
         "failed storing avatar material"},
        {"upload fails first", {pending_upload_answer(false)}, "failed storing avatar material"},
        {"upload fails after the content",
         {content_answer(true), pending_upload_answer(false)},
         "failed storing avatar material"},
        {"reference fails",
         {content_answer(true), pending_upload_answer(true), reference_answer(false)},
         "failed storing avatar reference"},
    };
    for (const auto& entry : cases) {
        log::testing::RecordCapture capture("info");
        auto started = stored_image();
        auto state = std::move(*started.state);
        std::vector<std::string> requests;
        // Overwritten by every answer, so after the loop it tells whether the last one, the
        // failure, finished the storage.
        bool finished = false;
        for (const auto& answer : entry.answers) {
            auto updated = update_storage(std::move(state), answer);
            state = std::move(updated.state);
            finished = updated.finished;
            for (auto& text :
                 model::testing::request_texts(AvatarProbe(std::move(updated.command)))) {
                requests.push_back(text);
            }
        }
        EXPECT_TRUE(finished) << entry.name;
        EXPECT_EQ(state.step, AvatarStorageStep{AvatarStorageStep::Failed{"disk full"}})
            << entry.name;
        // When the reference fails, the list is the reference write followed by "render", so this
        // check shared by all cases looks at the last entry.
        EXPECT_EQ(requests.back(), "render") << entry.name;
        // The name is turned into a string so that its text is compared and not two pointers. In
        // the other cases a lone "render" proves that the reference was never requested.
        if (std::string(entry.name) != "reference fails") {
            EXPECT_THAT(requests, ElementsAre("render")) << "no reference file: " << entry.name;
        }
        // The log message differs between material and reference, and an exact match also means
        // that the failure is logged once.
        EXPECT_THAT(capture.messages(log::Level::error), ElementsAre(entry.error_log))
            << entry.name;
    }
}

// Accepting this answer early would mark the avatar as stored while its upload record and content
// are still unconfirmed.
TEST(AvatarStorage, AReferenceAnswerWhileMaterialIsStoredIsIgnored) {
    log::testing::RecordCapture capture("info");
    auto started = stored_image();
    auto updated = update_storage(std::move(*started.state), reference_answer(true));
    EXPECT_FALSE(updated.finished);
    EXPECT_TRUE(
        orvella::holds_alternative<AvatarStorageStep::StoringMaterial>(updated.state.step.value));
    EXPECT_EQ(AvatarProbe(std::move(updated.command)).request_count(), 0U);
    // Looks at the record's fields and not its message, since the field tells which event was
    // ignored.
    EXPECT_THAT(capture.records(log::Level::warn),
                ElementsAre(::testing::Field(
                    &log::testing::CapturedRecord::fields,
                    ::testing::Contains(log::Field("event", "reference stored")))));
}

// The files go into a folder named by `document_asset_id`, so new ids keep a second storage of
// equal content from writing over the first one's files.
TEST(AvatarStorage, TheSameImageStoredTwiceGetsNewIdentities) {
    auto first = stored_image();
    auto second = stored_image();
    EXPECT_NE(first.state->document_asset_id, second.state->document_asset_id);
    EXPECT_NE(first.state->asset_id, second.state->asset_id);
    EXPECT_NE(first.state->request_id, second.state->request_id);
}

// A missing extension and one with a slash are treated alike: the file is plainly "content". Used
// as a suffix, "a/b" would turn the file name into a path with another folder.
TEST(AvatarStorage, AnImageWithoutAUsableExtensionIsStoredAsContent) {
    for (const auto& extension :
         {std::optional<std::string>(), std::optional<std::string>("a/b")}) {
        auto started = stored_image(extension);
        AvatarProbe writes(std::move(started.command));
        // Matches one entry among several, as the upload record's write is in the list too.
        EXPECT_THAT(model::testing::request_texts(writes),
                    ::testing::Contains("write " + avatar_folder(*started.state) + "/content"));
        EXPECT_FALSE(started.state->content_extension.has_value());
    }
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::active::ready::avatar
