// Two devices of one account against a server that keeps serving changes no key of theirs opens:
// one sealed to a stranger's key, one sealed to them with a byte of its ciphertext changed, as a
// broken or hostile client of the account pushes them. Neither device stops: both keep them out,
// say so in the sidebar, take the honest changes that follow, and keep doing so after a restart
// and after downloading the workspace afresh, as a sign-in does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/encryption/identity.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/server_fault_table.hpp"
#include "tests/e2e/stored_workspace.hpp"
#include "tests/e2e/uploads/server_versions.hpp"

namespace orvella::e2e {
namespace {

using ::testing::UnorderedElementsAre;
using view::authenticated::active::ready::workspace_conductor_sync_status::
    WorkspaceConductorSyncStatusViewModel;

constexpr auto told = "A change from another device can't be read";

class UnreadableVersions : public DevicesBehindFaults {
  protected:
    std::string token_of(const ScriptedShell& shell) const {
        return std::string(shell.keychain.at(keychain_key(stored_scope(shell), "clientToken")));
    }

    // The workspace open with nothing to send, its sidebar telling what was kept out.
    bool tells_what_was_kept_out(ScriptedShell& shell) {
        const auto view = shell.view();
        const auto* workspace = workspace_of(view);
        const auto* session = session_of(view);
        return workspace != nullptr && failed_screen(view) == nullptr && session->sync &&
               session->sync->status == WorkspaceConductorSyncStatusViewModel::Unreadable &&
               workspace->sidebar.status.sync_label == told && !waits_to_send(shell);
    }

    bool holds_everywhere(const std::string& name) {
        return holds_contact(first, name) && holds_contact(second, name) &&
               tells_what_was_kept_out(first) && tells_what_was_kept_out(second);
    }
};

TEST_F(UnreadableVersions, ChangesNoKeyOpensAreKeptOutWhileEveryOtherChangeTravels) {
    // What a broken or hostile client of the account pushes.
    const auto ring = accepted_ring(second);
    const auto token = token_of(second);
    const encryption::recipient::Recipients stranger{
        {encryption::passphrase::Identity::generate().to_recipient()}};
    const encryption::recipient::Recipients both{
        {device_recipient(first), device_recipient(second)}};
    auto flipped = both.encrypt(contact_added_to_accepted(second, "Forged", "Flipped"))->bytes();
    flipped.at(flipped.size() - 2) ^= 0x01;
    const std::vector kept_out{
        push_change(account.server, token, ring,
                    *stranger.encrypt(contact_added_to_accepted(second, "Forged", "Sealed"))),
        push_change(account.server, token, ring,
                    *encryption::encrypted_payload::EncryptedPayload::from_bytes(flipped))};

    // The first device's next push meets them as the server's head, and its change travels.
    send_each(first, send::add_contact("Kept", "Alpha"));
    ASSERT_TRUE(recovers(second, first, [&] { return holds_everywhere("Kept Alpha"); }));
    for (auto* shell : {&first, &second}) {
        EXPECT_EQ(accepted_unreadable(*shell), kept_out);
        EXPECT_THAT(contact_names(stored_workspace(*shell)),
                    UnorderedElementsAre("Grace Hopper", "Kept Alpha"));
    }

    // A restart opens the workspace it kept, and still tells.
    second.restart();
    second.send(send::launch(account.server));
    ASSERT_TRUE(
        second.run_until([&](const view::ViewModel&) { return tells_what_was_kept_out(second); }));
    send_each(first, send::add_contact("Kept", "Bravo"));
    ASSERT_TRUE(recovers(second, first, [&] { return holds_everywhere("Kept Bravo"); }));

    // Downloaded afresh from the server's first version, the workspace opens without them again.
    second.restart();
    std::filesystem::remove_all(second.disk.root() /
                                stored_scope(second).workspace_directory().path().value);
    second.send(send::launch(account.server));
    ASSERT_TRUE(
        second.run_until([&](const view::ViewModel&) { return tells_what_was_kept_out(second); }));
    EXPECT_EQ(accepted_unreadable(second), kept_out);
    send_each(second, send::add_contact("Kept", "Charlie"));
    ASSERT_TRUE(recovers(second, first, [&] { return holds_everywhere("Kept Charlie"); }));
    EXPECT_EQ(stored_workspace(second), stored_workspace(first));
    EXPECT_THAT(contact_names(stored_workspace(second)),
                UnorderedElementsAre("Grace Hopper", "Kept Alpha", "Kept Bravo", "Kept Charlie"));
}

}  // namespace
}  // namespace orvella::e2e
