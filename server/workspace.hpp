// The account's workspace: encrypted versions at cursors, per ring generation, and encrypted
// assets. The server never reads what is encrypted; it checks only where a version belongs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/api/client/workspace_head.hpp"
#include "app/core/api/workspace/asset.hpp"
#include "app/core/api/workspace/version.hpp"
#include "server/context.hpp"

namespace orvella::devserver::workspace {

namespace versions = api::workspace::versions;

// The newest version's ring generation and cursor; cursor 0 before the first version.
api::client::WorkspaceHead head(Context& context, const std::string& user_id);

// Stores the first version of a new account (the snapshot its registration carried).
void store_initial(Context& context, const std::string& user_id,
                   const versions::EncryptedWorkspaceVersion& version);

struct Pushed {
    versions::PostWorkspaceVersionResponse response;
    // The version was the re-key that turned joined clients active: a change of the account that
    // the reply does not tell the device that pushed it.
    bool activated_clients = false;
};

// The version's cursor. Refusals are the 409 conflicts of a push; a push repeated with the same
// operation and body answers the cursor it was given the first time, and activates nobody.
Pushed push(Context& context, const std::string& user_id,
            const versions::PostWorkspaceVersionRequest& request);

// The GetWorkspaceVersionsResponse body, spliced from the versions' stored JSON texts: exactly
// what writing the typed listing gives, without reading and writing every payload again while
// the server's lock is held (a listing may run to hundreds of megabytes).
std::string list_body(Context& context, const std::string& user_id, std::uint32_t ring_generation,
                      std::optional<std::uint32_t> after_cursor);

void put_asset(Context& context, const std::string& user_id, const std::string& asset_id,
               const api::workspace::asset::PutWorkspaceAssetRequest& request);
// A 404 when the account holds no such asset.
api::workspace::asset::GetWorkspaceAssetResponse get_asset(Context& context,
                                                           const std::string& user_id,
                                                           const std::string& asset_id);

}  // namespace orvella::devserver::workspace
