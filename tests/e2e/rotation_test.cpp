// The recovery key rotated on one of two devices of the account, against the local server through
// the core's byte interface: the steps the rotating device shows, both devices following the ring
// generation that holds the new key with their workspace and its picture re-keyed to it, and only
// the new key recovering the account afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/view/authenticated/active/ready/workflow/rotate/rotate.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/session_events.hpp"
#include "tests/e2e/stored_asset.hpp"
#include "tests/e2e/stored_workspace.hpp"
#include "tests/e2e/workflow_events.hpp"

namespace orvella::e2e {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using view::authenticated::active::ready::workflow::rotate::RotateRecoveryKeyStageViewModel;
using view::scene::SceneViewModel;

template <class Stage>
bool rotation_stage_is(const view::ViewModel& view) {
    const auto* rotate = open_workflow<AccountWorkflow::RotateRecoveryKey>(view);
    return rotate != nullptr && orvella::holds_alternative<Stage>(rotate->workflow->stage.value);
}

template <class Stage>
std::optional<Stage> rotation_shows(ScriptedShell& shell) {
    return workflow_shows<AccountWorkflow::RotateRecoveryKey, Stage>(shell);
}

TEST(Rotation, BothDevicesFollowTheNewRingAndOnlyTheNewKeyRecoversTheAccount) {
    OnboardedDevices account;
    auto& server = account.server;
    auto& devices = account.devices;
    auto& first = devices.first;
    // A picture both devices keep, which the rotation re-keys with the workspace.
    first.send(send::user_avatar(picture, "png"));
    ASSERT_TRUE(run_both_until(devices.second, first, [&](const view::ViewModel&) {
        return holds_accepted_picture(first, 2) && holds_accepted_picture(devices.second, 2);
    }));
    server.advance(std::chrono::minutes(1));

    first.send(send::start_rotate_recovery_key());
    const auto code = rotation_shows<RotateRecoveryKeyStageViewModel::VerifyCode>(first);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(open_workflow<AccountWorkflow::RotateRecoveryKey>(first.view())->workflow->heading,
              "Rotate Recovery Key");
    EXPECT_EQ(code->screen->event_route,
              view::authenticating::verify::VerifyCodeEventRoute::RotateRecoveryKey);
    EXPECT_FALSE(code->screen->warning.has_value());

    first.send(send::rotation_code(server.code("rotate", ada_email)));
    auto prompt = rotation_shows<RotateRecoveryKeyStageViewModel::CurrentRecoveryKey>(first);
    ASSERT_TRUE(prompt.has_value());
    EXPECT_EQ(prompt->prompt.input.display, view::components::text::TextInputDisplay::Masked);
    EXPECT_FALSE(prompt->prompt.submit.enabled);
    EXPECT_FALSE(prompt->prompt.warning.has_value());

    first.send(send::current_recovery_key("not a key"));
    first.settle();
    prompt = rotation_shows<RotateRecoveryKeyStageViewModel::CurrentRecoveryKey>(first);
    ASSERT_TRUE(prompt->prompt.submit.enabled);
    first.send(prompt->prompt.submit.event);
    first.settle();
    prompt = rotation_shows<RotateRecoveryKeyStageViewModel::CurrentRecoveryKey>(first);
    EXPECT_EQ(prompt->prompt.warning,
              "That does not look like a recovery key. Check the key and try again.");
    EXPECT_EQ(prompt->prompt.input.content.value, "not a key") << "kept, to be mended";

    first.send(send::current_recovery_key(devices.recovery_key));
    first.settle();
    first.send(rotation_shows<RotateRecoveryKeyStageViewModel::CurrentRecoveryKey>(first)
                   ->prompt.submit.event);
    const auto replacement =
        rotation_shows<RotateRecoveryKeyStageViewModel::ReplacementRecoveryKey>(first);
    ASSERT_TRUE(replacement.has_value());
    const auto new_key = replacement->screen->recovery_key;
    EXPECT_NE(new_key, devices.recovery_key);
    first.send(replacement->screen->confirm.event);

    // The rotating device learns of the new ring from the server; the other device, poked, may
    // re-key the workspace first.
    ASSERT_TRUE(run_both_until(first, devices.second, [](const view::ViewModel& view) {
        return rotation_stage_is<RotateRecoveryKeyStageViewModel::Complete>(view);
    }));
    const auto complete = rotation_shows<RotateRecoveryKeyStageViewModel::Complete>(first);
    EXPECT_EQ(complete->message, "Your recovery key and workspace encryption are up to date.");
    EXPECT_EQ(last_status(first, server, "POST v2/auth/rotate"), 204);
    first.send(complete->acknowledge.event);
    ASSERT_TRUE(shows_workspace_alone(first));

    // Both devices keep the workspace and its picture under the generation the rotation opened,
    // and nothing of the re-key or of the generation before is left behind.
    devices.second.settle();
    ASSERT_TRUE(opens_workspace(devices.second));
    ASSERT_TRUE(run_both_until(devices.second, first, [&](const view::ViewModel&) {
        return holds_accepted_picture(first, 3) && holds_accepted_picture(devices.second, 3);
    }));
    const auto avatar = stored_workspace(first).user_avatar;
    ASSERT_TRUE(avatar.has_value());
    EXPECT_EQ(stored_workspace(devices.second).user_avatar, avatar);
    for (auto* shell : {&first, &devices.second}) {
        const auto scope = stored_scope(*shell);
        EXPECT_EQ(shell->disk.paths(), files_with_asset(*shell, *avatar, 3));
        EXPECT_EQ(
            shell->disk.at(scope.workspace_directory()
                               .asset_content(api::ring::RingGeneration(3),
                                              avatar->document_asset_id, avatar->content_extension)
                               .path()
                               .value),
            picture);
        EXPECT_EQ(shell->keychain.keys(), client_keychain_keys(scope));
    }

    // A fresh device: the replaced key no longer opens the server's challenge, the new one does.
    server.advance(std::chrono::minutes(1));
    ScriptedShell fresh(server, device(3));
    fresh.send(send::launch(server));
    ASSERT_TRUE(reaches(fresh, SceneViewModel::Authenticating));
    fresh.send(send::email(ada_email));
    fresh.send(send::recover());
    fresh.settle();
    fresh.send(send::recovery_code(server.code("recover", ada_email)));
    fresh.settle();
    fresh.send(send::recovery_key(devices.recovery_key));
    fresh.send(send::submit_recovery_key());
    ASSERT_TRUE(fresh.run_until([](const view::ViewModel& view) {
        const auto* stage = orvella::get_if<view::Stage::Authenticating>(&view.stage.value);
        if (stage == nullptr) {
            return false;
        }
        using view::authenticating::AuthenticatingStageViewModel;
        using view::authenticating::recovery::RecoveryStageViewModel;
        const auto* recovery =
            orvella::get_if<AuthenticatingStageViewModel::Recovery>(&stage->activity->stage.value);
        const auto* key_prompt =
            recovery == nullptr
                ? nullptr
                : orvella::get_if<RecoveryStageViewModel::Prompt>(&recovery->workflow->stage.value);
        return key_prompt != nullptr &&
               key_prompt->prompt->warning ==
                   "That recovery key is invalid or no longer matches this account.";
    }));
    fresh.send(send::recovery_key(new_key));
    fresh.send(send::submit_recovery_key());
    ASSERT_TRUE(reaches(fresh, SceneViewModel::Active));
    EXPECT_THAT(requests(fresh, server), IsSupersetOf({"POST v2/auth/recover/verify"}));
}

}  // namespace
}  // namespace orvella::e2e
