// What one call of the scheduler or of a task needs from the conductor, owned by the test and
// lent as a `SyncTaskContext`; the current ring is v5 unless a test moves it.
#pragma once

#include <optional>
#include <string>

#include "app/core/effects/storage/files/testing/samples.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/workspace_sync/conductor/scheduler/sync_task_context.hpp"
#include "app/core/workspace_sync/conductor/tests/rings.hpp"

namespace orvella::workspace_sync::conductor::scheduler::testing {

// Holds, as plain members, the values a scheduler or task call reads, each with a default that
// works without setup. A test overwrites the members it cares about, then calls `context()`, which
// gathers the current values into a `SyncTaskContext`. `ScheduledOutbox` does this: it replaces
// the ring once and asks for a new context at each dispatch and update.
struct ContextLender {
    effects::document::SessionId session_id = effects::document::SessionId::generate();
    std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key;
    assets::WorkspaceAssetMaterials materials = assets::WorkspaceAssetMaterials::from_materials({});
    effects::environment::ApiBaseUrl base =
        effects::environment::ApiBaseUrl::from_text("https://api.orvella.test");
    effects::storage::files::layout::WorkspaceDirectoryPath directory =
        model::testing::sample_scope().workspace_directory();
    api::auth::authentication::ClientAuthentication authorization{
        api::auth::authentication::ClientAuthentication::Bearer{
            api::token::ClientToken::try_from("ct_session").value()}};
    // The generation has to agree with the data a test sets up: `ScheduledOutbox` changes this to
    // `ring_of(3)` because its files live under `v3/`.
    effects::storage::files::RingFile ring = conductor::testing::ring_of(5);
    effects::storage::files::manifest::AcceptedWorkspaceVersion accepted;
    std::vector<api::workspace::versions::Cursor> unreadable;
    encryption::identity_decryption_payload::IdentityDecryptionPayload identity{
        effects::storage::files::testing::encrypted(4),
        encryption::passphrase::PassphrasePayload(std::string("passphrase"))};

    // The braces fill `SyncTaskContext` by position, so this order must follow its declaration.
    // The 7 and the runtime kind are fixed here, with no member to override them.
    SyncTaskContext context() const {
        return {
            session_id, recovery_key,  materials, base,
            directory,  authorization, ring,      accepted,
            unreadable, identity,      7,         effects::environment::RuntimeKind::Production};
    }
};

}  // namespace orvella::workspace_sync::conductor::scheduler::testing
