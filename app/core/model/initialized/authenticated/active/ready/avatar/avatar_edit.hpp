// The ready model's store operation for avatar edits from the windows or an integration command.
// A removal is a plain document edit; setting an avatar starts its preparation and remembers the
// target until the prepared material comes back.
#pragma once

#include <optional>

#include "app/core/effects/asset/response.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/encryption/identity_decryption_payload.hpp"
#include "app/core/model/initialized/authenticated/active/ready/avatar/avatar_event.hpp"
#include "app/core/model/initialized/authenticated/active/ready/avatar/avatar_target.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/workspace_activity/avatar.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"

namespace orvella::model::initialized::authenticated::active::ready::avatar {

// The newest set edit waiting for its prepared material, with the trace that answer carries.
struct PendingAvatarTarget {
    AvatarOwner owner;
    effects::document::DocumentTrace trace;
    friend bool operator==(const PendingAvatarTarget&, const PendingAvatarTarget&) = default;
};

// What an avatar edit needs of the ready model, lent for one call.
struct AvatarEditContext {
    // Edits the conductor's active document and counts each fulfilled one as a change.
    workspace_activity::WorkspaceStore& store;
    // The ready model's single pending-avatar-target slot; a newer edit replaces an older one.
    std::optional<PendingAvatarTarget>& pending_target;
    const effects::storage::files::RingFile& ring;
    // The unlocked identity and its passphrase: always there while the ready model runs.
    const encryption::identity_decryption_payload::IdentityDecryptionPayload& identity;
    const effects::document::SessionId& session_id;
};

struct AvatarEditStart {
    runtime::Command<AvatarEvent> command;
    // The trace a started set edit's outcome carries; none for a removal or an unknown target.
    std::optional<effects::document::DocumentTrace> trace;
};

// Applies a removal at once; starts a set edit's preparation. Every path ends in a render.
AvatarEditStart update_workspace_avatar(const AvatarEditContext& context,
                                        workspace_activity::avatar::AvatarEvent edit);

// The owner a prepared material belongs to, taken out of the slot. An answer that finds the slot
// empty, or an answer to an edit a newer one replaced, gets none (logged), so its material is
// never stored under another edit's target.
std::optional<AvatarOwner> take_pending_target(
    std::optional<PendingAvatarTarget>& slot, const effects::asset::PrepareAssetResponse& prepared);

}  // namespace orvella::model::initialized::authenticated::active::ready::avatar
