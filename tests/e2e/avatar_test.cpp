// A picture set for the user on one of two devices of the account, against the local server: the
// device stores and uploads it, the other pulls the version that refers to it and then the
// asset, and keeps the same picture where its windows read it from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/stored_asset.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using ::testing::Contains;
using ::testing::StartsWith;

TEST(Avatar, APictureSetOnOneDeviceIsKeptByTheOther) {
    OnboardedDevices account;
    auto& first = account.first;
    auto& second = account.second;

    first.send(send::user_avatar(picture, "png"));
    // The first device stores and uploads the picture; the other fetches it once it pulled the
    // version that binds it.
    ASSERT_TRUE(run_both_until(second, first, [&](const view::ViewModel&) {
        return holds_accepted_picture(first, 2) && holds_accepted_picture(second, 2);
    }));

    const auto set = stored_workspace(first).user_avatar;
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(first.disk.paths(), files_with_asset(first, *set, 2));
    EXPECT_EQ(second.disk.paths(), files_with_asset(second, *set, 2));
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
