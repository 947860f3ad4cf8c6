// Two devices of one account against a server whose answers contradict what the devices
// accepted: a server put back to a backup that lacks pushes it acknowledged, and a versions
// listing whose cursors once ran far ahead of the server's. Every change either device was
// answered for reaches the server and the other device, with no new edit and no restart; and
// a conflict met after a server restart starts its pull and push again by itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/rotated_recovery_key.hpp"
#include "tests/e2e/server_fault_table.hpp"
#include "tests/e2e/stored_asset.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using namespace std::chrono_literals;

class ContradictingServer : public DevicesBehindFaults {
  protected:
    // Adds the contact on the device and waits until the server took it.
    void add_acknowledged(ScriptedShell& shell, const std::string& last) {
        send_each(shell, send::add_contact("Kept", last));
        ASSERT_TRUE(shell.run_until([&](const view::ViewModel&) {
            return !waits_to_send(shell) && shows_synced(shell);
        })) << last;
    }

    // Puts the server back to its backup, then each device adds a contact: true once those and
    // the one acknowledged before ("Alpha") are on the server and on both devices.
    bool each_change_reaches_the_restored_server() {
        account.server.stop();
        account.server.restore_backup();
        account.server.resume();
        send_each(first, send::add_contact("Kept", "Bravo"));
        send_each(second, send::add_contact("Kept", "Charlie"));
        return recovers(first, second, [&] { return everywhere({"Alpha", "Bravo", "Charlie"}); });
    }

    // Every contact named is on the server and on both devices, which show synced.
    bool everywhere(const std::vector<std::string>& lasts) {
        const auto on = [&](const documents::workspace::WorkspaceDocument& workspace) {
            const auto names = contact_names(workspace);
            for (const auto& last : lasts) {
                if (std::find(names.begin(), names.end(), "Kept " + last) == names.end()) {
                    return false;
                }
            }
            return true;
        };
        return on(stored_workspace(first)) && on(stored_workspace(second)) &&
               on(server_workspace(first, account.server)) && shows_synced(first) &&
               shows_synced(second);
    }
};

// "…{"cursor":341,"version":…}…" with every cursor moved on by `by`.
std::vector<std::uint8_t> cursors_moved_on(const std::vector<std::uint8_t>& body,
                                           std::uint32_t by) {
    constexpr std::string_view key = R"({"cursor":)";
    const std::string text(body.begin(), body.end());
    std::string moved;
    std::size_t at = 0;
    for (auto found = text.find(key); found != std::string::npos; found = text.find(key, at)) {
        const auto digits = found + key.size();
        const auto end = text.find_first_not_of("0123456789", digits);
        moved += text.substr(at, digits - at);
        moved += std::to_string(std::stoul(text.substr(digits, end - digits)) + by);
        at = end;
    }
    moved += text.substr(at);
    return {moved.begin(), moved.end()};
}

// The server's listing with every cursor moved 100,000 ahead of the server's own.
Fault cursors_ahead() {
    Fault ahead;
    ahead.altered = [](effects::http::HttpResult served) {
        if (auto* ok = orvella::get_if<effects::http::HttpResult::Ok>(&served.value)) {
            ok->response.body = cursors_moved_on(ok->response.body, 100'000);
        }
        return served;
    };
    return ahead;
}

TEST_F(ContradictingServer, EveryAcknowledgedChangeReachesAServerRestoredFromABackup) {
    account.server.back_up();
    const std::vector<std::string> lost{"Alpha", "Bravo", "Charlie"};
    for (const auto& last : lost) {
        add_acknowledged(first, last);
    }
    ASSERT_TRUE(converge(first, second, 30));

    account.server.stop();
    account.server.restore_backup();
    account.server.resume();
    send_each(first, send::add_contact("Kept", "Delta"));
    ASSERT_TRUE(recovers(first, second, [&] {
        return everywhere({"Alpha", "Bravo", "Charlie", "Delta"});
    }));
    // Both devices stand where the server does again: a later change travels as any does.
    send_each(second, send::add_contact("Kept", "Echo"));
    EXPECT_TRUE(recovers(second, first, [&] {
        return everywhere({"Alpha", "Bravo", "Charlie", "Delta", "Echo"});
    }));
    EXPECT_EQ(stored_workspace(second), stored_workspace(first));
}

// The server is put back to a backup that the second device, which had not pulled the first
// device's pushes, then pushes past the first device's cursor before the first polls: the head is
// ahead of the first device's cursor, yet what lies beyond it builds on changes the first never
// saw, and the server lost the first device's own.
TEST_F(ContradictingServer, EveryChangeTravelsWhenTheOtherDevicePushedPastARestoredServer) {
    account.server.back_up();
    for (const auto* last : {"Alpha", "Bravo", "Charlie"}) {
        add_acknowledged(first, last);
    }
    account.server.stop();
    account.server.restore_backup();
    account.server.resume();
    for (const auto* last : {"Delta", "Echo", "Foxtrot", "Golf"}) {
        add_acknowledged(second, last);
    }
    ASSERT_GT(accepted_cursor(second)->value(), accepted_cursor(first)->value());

    const std::vector<std::string> all{"Alpha", "Bravo",   "Charlie", "Delta",
                                       "Echo",  "Foxtrot", "Golf"};
    ASSERT_TRUE(recovers(first, second, [&] { return everywhere(all); }));
    EXPECT_EQ(stored_workspace(second), stored_workspace(first));
}

// The server is put back to a backup from before a recovery-key rotation: both devices re-keyed
// to a ring the server no longer knows, their picture with it. They move back onto the server's
// ring, bringing to it every change it lost, instead of waiting for a ring that never comes, and
// keep the picture under it.
TEST_F(ContradictingServer, EveryChangeReachesAServerRestoredFromBeforeARotation) {
    const auto before = accepted_ring(first);
    first.send(send::user_avatar(picture, "png"));
    ASSERT_TRUE(recovers(first, second, [&] {
        return holds_accepted_picture(first, before.value()) &&
               holds_accepted_picture(second, before.value());
    }));
    account.server.back_up();
    rotate_recovery_key(first, account.server, account.devices.recovery_key);
    const auto rotated = before.value() + 1;
    ASSERT_TRUE(completes_rotation(first, second, [&] {
        return holds_accepted_picture(first, rotated) && holds_accepted_picture(second, rotated);
    }));
    add_acknowledged(first, "Alpha");
    ASSERT_TRUE(converge(first, second, 30));

    ASSERT_TRUE(each_change_reaches_the_restored_server());
    EXPECT_EQ(accepted_ring(first), before);
    EXPECT_EQ(accepted_ring(second), before);
    EXPECT_EQ(stored_workspace(second), stored_workspace(first));
    EXPECT_TRUE(recovers(first, second, [&] {
        return holds_accepted_picture(first, before.value()) &&
               holds_accepted_picture(second, before.value());
    }));
}

// The server is put back to a backup taken while a rotation's re-keyed snapshot was still on its
// way: it knows the rotated ring, yet its workspace stands on the ring before, and both devices
// rotated once more since. They move back onto the server's ring, bringing to it every change it
// lost, instead of waiting for a snapshot that neither the server nor the re-key will make.
TEST_F(ContradictingServer, EveryChangeReachesAServerRestoredBeforeARingsSnapshot) {
    const auto before = accepted_ring(first).value();
    // Whichever device re-keys first, its snapshot push hangs until the backup is taken.
    const auto hung_snapshot = faulty_snapshot_push(Fault{}, 1);
    first.script_http(hung_snapshot);
    second.script_http(hung_snapshot);
    const auto key = rotate_recovery_key(first, account.server, account.devices.recovery_key);
    const auto hangs = [&] {
        return holds_hung_snapshot_push(first) || holds_hung_snapshot_push(second);
    };
    for (int turn = 0; turn < 100 && !hangs(); ++turn) {
        first.advance(100ms);
        second.advance(100ms);
    }
    ASSERT_TRUE(hangs()) << "the re-keyed snapshot was never pushed";
    account.server.back_up();
    first.serve_hung();
    second.serve_hung();
    const auto both_on = [&](std::uint32_t ring) {
        return [&, ring] {
            return accepted_ring(first).value() == ring && accepted_ring(second).value() == ring;
        };
    };
    ASSERT_TRUE(completes_rotation(first, second, both_on(before + 1)));
    rotate_recovery_key(first, account.server, key);
    ASSERT_TRUE(completes_rotation(first, second, both_on(before + 2)));
    add_acknowledged(first, "Alpha");
    ASSERT_TRUE(converge(first, second, 30));

    ASSERT_TRUE(each_change_reaches_the_restored_server());
    EXPECT_EQ(accepted_ring(first).value(), before + 1);
    EXPECT_EQ(accepted_ring(second).value(), before + 1);
    EXPECT_EQ(stored_workspace(second), stored_workspace(first));
}

TEST_F(ContradictingServer, EveryChangeTravelsAfterAListingWhoseCursorsRanAhead) {
    second.script_http(faulty("GET", "/v2/workspace/versions", cursors_ahead(), 1));
    add_acknowledged(first, "Alpha");
    // The second device pulled the listing that ran ahead, then honest answers.
    ASSERT_TRUE(recovers(second, first, [&] { return holds_contact(second, "Kept Alpha"); }));
    ASSERT_GT(accepted_cursor(second)->value(), 100'000U);

    send_each(second, send::add_contact("Kept", "Bravo"));
    send_each(first, send::add_contact("Kept", "Charlie"));
    ASSERT_TRUE(recovers(second, first, [&] { return everywhere({"Alpha", "Bravo", "Charlie"}); }));
    EXPECT_LT(accepted_cursor(second)->value(), 100'000U);
    EXPECT_EQ(stored_workspace(second), stored_workspace(first));
}

// A listing that always runs ahead keeps contradicting the server's head after every re-read:
// past a few, the device stops reading and says the server is out of step, its changes kept,
// instead of "Syncing…".
TEST_F(ContradictingServer, AServerThatKeepsContradictingIsToldAsOutOfStep) {
    second.script_http(faulty("GET", "/v2/workspace/versions", cursors_ahead(), 1'000));
    using view::authenticated::active::ready::workspace_conductor_sync_status::
        WorkspaceConductorSyncStatusViewModel;
    const auto status = [&] { return session_of(second.view())->sync->status; };
    bool told = false;
    for (std::size_t n = 0; n < 8 && !told; ++n) {
        add_acknowledged(first, last_name(n));
        for (auto waited = 0s; waited < 10s && !told; waited += 1s) {
            second.advance(1s);
            told = status() == WorkspaceConductorSyncStatusViewModel::ServerDisagrees;
        }
    }
    EXPECT_TRUE(told);
    // Nothing is read again meanwhile: the device waits for the server to agree.
    const auto pulls = [&] {
        return std::count_if(second.exchanges().begin(), second.exchanges().end(),
                             [](const testing::support::Exchange& exchange) {
                                 return exchange.request.method == "GET" &&
                                        exchange.request.url.find("/v2/workspace/versions") !=
                                            std::string::npos;
                             });
    };
    const auto before = pulls();
    add_acknowledged(first, "After");
    second.advance(10s);
    EXPECT_EQ(pulls(), before);
    EXPECT_EQ(status(), WorkspaceConductorSyncStatusViewModel::ServerDisagrees);
}

// Once the server is back, the push the second device kept through the outage is refused as
// superseded by the very head the device stands at (an answer from before the server caught up):
// nothing is to be pulled, and the push goes again within seconds, with no new edit.
TEST_F(ContradictingServer, AConflictAfterAServerRestartPushesAgainByItself) {
    account.server.stop();
    send_each(second, send::add_contact("Kept", "Waiting"));
    second.advance(5s);
    auto refused = std::make_shared<bool>(false);
    second.script_http(
        [refused](const effects::http::HttpRequest& request) -> std::optional<Fault> {
            if (*refused || request.method != "POST" ||
                !request.url.ends_with("/v2/workspace/versions")) {
                return std::nullopt;
            }
            *refused = true;
            const auto pushed = nlohmann::json::parse(request.body);
            const nlohmann::json conflict{{"error", "workspaceBasisSuperseded"},
                                          {"currentHead", pushed.at("basis")}};
            return reply(409, {{"Content-Type", "application/json"}}, conflict.dump());
        });
    account.server.resume();
    bool synced = false;
    for (auto waited = 0s; waited < 30s && !synced; waited += 1s) {
        second.advance(1s);
        first.advance(1s);
        synced = *refused && everywhere({"Waiting"});
    }
    EXPECT_TRUE(*refused);
    EXPECT_TRUE(synced) << "the refused push did not go again by itself";
}

}  // namespace
}  // namespace orvella::e2e
