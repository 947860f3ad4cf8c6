// A picture set for the user on one of two devices of the account, against the local server: the
// device stores and uploads it, the other pulls the version that refers to it and then the
// asset, and keeps the same picture where its windows read it from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using ::testing::Contains;
using ::testing::StartsWith;

// The start of a PNG file and a few bytes more: the picture is carried, never decoded.
const std::vector<std::uint8_t> picture{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3, 4};

// Whether the device holds the picture's content and the server's acceptance of it, with no
// upload of it left.
bool holds_accepted_picture(const ScriptedShell& shell) {
    const auto files = shell.disk.paths();
    const auto any = [&](const std::string& name) {
        return std::ranges::any_of(files, [&](const auto& path) { return path.ends_with(name); });
    };
    return any("/content.png") && any("/accepted.asset") && !any(".upload");
}

// The files of a device whose opened workspace of ring generation 2 holds the uploaded asset.
std::vector<std::string> files_with_asset(const ScriptedShell& shell,
                                          const documents::assets::WorkspaceAssetReference& asset) {
    const auto scope = stored_scope(shell);
    const auto workspace = scope.workspace_directory();
    const api::ring::RingGeneration ring(2);
    auto files = opened_workspace_files(scope, 2);
    files.push_back(workspace.asset_accepted(ring, asset.document_asset_id).path().value);
    files.push_back(workspace.asset_reference(ring, asset.document_asset_id).path().value);
    files.push_back(workspace.asset_content(ring, asset.document_asset_id, asset.content_extension)
                        .path()
                        .value);
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Avatar, APictureSetOnOneDeviceIsKeptByTheOther) {
    OnboardedDevices account;
    auto& first = account.first;
    auto& second = account.second;

    first.send(send::user_avatar(picture, "png"));
    // The first device stores and uploads the picture; the other fetches it once it pulled the
    // version that binds it.
    ASSERT_TRUE(run_both_until(second, first, [&](const view::ViewModel&) {
        return holds_accepted_picture(first) && holds_accepted_picture(second);
    }));

    const auto set = stored_workspace(first).user_avatar;
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(first.disk.paths(), files_with_asset(first, *set));
    EXPECT_EQ(second.disk.paths(), files_with_asset(second, *set));
    for (auto* shell : {&first, &second}) {
        EXPECT_TRUE(shows_synced(*shell));
        EXPECT_EQ(shell->keychain.keys(), client_keychain_keys(stored_scope(*shell)));
    }
    EXPECT_EQ(stored_workspace(second).user_avatar, set);
    EXPECT_EQ(set->content_extension->text(), "png");
    const auto content_path = stored_scope(second)
                                  .workspace_directory()
                                  .asset_content(api::ring::RingGeneration(2),
                                                 set->document_asset_id, set->content_extension)
                                  .path()
                                  .value;
    EXPECT_EQ(second.disk.at(content_path), picture);
    EXPECT_THAT(requests(first, account.server), Contains(StartsWith("PUT v2/workspace/assets/")));
    EXPECT_THAT(requests(second, account.server), Contains(StartsWith("GET v2/workspace/assets/")));
}

}  // namespace
}  // namespace orvella::e2e
