// The menu command tree by the state it is built for, in English and German, and its layout.
#include "app/core/view/commands/commands_view_model.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"

namespace orvella::view::commands {
namespace {

using authenticated::AuthenticatedViewModel;
using authenticated::AuthenticatedViewModelKind;
using authenticated::locked::UnlockStageViewModel;
using components::command::Command;
using components::command::CommandAction;
using components::testing::plain_command;
using components::testing::plain_command_bytes;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::layout;
using wire::testing::text;

// Wraps a kind in an otherwise bare signed-in stage. The logout command set here is the one the
// application section is later expected to carry, so its label and action must match the
// expectation in the stage test.
Stage signed_in(AuthenticatedViewModelKind kind) {
    return Stage{
        Stage::Authenticated{AuthenticatedViewModel{plain_command("Log out", CommandAction::Logout),
                                                    {},
                                                    {},
                                                    std::nullopt,
                                                    {},
                                                    std::nullopt,
                                                    std::move(kind)}}};
}

Stage locked(UnlockStageViewModel stage) {
    return signed_in({AuthenticatedViewModelKind::Locked{{"Locked", std::move(stage)}}});
}

// Shared by the passphrase stage and the failed unlock stage, so the rows can tell whether a
// stage's command reaches the menu: it does for the first and must not for the second.
const Command submit = plain_command("Unlock", CommandAction::UnlockPassphrase);

Stage asking_passphrase() {
    return locked({UnlockStageViewModel::EnterPassphrase{{}, std::nullopt, submit}});
}

// Also stands in for the ready rows below. The stage stays the same there and the facts alone
// change, which shows that lock and change passphrase depend on the facts.
Stage bootstrapping() {
    return signed_in({AuthenticatedViewModelKind::Active{
        {authenticated::active::ActiveViewModel::Bootstrapping{"Opening"}}}});
}

// Runs one table of stages and facts through commands_view_model and checks which application
// items appear. Each row states the expected presence, and the loop compares the contents of
// whatever is present.
TEST(MenuCommandTree, SectionsFollowTheStage) {
    using Ready = model::initialized::authenticated::active::ready::workflow::ReadyWorkflowEvent;
    const AccountMenuFacts none;
    // As the rows use them, the first fact brings the lock command and the second the change
    // passphrase command. {true, false} therefore expects a lock without a passphrase change.
    const AccountMenuFacts ready{true, true};
    const AccountMenuFacts ready_without_passphrase{true, false};
    struct Row {
        const char* name;
        Stage stage;
        AccountMenuFacts facts;
        bool application;
        std::optional<Command> unlock;
        bool lock;
        bool change_passphrase;
    };
    // The Loading row passes both facts as true and still expects no application section, so the
    // stage decides before the facts do. Of the locked stages, just EnterPassphrase offers unlock:
    // UnlockFailed holds two commands and expects none.
    const Row rows[] = {
        {"Loading", Stage{Stage::Loading{"..."}}, ready, false, std::nullopt, false, false},
        {"FailedStart", Stage{Stage::Failed{"x"}}, none, false, std::nullopt, false, false},
        {"ClientInvalidation", Stage{Stage::FulfillingClientInvalidation{}}, none, false,
         std::nullopt, false, false},
        {"AskingPassphrase", asking_passphrase(), none, true, submit, false, false},
        {"Validating", locked({UnlockStageViewModel::Validating{"v"}}), none, true, std::nullopt,
         false, false},
        {"Persisting", locked({UnlockStageViewModel::Persisting{"p"}}), none, true, std::nullopt,
         false, false},
        {"UnlockFailed", locked({UnlockStageViewModel::Failed{"e", submit, submit}}), none, true,
         std::nullopt, false, false},
        {"Bootstrapping", bootstrapping(), none, true, std::nullopt, false, false},
        {"ReadyWithPassphrase", bootstrapping(), ready, true, std::nullopt, true, true},
        {"ReadyWithoutPassphrase", bootstrapping(), ready_without_passphrase, true, std::nullopt,
         true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto tree = commands_view_model(row.stage, row.facts, "en", std::nullopt);
        EXPECT_FALSE(tree.lock_recovery);
        // No stage in the table holds an opened workspace, so there is nothing to navigate, no
        // screen and no task.
        EXPECT_FALSE(tree.navigation || tree.screen || tree.task);
        EXPECT_EQ(tree.help.title, "Help");
        // ASSERT rather than EXPECT, since the section is dereferenced below. A mismatch ends the
        // whole test, so later rows are not run.
        ASSERT_EQ(tree.application.has_value(), row.application);
        // Rows without an application section are finished here; going on would dereference an
        // empty optional.
        if (!row.application) {
            continue;
        }
        const auto& application = *tree.application;
        EXPECT_EQ(application.settings_label, "Settings");
        EXPECT_EQ(application.logout, plain_command("Log out", CommandAction::Logout));
        EXPECT_EQ(application.unlock, row.unlock);
        EXPECT_FALSE(application.add_contact || application.manage_account);
        // Both presences are asserted before the contents are read, so a row that expects a
        // command never dereferences a missing one.
        ASSERT_EQ(application.lock.has_value(), row.lock);
        ASSERT_EQ(application.change_passphrase.has_value(), row.change_passphrase);
        if (row.lock) {
            // Compares the whole command, so the label, icon, action, event and enabled flag must
            // all agree. The event is the workflow's StartLock wrapped as a root event.
            EXPECT_EQ(
                *application.lock,
                (Command{"Lock Orvella", icon::AppIcon::Lock, CommandAction::LockWorkspace,
                         authenticated::active::ready::workflow_root_event({Ready::StartLock{}}),
                         true}));
        }
        if (row.change_passphrase) {
            EXPECT_EQ(*application.change_passphrase,
                      (Command{"Change Passphrase…", icon::AppIcon::ChangePassphrase,
                               CommandAction::ChangePassphrase,
                               authenticated::active::ready::workflow_root_event(
                                   {Ready::StartChangePassphrase{}}),
                               true}));
        }
    }
}

// The stage and facts would give an application section on their own, as the AskingPassphrase row
// shows, so its absence here comes from the notice.
TEST(MenuCommandTree, LockRecoveryLeavesOnlyHelp) {
    const auto notice = lock_recovery::LockRecoveryViewModel::make("en", std::nullopt);
    const auto tree = commands_view_model(asking_passphrase(), {true, true}, "en", notice);
    EXPECT_EQ(tree.lock_recovery, notice);
    EXPECT_FALSE(tree.lock_recovery->retry);
    EXPECT_FALSE(tree.application);
    // Help must equal the one built without any tree, so a notice changes nothing in it.
    EXPECT_EQ(tree.help, help_commands("en"));
    EXPECT_EQ(tree.quit_label, "Quit") << "the application menu's Quit stays labelled";
}

// Labels are checked against literal texts, while addresses are checked for their scheme and for
// being equal in both languages. An address can thus change without touching this test, as long as
// it changes for both.
TEST(MenuCommandTree, HelpTextsFollowTheLocaleAndAddressesDoNot) {
    const auto english = help_commands("en");
    const auto german = help_commands("de");
    EXPECT_EQ(english.title, "Help");
    EXPECT_EQ(german.title, "Hilfe");
    EXPECT_EQ(english.documentation.label, "Orvella Help");
    EXPECT_EQ(german.terms.label, "Nutzungsbedingungen");
    EXPECT_EQ(german.privacy.label, "Datenschutzerklärung");
    // Checking the English links is enough, because the comparisons below tie the German addresses
    // to them.
    for (const auto* link : {&english.documentation, &english.terms, &english.privacy}) {
        EXPECT_TRUE(link->url.starts_with("https://")) << link->url;
    }
    EXPECT_EQ(english.documentation.url, german.documentation.url);
    EXPECT_EQ(english.terms.url, german.terms.url);
    EXPECT_EQ(english.privacy.url, german.privacy.url);
    // Both facts are true so that the lock command exists; the lines below dereference the
    // application and lock without asserting them first.
    const auto tree = commands_view_model(bootstrapping(), {true, true}, "de", std::nullopt);
    EXPECT_EQ(tree.application->settings_label, "Einstellungen");
    EXPECT_EQ(tree.application->lock->label, "Orvella sperren");
    EXPECT_EQ(tree.quit_label, "Beenden") << "Quit, which the desktop leaves to the application";
}

// Pins the encoded bytes of the tree, so reordering, adding or removing a field shows up here.
// Each sample fills one section and leaves the others at their defaults, which places that section
// among its neighbours.
TEST(MenuCommandTreeLayout, SectionsInOrder) {
    CommandsViewModel application_only;
    application_only.application =
        ApplicationCommandsViewModel{std::nullopt,
                                     std::nullopt,
                                     "S",
                                     std::nullopt,
                                     std::nullopt,
                                     std::nullopt,
                                     plain_command("Out", CommandAction::Logout)};
    CommandsViewModel task_only;
    // Default details are enough, since the point is where they sit and not what they hold.
    task_only.task = TaskCommandsViewModel{"T", TaskDetailsViewModel{}, std::nullopt};
    // The details as their own tables lay them out.
    const Bytes details = wire::encode(TaskDetailsViewModel{}, wire::Side::core).value();
    // Encoding the details separately keeps their inner layout out of these expectations: a new
    // field in them changes both sides alike.
    const Bytes action = wire::encode(ActionDetailsViewModel{}, wire::Side::core).value();
    // The bare tree has five absent sections of one byte each and 72 bytes after them, 5 + 72 =
    // 77. In TaskOnly four zero bytes precede the task's presence byte, and the same 72 bytes
    // close the tree. A new field in the tree shifts these counts, so they must be changed
    // together.
    wire::testing::expect_layouts({
        layout("Bare", CommandsViewModel{}, Bytes(77, 0)),
        layout("ApplicationOnly", application_only,
               concat({hex("00 01 00 00"), text("S"), hex("00 00 00"),
                       plain_command_bytes("Out", CommandAction::Logout), hex("00 00 00"),
                       Bytes(72, 0)})),
        layout("TaskOnly", task_only,
               concat({hex("00 00 00 00 01"), text("T"), hex("01"), details, hex("00"),
                       Bytes(72, 0)})),
        layout("TaskMenuWithBothDetails",
               TaskCommandsViewModel{"", TaskDetailsViewModel{}, ActionDetailsViewModel{}},
               concat({Bytes(8, 0), hex("01"), details, hex("01"), action})),
    });
}

}  // namespace
}  // namespace orvella::view::commands
