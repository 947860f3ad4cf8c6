/*
 * Runs a three-way merge keyed by document id: the server's list is the base, and the difference
 * between `accepted` and `unsent` is replayed onto it. Each list first becomes an ordered map, so
 * the last binding of a repeated document id wins and the map gives the sorted result. Without
 * `unsent` there is nothing to replay, and the server's list is returned in the order it came.
 */
#include "app/core/workspace_sync/workspace_versions_download/rewritten_asset_bindings.hpp"

#include <map>
#include <string>

namespace orvella::workspace_sync::workspace_versions_download {

namespace {

using api::workspace::asset::WorkspaceAssetBinding;
// Keyed by the document asset id's text, the order a local save gives its bindings.
using Keyed = std::map<std::string, WorkspaceAssetBinding>;

Keyed by_document(const std::vector<WorkspaceAssetBinding>& bindings) {
    Keyed keyed;
    for (const auto& binding : bindings) {
        keyed.insert_or_assign(api::id::to_string(binding.document_id), binding);
    }
    return keyed;
}

}  // namespace

std::vector<WorkspaceAssetBinding> rewritten_asset_bindings(
    const std::vector<WorkspaceAssetBinding>& server,
    const std::vector<WorkspaceAssetBinding>& accepted,
    const std::optional<std::vector<WorkspaceAssetBinding>>& unsent) {
    if (!unsent) {
        return server;
    }
    auto merged = by_document(server);
    const auto before = by_document(accepted);
    const auto local = by_document(*unsent);
    for (const auto& [document, binding] : local) {
        const auto found = before.find(document);
        // A binding equal to the accepted one is no local change, so the server's stands: with
        // document 1 bound to a in both lists and to b on the server, the result is b.
        if (found == before.end() || found->second != binding) {
            merged.insert_or_assign(document, binding);
        }
    }
    // A binding the device dropped was a picture removed here.
    for (const auto& [document, binding] : before) {
        if (!local.contains(document)) {
            merged.erase(document);
        }
    }
    std::vector<WorkspaceAssetBinding> bindings;
    bindings.reserve(merged.size());
    for (auto& [document, binding] : merged) {
        bindings.push_back(std::move(binding));
    }
    return bindings;
}

}  // namespace orvella::workspace_sync::workspace_versions_download
