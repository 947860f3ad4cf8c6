// The account deleted from one of its two devices against the local server, through the core's
// byte interface: the steps the deleting device shows, and both devices ending signed out with
// nothing of the account left in their folders or keychains.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/view/authenticated/active/ready/workflow/delete_account/delete_account.hpp"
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

// From the review the device asks for an e-mail code and types it, then shows the confirmation.
void verify_by_email(ScriptedShell& shell, LocalServer& server,
                     const DeleteAccountStageViewModel::Review& review) {
    EXPECT_TRUE(review.review.continue_deletion.enabled);
    shell.send(review.review.continue_deletion.event);
    const auto code = deletion_shows<DeleteAccountStageViewModel::EnteringCode>(shell);
    ASSERT_TRUE(code.has_value());
    EXPECT_FALSE(code->code.failure.has_value());
    shell.send(send::deletion_code(server.code("delete", ada_email)));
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
    verify_by_email(first, server, *review);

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

// The server's refusal of a deletion token past its ten minutes is the one the device reads as
// expired authorization: it goes back to the review saying so, and a new code deletes the account.
TEST(Deletion, AnExpiredDeletionTokenTakesTheDeviceBackToVerifyByEmailAgain) {
    LocalServer server;
    ScriptedShell shell(server, device(1));
    register_account(shell, server, ada_email);
    ASSERT_TRUE(opens_workspace(shell));
    server.advance(std::chrono::minutes(1));
    shell.send(send::start_delete_account());
    const auto first_review = deletion_shows<DeleteAccountStageViewModel::Review>(shell);
    ASSERT_TRUE(first_review.has_value());
    verify_by_email(shell, server, *first_review);
    ASSERT_TRUE(deletion_shows<DeleteAccountStageViewModel::Confirming>(shell).has_value());

    server.advance(std::chrono::minutes(11));
    const auto submit = [&shell] {
        shell.send(send::deletion_phrase("DELETE MY ACCOUNT"));
        shell.settle();
        const auto confirming = deletion_shows<DeleteAccountStageViewModel::Confirming>(shell);
        ASSERT_TRUE(confirming.has_value());
        ASSERT_TRUE(phrase_review(*confirming).confirm.enabled);
        shell.send(phrase_review(*confirming).confirm.event);
    };
    submit();
    const auto expired = deletion_shows<DeleteAccountStageViewModel::Review>(shell);
    ASSERT_TRUE(expired.has_value());
    EXPECT_EQ(last_status(shell, server, "DELETE v2/account"), 401);
    EXPECT_EQ(expired->review.failure,
              "Your deletion authorization expired. Verify your email again to continue.");

    verify_by_email(shell, server, *expired);
    ASSERT_TRUE(deletion_shows<DeleteAccountStageViewModel::Confirming>(shell).has_value());
    submit();
    ASSERT_TRUE(asks_for_email(shell));
    EXPECT_EQ(last_status(shell, server, "DELETE v2/account"), 200);
}

}  // namespace
}  // namespace orvella::e2e
