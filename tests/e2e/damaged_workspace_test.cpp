// A device whose stored workspace no longer decodes while a change waits unsent in its outbox,
// against the local server: Download Again keeps the damaged file aside, downloads the workspace
// and carries the waiting change, which then reaches the server and stays on the device. A
// workspace a newer Orvella saved is no damage: the device asks for an update and keeps it all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using ::testing::UnorderedElementsAre;

// The workspace opened with nothing left to send.
bool opened_and_sent(ScriptedShell& shell) {
    return shell.run_until([&shell](const view::ViewModel& view) {
        return workspace_of(view) != nullptr && accepted_cursor(shell) && !waits_to_send(shell);
    });
}

// A new account's device with Grace Hopper sent and Katherine Johnson saved while the server is
// down, waiting in the outbox, then stopped; the server stays down until the test resumes it.
void stop_with_a_change_unsent(ScriptedShell& shell, LocalServer& server) {
    register_account(shell, server, ada_email);
    ASSERT_TRUE(opens_workspace(shell));
    send_each(shell, send::onboarding_with_contact("Grace", "Hopper"));
    ASSERT_TRUE(opened_and_sent(shell));
    server.stop();
    send_each(shell, send::add_contact("Katherine", "Johnson"));
    shell.advance(std::chrono::minutes(1));
    ASSERT_TRUE(waits_to_send(shell));
    shell.restart();
    protect_identity_cheaply(shell);
}

TEST(DamagedWorkspace, DownloadAgainCarriesTheUnsentChangeToTheServer) {
    LocalServer server;
    ScriptedShell shell(server, device(1));
    // Then the stored workspace is damaged before the next start.
    ASSERT_NO_FATAL_FAILURE(stop_with_a_change_unsent(shell, server));
    const auto accepted =
        stored_scope(shell).workspace_directory().accepted_workspace().path().value;
    const std::vector<std::uint8_t> damaged{0x01, 0x02, 0x03};
    shell.disk.put(accepted, damaged);
    server.resume();

    shell.send(send::launch(server));
    ASSERT_TRUE(shell.run_until([](const auto& view) { return failed_screen(view) != nullptr; }));
    const auto screen = failed_screen(shell.view())->activity;
    EXPECT_EQ(screen.reason,
              "Your workspace on this device is damaged and cannot be opened. Download it again "
              "from the server; the damaged copy is kept on this device.");
    ASSERT_EQ(screen.restart.label, "Download Again");

    shell.send(screen.restart.event);
    ASSERT_TRUE(opened_and_sent(shell));
    EXPECT_EQ(shell.disk.at(accepted + ".damaged"), damaged);
    EXPECT_THAT(contact_names(server_workspace(shell, server)),
                UnorderedElementsAre("Grace Hopper", "Katherine Johnson"));
    EXPECT_THAT(contact_names(stored_workspace(shell)),
                UnorderedElementsAre("Grace Hopper", "Katherine Johnson"));
}

// The notice that a newer Orvella wrote the workspace, in place of the workspace.
bool asks_for_an_update(const view::ViewModel& view) {
    const auto* session = session_of(view);
    const auto* active =
        session == nullptr
            ? nullptr
            : orvella::get_if<view::authenticated::AuthenticatedViewModelKind::Active>(
                  &session->kind.value);
    const auto* ready = active == nullptr
                            ? nullptr
                            : orvella::get_if<view::authenticated::active::ActiveViewModel::Ready>(
                                  &active->active.value);
    return ready != nullptr &&
           orvella::holds_alternative<
               view::authenticated::active::ready::ReadyActiveViewModel::UpdateRequired>(
               ready->ready->value);
}

TEST(DamagedWorkspace, AWorkspaceSavedByANewerOrvellaAsksForAnUpdateAndKeepsTheUnsentChange) {
    LocalServer server;
    ScriptedShell shell(server, device(1));
    ASSERT_NO_FATAL_FAILURE(stop_with_a_change_unsent(shell, server));
    const auto accepted =
        stored_scope(shell).workspace_directory().accepted_workspace().path().value;
    const auto readable = shell.disk.at(accepted);
    // Saved by a newer Orvella, whose saves are of the format after the newest this one reads.
    stamp_stored_save(shell, 6);
    const auto newer = shell.disk.at(accepted);
    server.resume();

    shell.send(send::launch(server));
    ASSERT_TRUE(shell.run_until([](const auto& view) {
        return asks_for_an_update(view) || failed_screen(view) != nullptr;
    }));
    EXPECT_TRUE(asks_for_an_update(shell.view()));
    shell.advance(std::chrono::minutes(1));
    EXPECT_TRUE(asks_for_an_update(shell.view()));
    // Nothing set aside, replaced or sent: the newer workspace and the unsent change stay.
    EXPECT_EQ(shell.disk.at(accepted), newer);
    EXPECT_FALSE(shell.disk.has(accepted + ".damaged"));
    EXPECT_TRUE(waits_to_send(shell));

    // Updated, the device reads it, and the change it kept reaches the server.
    shell.restart();
    shell.disk.put(accepted, readable);
    shell.send(send::launch(server));
    ASSERT_TRUE(opened_and_sent(shell));
    EXPECT_THAT(contact_names(server_workspace(shell, server)),
                UnorderedElementsAre("Grace Hopper", "Katherine Johnson"));
}

}  // namespace
}  // namespace orvella::e2e
