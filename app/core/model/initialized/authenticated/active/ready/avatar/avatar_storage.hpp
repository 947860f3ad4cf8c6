// Setting an avatar is a small durable pipeline: the asset worker encrypts the image to the
// workspace ring, then the encrypted upload and the plain content are written into a new asset
// directory of the ring generation, then its reference file. Only when all of it is on disk does
// the ready model register the material with the conductor and name it in the document, so a
// failure anywhere leaves the document's avatar as it was and nothing to upload.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "app/core/api/id.hpp"
#include "app/core/commands/avatar.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/encryption/identity_decryption_payload.hpp"
#include "app/core/model/initialized/authenticated/active/ready/avatar/avatar_event.hpp"
#include "app/core/model/initialized/authenticated/active/ready/avatar/avatar_target.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/workspace_sync/conductor/assets/workspace_asset_material.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::ready::avatar {

struct AvatarPreparation {
    // Answered by `Prepared`, which carries this trace back: it pairs the answer with its edit.
    effects::document::DocumentTrace trace;
    runtime::Command<AvatarEvent> command;
};

// Encrypts the image to the ring under a new document asset id and a new server asset id. An
// image over `commands::avatar::avatar_size_limit` is answered at once, without the worker.
AvatarPreparation start_set_avatar(
    const commands::avatar::AvatarContent& content, const effects::storage::files::RingFile& ring,
    encryption::identity_decryption_payload::IdentityDecryptionPayload identity,
    const effects::document::SessionId& session_id);

// A write that both material files wait for: pending, done, or its storage error.
struct AvatarWriteSlot {
    struct Pending {
        friend bool operator==(const Pending&, const Pending&) = default;
    };
    struct Succeeded {
        friend bool operator==(const Succeeded&, const Succeeded&) = default;
    };
    struct Failed {
        std::string error;
        effects::storage::StorageFailureKind kind =
            effects::storage::StorageFailureKind::NotWritable;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    Variant<Pending, Succeeded, Failed> value;
    friend bool operator==(const AvatarWriteSlot&, const AvatarWriteSlot&) = default;
};

struct AvatarStorageStep {
    struct StoringMaterial {
        AvatarWriteSlot pending_upload;
        AvatarWriteSlot content;
        friend bool operator==(const StoringMaterial&, const StoringMaterial&) = default;
    };
    struct StoringReference {
        friend bool operator==(const StoringReference&, const StoringReference&) = default;
    };
    struct Stored {
        friend bool operator==(const Stored&, const Stored&) = default;
    };
    // A file the disk did not take, and why.
    struct Failed {
        std::string error;
        effects::storage::StorageFailureKind kind =
            effects::storage::StorageFailureKind::NotWritable;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    Variant<StoringMaterial, StoringReference, Stored, Failed> value;
    friend bool operator==(const AvatarStorageStep&, const AvatarStorageStep&) = default;
};

struct AvatarStorageState {
    effects::storage::files::layout::WorkspaceDirectoryPath directory;
    // The prepared material's identity.
    api::id::WorkspaceAssetDocumentId document_asset_id;
    api::id::WorkspaceAssetPublicId asset_id;
    documents::assets::AssetContentHash content_hash;
    std::optional<documents::assets::AssetContentExtension> content_extension;
    api::ring::RingGeneration ring_generation;
    // A fresh one per stored avatar; it ties the pending upload to its in-flight copy.
    api::id::RequestId request_id;
    effects::storage::files::WorkspaceAssetReferenceFile reference;
    AvatarOwner target;
    // The set edit's trace: it names this picture to an answer waiting for its outcome.
    effects::document::DocumentTrace trace;
    AvatarStorageStep step;

    // The material the conductor registers once stored: uploading under the request id.
    workspace_sync::conductor::assets::WorkspaceAssetMaterial material_metadata() const;
    // The reference the document names once stored.
    documents::assets::WorkspaceAssetReference avatar_reference() const;
};

struct StartedAvatarStorage {
    // None when the preparation failed.
    std::optional<AvatarStorageState> state;
    runtime::Command<AvatarEvent> command;
};

// Writes the prepared upload and the content together; a failed preparation ends here with a
// render request.
StartedAvatarStorage start_storing_prepared_avatar(
    AvatarOwner target, effects::asset::PrepareAssetResponse prepared,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory);

struct AvatarStorageUpdate {
    // True exactly once: on entering stored or failed.
    bool finished = false;
    AvatarStorageState state;
    runtime::Command<AvatarEvent> command;
};

AvatarStorageUpdate update_storage(AvatarStorageState state, AvatarEvent event);

}  // namespace orvella::model::initialized::authenticated::active::ready::avatar
