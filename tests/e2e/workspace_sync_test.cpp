// The workspace kept in sync on two devices of one account against the local server, driven as
// the windows drive it: a contact added on one device reaches the other through the server's
// poke and a version pull, and edits made on both while the server is down converge once it
// is back, with the domain's rules holding on the merged workspace.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// A device whose workspace is open and sent everything: its window says so at the position it
// accepted, and it keeps the files of the generation the admission opened and the client's
// token and access state.
void expect_opened_and_synced(ScriptedShell& shell) {
    EXPECT_TRUE(shows_synced(shell));
    const auto scope = stored_scope(shell);
    EXPECT_EQ(shell.disk.paths(), opened_workspace_files(scope, 2));
    EXPECT_EQ(shell.keychain.keys(), client_keychain_keys(scope));
}

TEST(WorkspaceSync, AContactAddedOnOneDeviceAppearsOnTheOtherAfterThePoke) {
    OnboardedDevices account;
    auto& first = account.first;
    auto& second = account.second;
    EXPECT_THAT(contact_names(stored_workspace(second)), ElementsAre("Grace Hopper"));

    const auto version_pulls = [&] {
        return std::ranges::count(requests(second, account.server),
                                  std::string("GET v2/workspace/versions"));
    };
    const auto onboarded = accepted_cursor(first);
    const auto pulls_before = version_pulls();
    send_each(first, send::add_contact("Katherine", "Johnson"));
    ASSERT_TRUE(second_follows(first, second, onboarded));
    // The second device pulled because the server told it of the new version.
    EXPECT_GT(version_pulls(), pulls_before);
    const auto pulled = stored_workspace(second);
    EXPECT_THAT(contact_names(pulled), UnorderedElementsAre("Grace Hopper", "Katherine Johnson"));
    EXPECT_EQ(pulled, stored_workspace(first));
    EXPECT_EQ(pulled.stage, documents::workspace::Stage::Active);

    for (auto* shell : {&first, &second}) {
        expect_opened_and_synced(*shell);
    }
}

// The contact of that full name in the device's stored workspace.
domain_identifiers::ContactIdValue contact_named(const ScriptedShell& shell,
                                                 const std::string& name) {
    for (const auto& [id, contact] : stored_workspace(shell).contacts) {
        if (contact.first_name + " " + contact.last_name == name) {
            return domain_identifiers::ContactIdValue::from(id);
        }
    }
    throw std::runtime_error("no contact named " + name);
}

// Moves both devices' clocks on a minute at a time, as two applications left running, until
// both accepted the same server position with nothing left to send.
bool converge(ScriptedShell& first, ScriptedShell& second) {
    for (int minute = 0; minute < 30; ++minute) {
        first.advance(std::chrono::minutes(1));
        second.advance(std::chrono::minutes(1));
        if (sent_everything(first) && sent_everything(second) &&
            accepted_cursor(first) == accepted_cursor(second)) {
            return true;
        }
    }
    return false;
}

TEST(WorkspaceSync, EditsMadeOnBothDevicesWhileTheServerIsDownConvergeWithTheRulesRepaired) {
    OnboardedDevices account;
    auto& first = account.first;
    auto& second = account.second;
    const auto onboarded = accepted_cursor(first);
    send_each(first, send::add_contact("Katherine", "Johnson"));
    ASSERT_TRUE(second_follows(first, second, onboarded));
    ASSERT_THAT(contact_names(stored_workspace(second)),
                UnorderedElementsAre("Grace Hopper", "Katherine Johnson"));

    // Apart, each device deletes a different contact: each keeps one, as an active workspace
    // must; merged, none is left.
    account.server.stop();
    send_each(first, send::delete_contact(contact_named(first, "Grace Hopper")));
    send_each(second, send::delete_contact(contact_named(second, "Katherine Johnson")));
    first.advance(std::chrono::minutes(1));
    second.advance(std::chrono::minutes(1));
    // Each deletion waits on its device's disk for the server.
    EXPECT_FALSE(sent_everything(first));
    EXPECT_FALSE(sent_everything(second));

    account.server.resume();
    ASSERT_TRUE(converge(first, second));
    const auto merged = stored_workspace(first);
    EXPECT_EQ(stored_workspace(second), merged);
    EXPECT_THAT(contact_names(merged), ::testing::IsEmpty());
    // The repair of the merged workspace: with no contact left, it goes back to onboarding.
    EXPECT_EQ(merged.stage, documents::workspace::Stage::Onboarding);
    for (auto* shell : {&first, &second}) {
        expect_opened_and_synced(*shell);
    }
}

}  // namespace
}  // namespace orvella::e2e
