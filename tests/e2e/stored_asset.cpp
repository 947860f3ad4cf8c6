/*
 * Works out from the device's scope and a ring generation where a picture's files lie, then either
 * looks for them among the paths on the scripted disk or returns the full list a test compares
 * with. Both functions go by paths alone and open none of the files.
 */
#include "tests/e2e/stored_asset.hpp"

#include <algorithm>

#include "tests/e2e/devices.hpp"

namespace orvella::e2e {

const std::vector<std::uint8_t> picture{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3, 4};

bool holds_accepted_picture(const ScriptedShell& shell, std::uint32_t ring) {
    const auto assets =
        stored_scope(shell).workspace_directory().assets(api::ring::RingGeneration(ring)).path();
    const auto files = shell.disk.paths();
    // The slash after the folder keeps out a sibling folder whose name merely begins with this
    // one's.
    const auto any = [&](const std::string& name) {
        return std::ranges::any_of(files, [&](const auto& path) {
            return path.starts_with(assets.value + "/") && path.ends_with(name);
        });
    };
    // The check for uploads spans the whole disk, so a workspace upload still waiting makes this
    // false as well.
    return any("/content.png") && any("/accepted.asset") &&
           std::ranges::none_of(files, [](const auto& path) { return path.ends_with(".upload"); });
}

std::vector<std::string> files_with_asset(const ScriptedShell& shell,
                                          const documents::assets::WorkspaceAssetReference& asset,
                                          std::uint32_t ring) {
    const auto scope = stored_scope(shell);
    const auto workspace = scope.workspace_directory();
    const api::ring::RingGeneration generation(ring);
    auto files = opened_workspace_files(scope, ring);
    files.push_back(workspace.asset_accepted(generation, asset.document_asset_id).path().value);
    files.push_back(workspace.asset_reference(generation, asset.document_asset_id).path().value);
    files.push_back(
        workspace.asset_content(generation, asset.document_asset_id, asset.content_extension)
            .path()
            .value);
    // The three asset paths were appended behind the workspace's own files, so the joined list has
    // to be sorted again.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace orvella::e2e
