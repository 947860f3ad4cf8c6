// A new account's registration killed at each of its steps and the application started again on
// the same folder and keychain: the person always reaches that account, at once or by signing in
// again with a code, and is never left waiting for an approval that no device can give.
#include <gtest/gtest.h>

#include <memory>

#include "app/core/view/authenticating/activity.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/devices.hpp"

namespace orvella::e2e {
namespace {

using view::authenticating::AuthenticatingStageViewModel;
using view::scene::SceneViewModel;

// The requests that move a registration on: the device's storage, keychain and server.
bool registration_step(const shared::ffi::Request& request) {
    const auto& effect = request.effect.value;
    return orvella::holds_alternative<effects::storage::StorageRequest>(effect) ||
           orvella::holds_alternative<effects::secret::SecretRequest>(effect) ||
           orvella::holds_alternative<effects::http::HttpEffect>(effect);
}

// Kills the application at the `step`-th registration step after the names are submitted.
ScriptedShell::Crash crash_at_step(std::size_t step, bool carried_out) {
    auto seen = std::make_shared<std::size_t>(0);
    return {[=](const shared::ffi::Request& request) {
                return registration_step(request) && (*seen)++ == step;
            },
            carried_out};
}

const view::authenticating::AuthenticatingActivityViewModel* signing_in(
    const view::ViewModel& view) {
    const auto* stage = orvella::get_if<view::Stage::Authenticating>(&view.stage.value);
    return stage == nullptr ? nullptr : &*stage->activity;
}

// What the restarted device settles on: the account's workspace, the e-mail page, a wait for
// approval, or nothing of these.
enum class Landing { Workspace, SignIn, Approval, Neither };

Landing landing(ScriptedShell& shell) {
    Landing found = Landing::Neither;
    shell.run_until([&found](const view::ViewModel& view) {
        if (scene_is(view, SceneViewModel::Active)) {
            found = Landing::Workspace;
        } else if (waits_for_approval(view)) {
            found = Landing::Approval;
        } else if (const auto* activity = signing_in(view);
                   activity != nullptr &&
                   orvella::holds_alternative<AuthenticatingStageViewModel::EnterEmail>(
                       activity->stage.value)) {
            found = Landing::SignIn;
        } else {
            return false;
        }
        return true;
    });
    return found;
}

// Signs in again with a new code; a server that never heard of the account asks for the names,
// and the registration is done again from there.
Landing signs_in_again(ScriptedShell& shell, LocalServer& server) {
    server.advance(std::chrono::minutes(1));
    shell.send(send::email(ada_email));
    shell.send(send::sign_in());
    shell.settle();
    shell.send(send::code(server.code("sign-in", ada_email)));
    const auto names_or_landing = [&shell] {
        shell.settle();
        const auto view = shell.view();
        const auto* activity = signing_in(view);
        return activity != nullptr &&
               orvella::holds_alternative<AuthenticatingStageViewModel::EnterName>(
                   activity->stage.value);
    };
    if (names_or_landing()) {
        shell.send(send::first_name("Ada"));
        shell.send(send::last_name("Lovelace"));
        shell.send(send::submit_name());
        if (!shell.run_until([&shell](const auto&) { return shell.clipboard.has_value(); })) {
            return Landing::Neither;
        }
        shell.send(send::recovery_key_saved());
    }
    return landing(shell);
}

TEST(KilledRegistration, ANewAccountIsReachedAfterAKillAtEachStep) {
    bool completed_unkilled = false;
    for (std::size_t step = 0; !completed_unkilled; ++step) {
        for (const bool carried_out : {false, true}) {
            const auto case_name = "killed at step " + std::to_string(step) +
                                   (carried_out ? ", its answer lost" : ", before it happened");
            LocalServer server;
            ScriptedShell shell(server, device(1));
            sign_in(shell, server, ada_email);
            shell.crash_at(crash_at_step(step, carried_out));
            shell.send(send::first_name("Ada"));
            shell.send(send::last_name("Lovelace"));
            shell.send(send::submit_name());
            shell.run_until([&shell](const auto&) { return shell.crashed(); },
                            std::chrono::seconds(10));
            if (!shell.crashed()) {
                completed_unkilled = true;
                break;
            }
            shell.restart();
            shell.send(send::launch(server));
            auto landed = landing(shell);
            ASSERT_NE(landed, Landing::Approval) << case_name;
            ASSERT_NE(landed, Landing::Neither) << case_name;
            if (landed == Landing::SignIn) {
                landed = signs_in_again(shell, server);
            }
            ASSERT_EQ(landed, Landing::Workspace) << case_name;
            EXPECT_TRUE(opens_workspace(shell)) << case_name;
        }
        ASSERT_LT(step, 40u) << "the registration never completed unkilled";
    }
}

// Closed on the recovery-key page, the device signs in to the new account when started again: the
// server admits it as the account's own client, with no approval to wait for.
TEST(KilledRegistration, ClosingOnTheRecoveryKeyPageKeepsTheNewAccount) {
    LocalServer server;
    ScriptedShell shell(server, device(1));
    sign_in(shell, server, ada_email);
    shell.send(send::first_name("Ada"));
    shell.send(send::last_name("Lovelace"));
    shell.send(send::submit_name());
    ASSERT_TRUE(shell.run_until([&shell](const view::ViewModel& view) {
        const auto* activity = signing_in(view);
        return shell.clipboard.has_value() && activity != nullptr &&
               orvella::holds_alternative<AuthenticatingStageViewModel::RecoveryKey>(
                   activity->stage.value);
    }));
    const auto registered = current_session(shell);
    ASSERT_TRUE(registered.has_value());
    shell.restart();
    shell.send(send::launch(server));
    auto landed = landing(shell);
    if (landed == Landing::SignIn) {
        landed = signs_in_again(shell, server);
    }
    EXPECT_EQ(landed, Landing::Workspace);
    EXPECT_TRUE(opens_workspace(shell));
    EXPECT_EQ(stored_scope(shell).client, registered->client_public_id) << "the same client";
}

}  // namespace
}  // namespace orvella::e2e
