// A device whose stored workspace no longer decodes while a change waits unsent in its outbox,
// against the local server: Download Again keeps the damaged file aside, downloads the workspace
// and carries the waiting change, which then reaches the server and stays on the device. A
// workspace a newer Orvella saved is no damage: the device asks for an update and keeps it all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/core/api/workspace/version.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/server_fault_table.hpp"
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

// The listing of versions as the server answers it, each version saved by a program whose saves
// are of `format`.
Fault listing_saved_in(const ScriptedShell& shell, std::uint8_t format) {
    Fault fault;
    fault.altered = [&shell, format](effects::http::HttpResult served) {
        auto* ok = orvella::get_if<effects::http::HttpResult::Ok>(&served.value);
        if (ok == nullptr || ok->response.status != 200) {
            return served;
        }
        using Listing = api::workspace::versions::GetWorkspaceVersionsResponse;
        auto& body = ok->response.body;
        auto listing =
            api::json::Codec<Listing>::read(nlohmann::json::parse(body.begin(), body.end()));
        for (auto& version : listing.versions) {
            auto& payload = version.version.payload.encrypted_payload;
            payload = stamped_save(shell, payload, format);
        }
        const auto written = api::json::Codec<Listing>::write(listing).dump();
        body.assign(written.begin(), written.end());
        return served;
    };
    return fault;
}

TEST(DamagedWorkspace, AVersionSavedByANewerOrvellaAsksForAnUpdateAndKeepsTheUnsentChange) {
    OnboardedDevices devices;
    auto& first = devices.first;
    auto& second = devices.second;
    // The second device's pushes are refused for now, so its own change waits unsent; every
    // version it pulls was saved by a newer Orvella.
    const auto pushes = faulty("POST", "/v2/workspace/versions", reply(503), 1000);
    const auto pulls = faulty("GET", "/v2/workspace/versions", listing_saved_in(second, 6), 1000);
    second.script_http([pushes, pulls](const effects::http::HttpRequest& request) {
        auto fault = pushes(request);
        return fault ? fault : pulls(request);
    });
    send_each(second, send::add_contact("Katherine", "Johnson"));
    send_each(first, send::add_contact("Ada", "Lovelace"));
    ASSERT_TRUE(run_both_until(first, second, [&](const view::ViewModel&) {
        return asks_for_an_update(second.view()) || failed_screen(second.view()) != nullptr;
    }));
    EXPECT_TRUE(asks_for_an_update(second.view()));
    EXPECT_TRUE(waits_to_send(second));
    const auto files = second.disk.paths();
    EXPECT_TRUE(std::none_of(files.begin(), files.end(), [](const std::string& path) {
        return path.ends_with(".damaged") || path.ends_with(".unreadable");
    }));

    // Updated, the device reads the versions, and the change it kept reaches the server.
    second.script_http({});
    second.restart();
    protect_identity_cheaply(second);
    second.send(send::launch(devices.server));
    ASSERT_TRUE(converge(first, second, 120));
    EXPECT_THAT(contact_names(server_workspace(second, devices.server)),
                UnorderedElementsAre("Grace Hopper", "Ada Lovelace", "Katherine Johnson"));
}

}  // namespace
}  // namespace orvella::e2e
