// The account deleted from one of its two devices against the local server, through the core's
// byte interface: the steps the deleting device shows, and both devices ending signed out with
// nothing of the account left in their folders or keychains.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/view/authenticated/active/ready/workflow/delete_account/delete_account.hpp"
#include "app/core/view/authenticating/activity.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/session_events.hpp"
#include "tests/e2e/workflow_events.hpp"

namespace orvella::e2e {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using view::authenticated::active::ready::workflow::delete_account::DeleteAccountStageViewModel;
using view::components::confirmation::ConfirmationViewModel;

template <class Stage>
std::optional<Stage> deletion_shows(ScriptedShell& shell) {
    return workflow_shows<AccountWorkflow::DeleteAccount, Stage>(shell);
}

// The review of the typed confirmation phrase.
const view::components::confirmation::ConfirmationReviewViewModel& phrase_review(
    const DeleteAccountStageViewModel::Confirming& confirming) {
    return *orvella::get<ConfirmationViewModel::Review>(confirming.confirmation.confirmation.value)
                .review;
}

bool asks_for_email(ScriptedShell& shell) {
    return shell.run_until([](const view::ViewModel& view) {
        const auto* stage = orvella::get_if<view::Stage::Authenticating>(&view.stage.value);
        return stage != nullptr && stage->activity->heading == "Enter Your Email";
    });
}

TEST(Deletion, BothDevicesOfADeletedAccountEndSignedOutWithNothingOfItLeft) {
    LocalServer server;
    TwoDevices devices(server);
    auto& first = devices.first;
    server.advance(std::chrono::minutes(1));

    first.send(send::start_delete_account());
    const auto review = deletion_shows<DeleteAccountStageViewModel::Review>(first);
    ASSERT_TRUE(review.has_value());
    EXPECT_FALSE(review->review.failure.has_value());
    EXPECT_TRUE(review->review.continue_deletion.enabled);
    first.send(review->review.continue_deletion.event);

    const auto code = deletion_shows<DeleteAccountStageViewModel::EnteringCode>(first);
    ASSERT_TRUE(code.has_value());
    EXPECT_FALSE(code->code.failure.has_value());
    first.send(send::deletion_code(server.code("delete", ada_email)));

    auto confirming = deletion_shows<DeleteAccountStageViewModel::Confirming>(first);
    ASSERT_TRUE(confirming.has_value());
    EXPECT_FALSE(phrase_review(*confirming).confirm.enabled);
    EXPECT_EQ(phrase_review(*confirming).role,
              view::components::confirmation::ConfirmationCommandRole::Destructive);
    // Only the exact phrase offers the deletion.
    for (const auto* near : {"delete my account", " DELETE MY ACCOUNT", "DELETE  MY ACCOUNT"}) {
        first.send(send::deletion_phrase(near));
        first.settle();
        confirming = deletion_shows<DeleteAccountStageViewModel::Confirming>(first);
        EXPECT_FALSE(phrase_review(*confirming).confirm.enabled) << near;
    }
    first.send(send::deletion_phrase("DELETE MY ACCOUNT"));
    first.settle();
    confirming = deletion_shows<DeleteAccountStageViewModel::Confirming>(first);
    ASSERT_TRUE(phrase_review(*confirming).confirm.enabled);
    first.send(phrase_review(*confirming).confirm.event);

    ASSERT_TRUE(asks_for_email(first));
    EXPECT_EQ(last_status(first, server, "DELETE v2/account"), 200);
    // The other device learns it from the server: its stream ends and its next request is refused.
    ASSERT_TRUE(asks_for_email(devices.second));
    for (auto* shell : {&first, &devices.second}) {
        shell->settle();
        EXPECT_EQ(shell->view().scene, view::scene::SceneViewModel::Authenticating);
        EXPECT_THAT(shell->disk.paths(), ElementsAre(device_path()));
        EXPECT_THAT(shell->keychain.keys(), IsEmpty());
        EXPECT_FALSE(shell->streaming());
    }
}

}  // namespace
}  // namespace orvella::e2e
