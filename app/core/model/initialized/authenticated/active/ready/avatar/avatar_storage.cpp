/*
 * Takes an avatar from its raw image to files on disk as a state machine driven by events.
 * `start_set_avatar` issues the worker request, `start_storing_prepared_avatar` turns the answer
 * into a state and two writes, and `update_storage` moves that state on with each write's answer.
 * These functions keep nothing between calls: the caller holds the returned state, runs the
 * returned command and passes the resulting events back in together with that state. A failure of
 * the preparation or of a write ends the chain, so the reference write is not issued after it.
 */
#include "app/core/model/initialized/authenticated/active/ready/avatar/avatar_storage.hpp"

#include <utility>

#include "app/core/effects/asset/command.hpp"
#include "app/core/effects/asset/oversized_avatar.hpp"
#include "app/core/effects/request.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/effects/storage/files/asset_upload.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticated::active::ready::avatar {

namespace {

constexpr auto avatar_storage_log_target =
    "model::initialized::authenticated::active::ready::avatar";

using effects::storage::response::StorageWriteResponse;
namespace avatar_files = effects::storage::command;

// An extension that cannot name a file is dropped: the content is then stored as "content".
std::optional<documents::assets::AssetContentExtension> avatar_extension(
    const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    auto extension = documents::assets::AssetContentExtension::from(*text);
    if (!extension) {
        ORVELLA_LOG_WARN(avatar_storage_log_target, "dropping unusable avatar content extension",
                         {{"reason", documents::assets::to_string(extension.error())}});
        return std::nullopt;
    }
    return std::move(extension).value();
}

// Whatever is not a `WriteError` counts as success, so another failure case added to the response
// would be taken as stored unless it is handled here too.
AvatarWriteSlot avatar_slot(const StorageWriteResponse& response) {
    if (const auto* error = orvella::get_if<StorageWriteResponse::WriteError>(&response.value)) {
        return {AvatarWriteSlot::Failed{error->message, error->kind}};
    }
    return {AvatarWriteSlot::Succeeded{}};
}

const AvatarWriteSlot::Failed* avatar_slot_error(const AvatarWriteSlot& slot) {
    return orvella::get_if<AvatarWriteSlot::Failed>(&slot.value);
}

}  // namespace

AvatarPreparation start_set_avatar(
    const commands::avatar::AvatarContent& content, const effects::storage::files::RingFile& ring,
    encryption::identity_decryption_payload::IdentityDecryptionPayload identity,
    const effects::document::SessionId& session_id) {
    // Both ids are new on each call, even for the same image. The file paths are built from the
    // document id, so a second avatar gets paths of its own.
    const auto document_asset_id = api::id::WorkspaceAssetDocumentId::generate();
    const auto asset_id = api::id::WorkspaceAssetPublicId::generate();
    auto trace = effects::document::DocumentTrace::from_task(0, session_id);
    // The refusal travels as an ordinary `Prepared` event with the trace that is also returned, so
    // the caller handles it on the same path as a worker's answer and must have remembered the
    // trace before that event is processed.
    if (auto too_large = effects::asset::oversized_avatar(content)) {
        auto refused = runtime::Command<AvatarEvent>::event(
            AvatarEvent{AvatarEvent::Prepared{{trace, Unexpected{std::move(*too_large)}}}});
        return {std::move(trace), std::move(refused)};
    }
    // The trace is copied into the request because it is also returned below; the identity is
    // owned by this call and is moved on.
    effects::asset::PrepareAssetRequest request{std::move(identity),
                                                ring.recipients,
                                                ring.generation.value(),
                                                content.bytes,
                                                avatar_extension(content.content_extension),
                                                trace,
                                                {asset_id, document_asset_id}};
    auto command = effects::asset::command::prepare_asset<AvatarEvent>(
        std::move(request), [](effects::asset::PrepareAssetResponse prepared) {
            return AvatarEvent{AvatarEvent::Prepared{std::move(prepared)}};
        });
    return {std::move(trace), std::move(command)};
}

// Uses the request id that was also written into the pending upload record, so the registered
// material and the record on disk name the same upload.
workspace_sync::conductor::assets::WorkspaceAssetMaterial AvatarStorageState::material_metadata()
    const {
    return {document_asset_id,
            asset_id,
            content_hash,
            content_extension,
            ring_generation,
            {workspace_sync::conductor::assets::WorkspaceAssetMaterial::Uploading{request_id}}};
}

documents::assets::WorkspaceAssetReference AvatarStorageState::avatar_reference() const {
    return {document_asset_id, content_hash, content_extension};
}

StartedAvatarStorage start_storing_prepared_avatar(
    AvatarOwner target, effects::asset::PrepareAssetResponse prepared,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    if (!prepared.result) {
        ORVELLA_LOG_ERROR(avatar_storage_log_target, "failed preparing avatar",
                          {{"error", prepared.result.error().to_string()}});
        return {std::nullopt, effects::render<AvatarEvent>()};
    }
    // Only `result` is moved out. `prepared.trace` is a separate member and is still read for the
    // state below.
    auto material = std::move(prepared.result).value();
    const api::ring::RingGeneration generation(material.ring_generation);
    // A reference into `material`, so `material` must stay alive and keep its identifiers until
    // both writes are built. Later lines move out only its `encrypted_content` and `content`.
    const auto& document_asset_id = material.identifiers.document_id;
    const documents::assets::AssetContentHash hash(material.content_hash);
    // The state and its reference file take copies of the extension, because the path of the
    // content write still reads it from `material`. Both slots start as pending, so neither answer
    // alone can complete the step.
    AvatarStorageState state{directory,
                             document_asset_id,
                             material.identifiers.asset_id,
                             hash,
                             material.content_extension,
                             generation,
                             api::id::RequestId::generate(),
                             {generation, document_asset_id, hash, material.content_extension},
                             std::move(target),
                             prepared.trace,
                             {AvatarStorageStep::StoringMaterial{{AvatarWriteSlot::Pending{}},
                                                                 {AvatarWriteSlot::Pending{}}}}};
    // The record reads `asset_id` and `request_id` from the state, so it has to be built before
    // the state is moved into the return value.
    auto pending = avatar_files::save_to<AvatarEvent>(
        directory.asset_pending_upload(generation, document_asset_id),
        effects::storage::files::asset_upload::WorkspaceAssetUploadRecord{
            effects::document::WorkspaceUploadPhase::Pending, generation, document_asset_id,
            state.asset_id, state.request_id, std::move(material.encrypted_content)},
        [](StorageWriteResponse response) {
            return AvatarEvent{AvatarEvent::PendingUploadStored{std::move(response)}};
        });
    // The same generation and document id as in the upload's path, with the extension added: the
    // two files belong to one asset.
    auto content = avatar_files::write<AvatarEvent>(
        directory.asset_content(generation, document_asset_id, material.content_extension),
        effects::storage::payload::StoragePayload{std::move(material.content)},
        [](StorageWriteResponse response) {
            return AvatarEvent{AvatarEvent::ContentStored{std::move(response)}};
        });
    return {std::move(state),
            runtime::Command<AvatarEvent>::all(std::move(pending), std::move(content))};
}

// Each path hands the state back, and the caller must keep it or the progress is lost. For
// example, when `ContentStored` comes first, the slots are pending and succeeded, and nothing is
// issued. `PendingUploadStored` then makes both succeeded, which issues the reference write and
// enters `StoringReference`. `ReferenceStored` ends in `Stored` with `finished` true.
AvatarStorageUpdate update_storage(AvatarStorageState state, AvatarEvent event) {
    if (auto* material = orvella::get_if<AvatarStorageStep::StoringMaterial>(&state.step.value)) {
        // A repeated answer replaces the earlier one.
        if (const auto* pending = orvella::get_if<AvatarEvent::PendingUploadStored>(&event.value)) {
            material->pending_upload = avatar_slot(pending->response);
        } else if (const auto* content =
                       orvella::get_if<AvatarEvent::ContentStored>(&event.value)) {
            material->content = avatar_slot(content->response);
        } else {
            ORVELLA_LOG_WARN(avatar_storage_log_target, "ignoring unexpected avatar storage event",
                             {{"event", to_string(event)}});
            return {false, std::move(state), runtime::Command<AvatarEvent>::done()};
        }
        // A failure ends the step on the very answer that brings it, so the two slots do not both
        // hold an error here and the order of these checks hides none.
        const auto* failed = avatar_slot_error(material->pending_upload);
        if (failed == nullptr) {
            failed = avatar_slot_error(material->content);
        }
        // One failed write is enough: the step ends without waiting for the other answer.
        if (failed != nullptr) {
            // Copied first, since `failed` points into `state.step`, which the assignment below
            // overwrites. Using the pointer after that would read a destroyed value.
            auto error = *failed;
            ORVELLA_LOG_ERROR(avatar_storage_log_target, "failed storing avatar material",
                              {{"error", error.error}});
            state.step = {AvatarStorageStep::Failed{std::move(error.error), error.kind}};
            return {true, std::move(state), effects::render<AvatarEvent>()};
        }
        // Tests for success rather than for the absence of an error, because a slot that is still
        // pending has no error either.
        const bool both =
            orvella::holds_alternative<AvatarWriteSlot::Succeeded>(
                material->pending_upload.value) &&
            orvella::holds_alternative<AvatarWriteSlot::Succeeded>(material->content.value);
        if (!both) {
            return {false, std::move(state), runtime::Command<AvatarEvent>::done()};
        }
        // Written last: a reference file names material that is complete on disk.
        auto command = avatar_files::save_to<AvatarEvent>(
            state.directory.asset_reference(state.ring_generation, state.document_asset_id),
            state.reference, [](StorageWriteResponse response) {
                return AvatarEvent{AvatarEvent::ReferenceStored{std::move(response)}};
            });
        // This destroys the `StoringMaterial` value that `material` points into, so the slots must
        // not be read after it.
        state.step = {AvatarStorageStep::StoringReference{}};
        return {false, std::move(state), std::move(command)};
    }
    // Reached in each step other than `StoringMaterial`. The check on the step makes an answer
    // that arrives after `Stored` or `Failed` change nothing, which keeps `finished` from being
    // reported a second time.
    const auto* stored = orvella::get_if<AvatarEvent::ReferenceStored>(&event.value);
    if (stored == nullptr ||
        !orvella::holds_alternative<AvatarStorageStep::StoringReference>(state.step.value)) {
        ORVELLA_LOG_WARN(avatar_storage_log_target, "ignoring unexpected avatar storage event",
                         {{"event", to_string(event)}});
        return {false, std::move(state), runtime::Command<AvatarEvent>::done()};
    }
    if (const auto* error =
            orvella::get_if<StorageWriteResponse::WriteError>(&stored->response.value)) {
        ORVELLA_LOG_ERROR(avatar_storage_log_target, "failed storing avatar reference",
                          {{"error", error->message}});
        // The message and kind are kept in the step, where the caller reads them to tell why the
        // avatar was not stored.
        state.step = {AvatarStorageStep::Failed{error->message, error->kind}};
        return {true, std::move(state), effects::render<AvatarEvent>()};
    }
    // Asks for no render, unlike the failures above: the caller still has the document edit to
    // make from this state.
    state.step = {AvatarStorageStep::Stored{}};
    return {true, std::move(state), runtime::Command<AvatarEvent>::done()};
}

}  // namespace orvella::model::initialized::authenticated::active::ready::avatar
