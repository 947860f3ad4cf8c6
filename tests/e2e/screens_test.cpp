// What a person sees at each step of signing in against the local server, read from the view
// model as the shell decodes it: the window, the screen, its texts and fields, which commands are
// enabled and the warnings. The commands' own events are sent back, as the windows do.
#include <gtest/gtest.h>

#include <string>

#include "app/core/effects/environment.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/scenario.hpp"
#include "tests/e2e/session_events.hpp"

namespace orvella::e2e {
namespace {

using view::authenticating::AuthenticatingStageViewModel;
using view::scene::SceneViewModel;

// The result points into the view passed in, so that view has to outlive it. It is null in any
// other stage, which lets the waits call it on whatever view comes by.
const view::authenticating::AuthenticatingActivityViewModel* signing_in(
    const view::ViewModel& view) {
    const auto* stage = orvella::get_if<view::Stage::Authenticating>(&view.stage.value);
    return stage == nullptr ? nullptr : &*stage->activity;
}

// Null means either that the sign-in window is not at this step or that the stage is another one
// altogether; callers cannot tell the two apart.
template <class Case>
const Case* screen(const view::ViewModel& view) {
    const auto* activity = signing_in(view);
    return activity == nullptr ? nullptr : orvella::get_if<Case>(&activity->stage.value);
}

// Being signed in is a matter of the stage, not of the scene: a device still waiting for approval
// has this stage while its scene is Authenticating.
const view::authenticated::AuthenticatedViewModel* signed_in(const view::ViewModel& view) {
    const auto* stage = orvella::get_if<view::Stage::Authenticated>(&view.stage.value);
    return stage == nullptr ? nullptr : &*stage->session;
}

// Once this has returned true, the tests dereference the screen of the current view without a null
// check, so it has to be asserted rather than merely expected.
template <class Case>
bool shows(ScriptedShell& shell) {
    return shell.run_until(
        [](const view::ViewModel& view) { return screen<Case>(view) != nullptr; });
}

// Each step waits for its screen, then takes the view afresh, because the earlier one still
// describes the step before. Screens needed beyond that are copied out of the view; references
// into it are confined to blocks that end before it is assigned again.
TEST(Screens, SigningUpShowsEachStepOfTheSignInWindow) {
    LocalServer server;
    ScriptedShell shell(server, device(1));
    shell.send(send::launch(server));
    ASSERT_TRUE(shows<AuthenticatingStageViewModel::EnterEmail>(shell));

    auto view = shell.view();
    EXPECT_EQ(view.scene, SceneViewModel::Authenticating);
    EXPECT_EQ(view.title, "Orvella (local)");
    EXPECT_EQ(view.diagnostics.runtime_environment, "local");
    EXPECT_EQ(view.diagnostics.api_base_url,
              effects::environment::ApiBaseUrl::from_text(server.base_url()).value);
    EXPECT_EQ(view.diagnostics.device_name, "Test Machine 1");
    // A UUID in text form: 32 hexadecimal digits and four hyphens.
    EXPECT_EQ(view.diagnostics.device_id.size(), 36u);
    // The badge is told by the index of its alternative: 0 here, before anyone has signed in, and
    // 1 on the device that waits for approval in the next test.
    EXPECT_EQ(view.badge.value.index(), 0u);
    {
        const auto& entry = *screen<AuthenticatingStageViewModel::EnterEmail>(view)->screen;
        EXPECT_EQ(signing_in(view)->heading, "Enter Your Email");
        EXPECT_EQ(entry.input.label, "Email address");
        EXPECT_EQ(entry.login.label, "Log in");
        // With the field still empty neither command can be used; the address typed below enables
        // both.
        EXPECT_FALSE(entry.login.enabled);
        EXPECT_FALSE(entry.recover.enabled);
        EXPECT_FALSE(entry.warning.has_value());
    }

    shell.send(send::email(ada_email));
    shell.settle();
    view = shell.view();
    const auto entry = *screen<AuthenticatingStageViewModel::EnterEmail>(view)->screen;
    EXPECT_EQ(entry.input.content.value, ada_email);
    EXPECT_TRUE(entry.login.enabled);
    EXPECT_TRUE(entry.recover.enabled);

    shell.send(entry.login.event);
    ASSERT_TRUE(shows<AuthenticatingStageViewModel::VerifyCode>(shell));
    view = shell.view();
    {
        const auto& code = *screen<AuthenticatingStageViewModel::VerifyCode>(view)->screen;
        EXPECT_EQ(code.heading, "Verify Code");
        EXPECT_FALSE(code.warning.has_value());
        EXPECT_EQ(code.source, view::authenticating::verify::VerifyCodeSource::EnterEmail);
        EXPECT_TRUE(code.dismiss.enabled);
        EXPECT_TRUE(code.resend.enabled);
    }

    const auto right = server.code("sign-in", ada_email);
    // The wrong code must differ from the right one whatever the server drew: "000000" is sent
    // unless that is the right code, in which case "111111" is.
    shell.send(send::code(right == "000000" ? "111111" : "000000"));
    // The code screen is already showing, so waiting for the screen would return at once; the
    // warning is what tells that the answer has arrived.
    ASSERT_TRUE(shell.run_until([](const view::ViewModel& current) {
        const auto* code = screen<AuthenticatingStageViewModel::VerifyCode>(current);
        return code != nullptr && code->screen->warning.has_value();
    }));
    view = shell.view();
    {
        const auto& code = *screen<AuthenticatingStageViewModel::VerifyCode>(view)->screen;
        EXPECT_EQ(code.warning, "That code wasn't right. Try again.");
        EXPECT_EQ(code.source, view::authenticating::verify::VerifyCodeSource::WrongCode);
    }

    // A wrong attempt does not use up the code: the one read before it is still accepted.
    shell.send(send::code(right));
    ASSERT_TRUE(shows<AuthenticatingStageViewModel::EnterName>(shell));
    view = shell.view();
    EXPECT_EQ(signing_in(view)->heading, "Create Your Account");
    EXPECT_FALSE(screen<AuthenticatingStageViewModel::EnterName>(view)->screen->submit.enabled);
    shell.send(send::first_name("Ada"));
    shell.send(send::last_name("Lovelace"));
    shell.settle();
    view = shell.view();
    const auto names = *screen<AuthenticatingStageViewModel::EnterName>(view)->screen;
    EXPECT_EQ(names.first_name.content.value, "Ada");
    EXPECT_EQ(names.last_name.content.value, "Lovelace");
    ASSERT_TRUE(names.submit.enabled);

    shell.send(names.submit.event);
    // The screen can show before the shell has reported the copy, so the wait takes in all three:
    // the screen, the key on the clipboard and the copy status at index 1. Checking after the
    // screen alone would depend on timing.
    ASSERT_TRUE(shell.run_until([&shell](const view::ViewModel& current) {
        const auto* key = screen<AuthenticatingStageViewModel::RecoveryKey>(current);
        return key != nullptr && shell.clipboard.has_value() &&
               key->screen->copy_status.value.index() == 1;
    }));
    view = shell.view();
    const auto key = *screen<AuthenticatingStageViewModel::RecoveryKey>(view)->screen;
    EXPECT_EQ(key.heading, "Recovery Key");
    EXPECT_EQ(key.recovery_key, *shell.clipboard);
    EXPECT_EQ(key.copy_status.value.index(), 1u);
    EXPECT_EQ(key.confirm.label, "Continue");
    // No way to dismiss the screen is offered here, so the person goes on by confirming the key.
    EXPECT_FALSE(key.dismiss.has_value());

    shell.send(key.confirm.event);
    ASSERT_TRUE(reaches(shell, SceneViewModel::Active));
    view = shell.view();
    const auto* session = signed_in(view);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->logout.label, "Sign Out");
    EXPECT_TRUE(session->logout.enabled);
    // The id shown is compared with the one in the session file, so the view and the disk have to
    // name the same client.
    EXPECT_EQ(session->account_status.current_client_id, to_string(stored_scope(shell).client));
    const auto* active = orvella::get_if<view::authenticated::AuthenticatedViewModelKind::Active>(
        &session->kind.value);
    ASSERT_NE(active, nullptr);
    // The window opens the workspace next; how long it shows "Opening your private workspace…"
    // first depends on how fast the device derives its key, so the step is not waited for here.
    ASSERT_TRUE(opens_workspace(shell));
    // Assigning the view ends the use of session and active, which pointed into the old one;
    // signed_in is therefore called again.
    view = shell.view();
    ASSERT_NE(signed_in(view), nullptr);
    EXPECT_TRUE(signed_in(view)->sync.has_value());
}

TEST(Screens, ASecondDeviceWaitsForApprovalInTheSignInWindow) {
    LocalServer server;
    ScriptedShell first(server, device(1));
    register_account(first, server, ada_email);
    // The second device asks for a sign-in code for the same address. The server refuses one asked
    // for too soon, as the last test shows, so its clock is moved past that wait first.
    server.advance(std::chrono::minutes(1));

    ScriptedShell second(server, device(2));
    sign_in(second, server, ada_email);
    // The wait is on the stage, since the scene is Authenticating both before and after signing in
    // and could not show that the code was accepted.
    ASSERT_TRUE(
        second.run_until([](const view::ViewModel& view) { return signed_in(view) != nullptr; }));
    const auto view = second.view();
    EXPECT_EQ(view.scene, SceneViewModel::Authenticating);
    const auto* waiting =
        orvella::get_if<view::authenticated::AuthenticatedViewModelKind::Activating>(
            &signed_in(view)->kind.value);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->activity.title, "Waiting for approval");
    EXPECT_EQ(waiting->activity.client_access_state, api::client::ClientAccessState::Pending);
    EXPECT_EQ(view.badge.value.index(), 1u);
}

// The recovering device starts with nothing but the address and the key that registering returned.
// It gets a code, then the key prompt, and is first refused for a malformed key before the real
// one lets it in.
TEST(Screens, RecoveringShowsTheCodeThenTheKeyPromptWithItsWarnings) {
    using view::authenticating::recovery::RecoveryStageViewModel;
    LocalServer server;
    ScriptedShell first(server, device(1));
    const auto key = register_account(first, server, ada_email);

    ScriptedShell fresh(server, device(2));
    fresh.send(send::launch(server));
    ASSERT_TRUE(shows<AuthenticatingStageViewModel::EnterEmail>(fresh));
    fresh.send(send::email(ada_email));
    fresh.settle();
    auto view = fresh.view();
    fresh.send(screen<AuthenticatingStageViewModel::EnterEmail>(view)->screen->recover.event);
    // Stages are told by their index in the variant: 1 is VerifyCode and 2 is Prompt, as the gets
    // after each wait rely on. Reordering the alternatives would break these numbers.
    const auto recovery_shows = [&fresh](std::size_t stage) {
        return fresh.run_until([stage](const view::ViewModel& current) {
            const auto* recovery = screen<AuthenticatingStageViewModel::Recovery>(current);
            return recovery != nullptr && recovery->workflow->stage.value.index() == stage;
        });
    };
    ASSERT_TRUE(recovery_shows(1));
    view = fresh.view();
    {
        const auto& stage = screen<AuthenticatingStageViewModel::Recovery>(view)->workflow->stage;
        const auto& code = *orvella::get<RecoveryStageViewModel::VerifyCode>(stage.value).screen;
        EXPECT_EQ(signing_in(view)->heading, "Verify Code");
        EXPECT_EQ(code.event_route, view::authenticating::verify::VerifyCodeEventRoute::Recovery);
        EXPECT_FALSE(code.warning.has_value());
    }

    fresh.send(send::recovery_code(server.code("recover", ada_email)));
    ASSERT_TRUE(recovery_shows(2));
    view = fresh.view();
    {
        const auto& stage = screen<AuthenticatingStageViewModel::Recovery>(view)->workflow->stage;
        const auto& prompt = *orvella::get<RecoveryStageViewModel::Prompt>(stage.value).prompt;
        EXPECT_EQ(signing_in(view)->heading, "Recover Account");
        EXPECT_EQ(prompt.input.label, "Current recovery key");
        EXPECT_EQ(prompt.input.display, view::components::text::TextInputDisplay::Masked);
        // Submitting is disabled only while the field is empty. Any text enables it, even "not a
        // key" below, because the form of the key is judged on submitting.
        EXPECT_FALSE(prompt.submit.enabled);
        EXPECT_TRUE(prompt.dismiss.has_value());
    }

    fresh.send(send::recovery_key("not a key"));
    fresh.settle();
    view = fresh.view();
    // Copied out, so its event can be sent without depending on the view.
    const auto typed =
        *orvella::get<RecoveryStageViewModel::Prompt>(
             screen<AuthenticatingStageViewModel::Recovery>(view)->workflow->stage.value)
             .prompt;
    ASSERT_TRUE(typed.submit.enabled);
    fresh.send(typed.submit.event);
    // The prompt was showing before the submit as well, so its warning is what marks the answer.
    // The null checks are needed because the wait tests every view it is given, whatever stage
    // that is in.
    ASSERT_TRUE(fresh.run_until([](const view::ViewModel& current) {
        const auto* recovery = screen<AuthenticatingStageViewModel::Recovery>(current);
        if (recovery == nullptr) {
            return false;
        }
        const auto* prompt =
            orvella::get_if<RecoveryStageViewModel::Prompt>(&recovery->workflow->stage.value);
        return prompt != nullptr && prompt->prompt->warning.has_value();
    }));
    view = fresh.view();
    EXPECT_EQ(orvella::get<RecoveryStageViewModel::Prompt>(
                  screen<AuthenticatingStageViewModel::Recovery>(view)->workflow->stage.value)
                  .prompt->warning,
              "That does not look like a recovery key. Check the key and try again.");

    // The refused text does not end the recovery: the prompt stays open and takes the real key in
    // its place.
    fresh.send(send::recovery_key(key));
    fresh.send(send::submit_recovery_key());
    // Unlike the second device that signs in with a code alone, one that recovers with the key
    // becomes active without approval from the first.
    ASSERT_TRUE(reaches(fresh, SceneViewModel::Active));
}

// Asking for a new code before the server allows one keeps the person on the code screen, told
// the server's wait in whole minutes (24 seconds make one); once the wait is over the new code
// comes and the warning goes.
TEST(Screens, ACodeAskedForTooSoonKeepsTheCodeScreenAndSaysHowLongToWait) {
    LocalServer server;
    ScriptedShell shell(server, device(1));
    shell.send(send::launch(server));
    ASSERT_TRUE(shows<AuthenticatingStageViewModel::EnterEmail>(shell));
    shell.send(send::email(ada_email));
    shell.send(send::sign_in());
    ASSERT_TRUE(shows<AuthenticatingStageViewModel::VerifyCode>(shell));
    // Kept to show later that the refused request left the server's code as it was.
    const auto first_code = server.code("sign-in", ada_email);

    // Six seconds into a wait of 30, so 24 are left when the new code is asked for.
    server.advance(std::chrono::seconds(6));
    // The event is taken from the view within one expression, so no pointer into that view is
    // kept.
    shell.send(
        screen<AuthenticatingStageViewModel::VerifyCode>(shell.view())->screen->resend.event);
    ASSERT_TRUE(shell.run_until([](const view::ViewModel& current) {
        const auto* code = screen<AuthenticatingStageViewModel::VerifyCode>(current);
        return code != nullptr && code->screen->warning.has_value();
    }));
    EXPECT_EQ(last_status(shell, server, "POST v2/auth/request-verification"), 429);
    auto view = shell.view();
    EXPECT_EQ(screen<AuthenticatingStageViewModel::VerifyCode>(view)->screen->warning,
              "Too many requests. Try again in 1 minute.");
    // The refusal issued no new code, so the one already sent still stands.
    EXPECT_EQ(server.code("sign-in", ada_email), first_code);

    // Together with the six seconds before, this makes exactly 30: the wait counts as over at its
    // very end, not only after it.
    server.advance(std::chrono::seconds(24));
    // The resend event comes from the view read before the clock moved on; it is still the one to
    // send.
    shell.send(screen<AuthenticatingStageViewModel::VerifyCode>(view)->screen->resend.event);
    // The warning of the refusal is still showing when the request goes out, so its absence marks
    // the server's acceptance.
    ASSERT_TRUE(shell.run_until([](const view::ViewModel& current) {
        const auto* code = screen<AuthenticatingStageViewModel::VerifyCode>(current);
        return code != nullptr && !code->screen->warning.has_value();
    }));
    // The same request text now matches two resends, and the last one counts; had the second been
    // refused too, the 429 would fail this.
    EXPECT_LT(*last_status(shell, server, "POST v2/auth/request-verification"), 300);
    // The code is read from the server again rather than taken from first_code, since the accepted
    // request brought a new one.
    shell.send(send::code(server.code("sign-in", ada_email)));
    EXPECT_TRUE(shows<AuthenticatingStageViewModel::EnterName>(shell));
}

}  // namespace
}  // namespace orvella::e2e
