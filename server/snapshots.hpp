// The client snapshot the server describes a client with: its standing, and for an active
// client the account's user, devices and clients and the state of the workspace.
#pragma once

#include "app/core/api/client/snapshot.hpp"
#include "server/accounts.hpp"

namespace orvella::devserver::snapshots {

api::client::ClientSnapshot snapshot_of(Context& context, const accounts::Client& client);

api::client::ClientAccessState access_state_of(const accounts::Client& client);

}  // namespace orvella::devserver::snapshots
