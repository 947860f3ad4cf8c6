// Locking a device, unlocking it, changing its passphrase and locking it again, against the local
// server through the core's byte interface: what the lock and change sheets and the locked window
// show, and after each step exactly which files and keychain items the device holds. Which
// passphrase opens the stored identity is what unlocking checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/view/authenticated/active/ready/workflow/change_passphrase/change_passphrase.hpp"
#include "app/core/view/authenticated/active/ready/workflow/lock/lock.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/session_events.hpp"
#include "tests/e2e/workflow_events.hpp"

namespace orvella::e2e {
namespace {

using ::testing::ElementsAre;
using view::authenticated::active::ready::workflow::change_passphrase::
    ChangePassphraseStageViewModel;
using view::authenticated::active::ready::workflow::lock::LockStageViewModel;
using view::authenticated::locked::UnlockStageViewModel;

const std::string first_passphrase = "correct horse battery staple";
const std::string second_passphrase = "  tired horse, new staple  ";

// The lock sheet's passphrase form, once it shows.
std::optional<view::authenticated::active::ready::workflow::lock::LockPassphraseViewModel>
lock_form(ScriptedShell& shell) {
    const auto entry =
        workflow_shows<AccountWorkflow::Lock, LockStageViewModel::EnterPassphrase>(shell);
    return entry ? std::optional(entry->form) : std::nullopt;
}

// The passphrase change sheet's form, once it shows.
std::optional<
    view::authenticated::active::ready::workflow::change_passphrase::ChangePassphraseFormViewModel>
change_form(ScriptedShell& shell) {
    const auto entry = workflow_shows<AccountWorkflow::ChangePassphrase,
                                      ChangePassphraseStageViewModel::EnterPassphrases>(shell);
    return entry ? std::optional(entry->form) : std::nullopt;
}

// The locked window's passphrase prompt; none unless the device shows it.
std::optional<UnlockStageViewModel::EnterPassphrase> unlock_prompt(const view::ViewModel& view) {
    const auto* session = session_of(view);
    if (session == nullptr) {
        return std::nullopt;
    }
    const auto* locked = orvella::get_if<view::authenticated::AuthenticatedViewModelKind::Locked>(
        &session->kind.value);
    if (locked == nullptr) {
        return std::nullopt;
    }
    const auto* entry =
        orvella::get_if<UnlockStageViewModel::EnterPassphrase>(&locked->activity.stage.value);
    return entry == nullptr ? std::nullopt : std::optional(*entry);
}

bool shows_unlock_prompt(ScriptedShell& shell) {
    return shell.run_until(
        [](const view::ViewModel& view) { return unlock_prompt(view).has_value(); });
}

void unlock(ScriptedShell& shell, const std::string& text) {
    shell.send(send::passphrase(text));
    shell.send(send::submit_passphrase());
}

TEST(Passphrase, ALockedDeviceUnlocksWithThePassphraseItWasLockedOrChangedTo) {
    LocalServer server;
    ScriptedShell shell(server, device(1));
    register_account(shell, server, ada_email);
    ASSERT_TRUE(opens_workspace(shell));
    const auto scope = stored_scope(shell);
    const auto files = shell.disk.paths();
    const auto passphrase_key = keychain_key(scope, "encryptionPassphrase");

    // While the new workspace is onboarding the menu bar has no navigation, screen or task menu
    // and no add-contact item; the account item is there, not enabled.
    auto view = shell.view();
    EXPECT_FALSE(view.commands.navigation || view.commands.screen || view.commands.task);
    ASSERT_TRUE(view.commands.application.has_value());
    EXPECT_FALSE(view.commands.application->add_contact.has_value());
    ASSERT_TRUE(view.commands.application->manage_account.has_value());
    EXPECT_EQ(view.commands.application->manage_account->label, "Manage Account");
    EXPECT_FALSE(view.commands.application->manage_account->enabled);

    // Without a passphrase the menu offers locking only; locking chooses one, typed twice.
    ASSERT_TRUE(view.commands.application->lock.has_value());
    EXPECT_FALSE(view.commands.application->change_passphrase.has_value());
    shell.send(view.commands.application->lock->event);
    auto form = lock_form(shell);
    ASSERT_TRUE(form.has_value());
    // While it is open the menu offers neither again; the account item stays, not enabled.
    const auto during = shell.view().commands.application;
    ASSERT_TRUE(during.has_value());
    EXPECT_FALSE(during->lock.has_value() || during->change_passphrase.has_value());
    ASSERT_TRUE(during->manage_account.has_value());
    EXPECT_FALSE(during->manage_account->enabled);
    EXPECT_EQ(open_workflow<AccountWorkflow::Lock>(shell.view())->workflow->heading,
              "Lock Orvella");
    ASSERT_TRUE(form->confirmation.has_value());
    EXPECT_EQ(form->passphrase.display, view::components::text::TextInputDisplay::Masked);
    EXPECT_FALSE(form->submit.enabled);
    shell.send(send::lock_passphrase(first_passphrase));
    shell.send(send::lock_repeated_passphrase(first_passphrase + " "));
    shell.settle();
    EXPECT_FALSE(lock_form(shell)->submit.enabled);
    shell.send(send::lock_repeated_passphrase(first_passphrase));
    shell.settle();
    form = lock_form(shell);
    ASSERT_TRUE(form->submit.enabled);
    shell.send(form->submit.event);
    ASSERT_TRUE(shows_unlock_prompt(shell));
    EXPECT_EQ(shell.disk.paths(), files);
    EXPECT_THAT(shell.keychain.keys(), ElementsAre(keychain_key(scope, "clientAccessState"),
                                                   keychain_key(scope, "clientToken")));

    unlock(shell, first_passphrase);
    ASSERT_TRUE(opens_workspace(shell));
    EXPECT_EQ(shell.keychain.at(passphrase_key), first_passphrase);

    // With a passphrase the menu offers the change: current, new and repeated.
    view = shell.view();
    ASSERT_TRUE(view.commands.application->change_passphrase.has_value());
    shell.send(view.commands.application->change_passphrase->event);
    ASSERT_TRUE(change_form(shell).has_value());
    EXPECT_FALSE(change_form(shell)->submit.enabled);
    // A wrong current passphrase sends the form back with the reason, that field alone emptied.
    shell.send(send::old_passphrase("wrong horse"));
    shell.send(send::new_passphrase(second_passphrase));
    shell.send(send::repeated_passphrase(second_passphrase));
    shell.settle();
    shell.send(change_form(shell)->submit.event);
    ASSERT_TRUE(shell.run_until([](const view::ViewModel& current) {
        const auto* change = open_workflow<AccountWorkflow::ChangePassphrase>(current);
        const auto* entry = change == nullptr
                                ? nullptr
                                : orvella::get_if<ChangePassphraseStageViewModel::EnterPassphrases>(
                                      &change->workflow->stage.value);
        return entry != nullptr && entry->form.error.has_value();
    }));
    EXPECT_TRUE(change_form(shell)->old_passphrase.content.value.empty());
    EXPECT_EQ(change_form(shell)->new_passphrase.content.value, second_passphrase);
    EXPECT_EQ(change_form(shell)->confirmation.content.value, second_passphrase);
    EXPECT_EQ(shell.keychain.at(passphrase_key), first_passphrase);

    shell.send(send::old_passphrase(first_passphrase));
    shell.send(send::new_passphrase(second_passphrase));
    shell.send(send::repeated_passphrase(second_passphrase));
    shell.settle();
    shell.send(change_form(shell)->submit.event);
    ASSERT_TRUE(shows_workspace_alone(shell));
    EXPECT_EQ(shell.disk.paths(), files);
    EXPECT_EQ(shell.keychain.at(passphrase_key), second_passphrase);

    // Locking with a passphrase set asks for it once; only the new one unlocks.
    shell.send(shell.view().commands.application->lock->event);
    form = lock_form(shell);
    ASSERT_TRUE(form.has_value());
    EXPECT_FALSE(form->confirmation.has_value());
    shell.send(send::lock_passphrase(second_passphrase));
    shell.settle();
    shell.send(lock_form(shell)->submit.event);
    ASSERT_TRUE(shows_unlock_prompt(shell));
    EXPECT_FALSE(shell.keychain.has(passphrase_key));
    unlock(shell, first_passphrase);
    ASSERT_TRUE(shell.run_until([](const view::ViewModel& current) {
        const auto prompt = unlock_prompt(current);
        return prompt.has_value() && prompt->error.has_value();
    }));
    EXPECT_EQ(unlock_prompt(shell.view())->error, "Incorrect passphrase. Try again.");
    unlock(shell, second_passphrase);
    ASSERT_TRUE(opens_workspace(shell));
    EXPECT_EQ(shell.disk.paths(), files);
    EXPECT_THAT(shell.keychain.keys(),
                ElementsAre(keychain_key(scope, "clientAccessState"),
                            keychain_key(scope, "clientToken"), passphrase_key));
    EXPECT_EQ(shell.keychain.at(passphrase_key), second_passphrase);
}

}  // namespace
}  // namespace orvella::e2e
