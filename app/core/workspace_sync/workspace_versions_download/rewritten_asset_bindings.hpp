// The asset bindings of a pending upload a pull rewrites: the server's, with this device's unsent
// changes to the bindings it last accepted laid over them, so a picture set or removed here and
// not yet pushed stays set or removed in the next version.
#pragma once

#include <optional>
#include <vector>

#include "app/core/api/workspace/version.hpp"

namespace orvella::workspace_sync::workspace_versions_download {

// `unsent` is absent when the device has no unsent upload to compare with `accepted`. Sorted by
// document asset id, as the bindings of a local save are.
std::vector<api::workspace::asset::WorkspaceAssetBinding> rewritten_asset_bindings(
    const std::vector<api::workspace::asset::WorkspaceAssetBinding>& server,
    const std::vector<api::workspace::asset::WorkspaceAssetBinding>& accepted,
    const std::optional<std::vector<api::workspace::asset::WorkspaceAssetBinding>>& unsent);

}  // namespace orvella::workspace_sync::workspace_versions_download
