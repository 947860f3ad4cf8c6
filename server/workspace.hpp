// The account's workspace: encrypted versions at cursors, per ring generation, and encrypted
// assets. The server never reads what is encrypted; it checks only where a version belongs.
#pragma once

#include <cstdint>
#include <functional>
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

// A push as the store keeps it, written before the server's lock is taken: writing a large
// payload's JSON takes longer than storing it.
struct PreparedPush {
    versions::PostWorkspaceVersionRequest request;
    // The digest of the request's JSON, compared when its operation comes again, and the
    // version's JSON.
    std::string request_digest;
    std::string version_text;
};
PreparedPush prepare_push(versions::PostWorkspaceVersionRequest request);

struct Pushed {
    versions::PostWorkspaceVersionResponse response;
    // The version was the re-key that turned joined clients active: a change of the account that
    // the reply does not tell the device that pushed it.
    bool activated_clients = false;
};

// The version's cursor. Refusals are the 409 conflicts of a push; a push repeated with the same
// operation and body answers the cursor it was given the first time, and activates nobody.
Pushed push(Context& context, const std::string& user_id, const PreparedPush& push);

// The GetWorkspaceVersionsResponse body in segments, spliced from the versions' stored JSON texts:
// exactly what writing the typed listing gives. A listing may run to hundreds of megabytes, so
// each segment is one version, read under the server's lock on its own (Reply::segments) after the
// handler has returned, and a slow reader holds one version at a time.
std::function<std::optional<std::string>()> list_segments(
    Context& context, std::string user_id, std::uint32_t ring_generation,
    std::optional<std::uint32_t> after_cursor);

// An asset as the store keeps it, written before the server's lock is taken.
struct PreparedAsset {
    api::workspace::asset::PutWorkspaceAssetRequest request;
    // The payload's JSON.
    std::string payload_text;
};
PreparedAsset prepare_asset(api::workspace::asset::PutWorkspaceAssetRequest request);

void put_asset(Context& context, const std::string& user_id, const std::string& asset_id,
               const PreparedAsset& asset);
// The GetWorkspaceAssetResponse body, spliced from the stored payload's JSON; a 404 when the
// account holds no such asset.
std::string get_asset_body(Context& context, const std::string& user_id,
                           const std::string& asset_id);

}  // namespace orvella::devserver::workspace
