// The ready model's two avatar slots and the routing between them: the newest set edit waiting
// for its prepared material, and the single avatar being stored (a newer one replaces an older
// one). Once an avatar is stored, the document is made to name it and its material is handed back
// for the conductor, which then uploads it.
#pragma once

#include <optional>
#include <string>

#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/encryption/identity_decryption_payload.hpp"
#include "app/core/model/initialized/authenticated/active/ready/avatar/avatar_edit.hpp"
#include "app/core/model/initialized/authenticated/active/ready/avatar/avatar_event.hpp"
#include "app/core/model/initialized/authenticated/active/ready/avatar/avatar_storage.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/workspace_activity/avatar.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"
#include "app/core/workspace_sync/conductor/assets/workspace_asset_material.hpp"

namespace orvella::model::initialized::authenticated::active::ready::avatar {

// What the ready model lends for one avatar edit.
struct AvatarEditInputs {
    workspace_activity::WorkspaceStore& store;
    const effects::storage::files::RingFile& ring;
    const encryption::identity_decryption_payload::IdentityDecryptionPayload& identity;
    const effects::document::SessionId& session_id;
};

// How a set edit ended, for an answer waiting on its trace: no refusal when its picture is stored
// and named, or when a newer edit replaced it; otherwise why nothing was kept.
struct AvatarSettled {
    effects::document::DocumentTrace trace;
    std::optional<std::string> refusal;
    // Why the disk refused the picture's files, when it did: the document names none of them.
    std::optional<effects::storage::StorageFailureKind> refused_by_disk;
};

struct ReadyAvatarUpdate {
    runtime::Command<AvatarEvent> command;
    // A stored avatar's material, for the conductor's asset materials (with replacement).
    std::optional<workspace_sync::conductor::assets::WorkspaceAssetMaterial> stored;
    std::optional<AvatarSettled> settled;
};

class ReadyAvatars {
  public:
    AvatarEditStart edit(const AvatarEditInputs& inputs,
                         workspace_activity::avatar::AvatarEvent edit);
    // The document edit naming a stored avatar goes through `store`, as every edit does.
    ReadyAvatarUpdate update(
        AvatarEvent event, const effects::storage::files::layout::WorkspaceDirectoryPath& directory,
        workspace_activity::WorkspaceStore& store);

    const std::optional<PendingAvatarTarget>& pending_target() const { return pending_; }
    const std::optional<AvatarStorageState>& storage() const { return storage_; }

  private:
    ReadyAvatarUpdate prepared(
        effects::asset::PrepareAssetResponse response,
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    // Names the stored picture in the document; its material is handed on even when the owner
    // went away meanwhile.
    ReadyAvatarUpdate stored(AvatarStorageState state, runtime::Command<AvatarEvent> command,
                             workspace_activity::WorkspaceStore& store);

    std::optional<PendingAvatarTarget> pending_;
    std::optional<AvatarStorageState> storage_;
};

}  // namespace orvella::model::initialized::authenticated::active::ready::avatar
