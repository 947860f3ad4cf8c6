// For state tests: client snapshots of the sample scope (or any scope) in each access state, and
// a cloud file holding one.
#pragma once

#include <string>
#include <string_view>

#include "app/core/api/client/access_state.hpp"
#include "app/core/api/client/snapshot.hpp"
#include "app/core/api/id.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/model/testing/scopes.hpp"

namespace orvella::model::testing {

// A client snapshot as the server writes it, for the client and, when "active", the user;
// `status` is "pending", "joined" or "active".
std::string snapshot_json(std::string_view status, const api::id::ClientPublicId& client,
                          const api::id::UserPublicId& user = sample_scope().user);

// An active snapshot names the scope's user as its account's; the others carry no account.
api::client::ClientSnapshot sample_snapshot(
    api::client::ClientAccessState status,
    const effects::storage::files::layout::LocalClientScope& scope = sample_scope());

// The snapshot received at 2026-03-10T09:00:00Z.
effects::storage::files::CloudFile sample_cloud_file(api::client::ClientSnapshot snapshot);

}  // namespace orvella::model::testing
