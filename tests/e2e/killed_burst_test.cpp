// Bursts of changes sent through the integration service while the device saves and uploads
// them, the application killed at a random point of each burst and started again, with the server
// up or down: each time the device comes back holding exactly what the server holds once it has
// sent what it kept, so it never counts as its own a version whose changes it lacks. Each start
// costs the whole launch against the server (about three seconds), so one run kills ten bursts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/burst_changes.hpp"
#include "tests/e2e/integration_answers.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using namespace std::chrono_literals;
using ::testing::UnorderedElementsAreArray;

// The requests whose effects outlive the application: the device's storage and the server.
bool lasting_step(const shared::ffi::Request& request) {
    const auto& effect = request.effect.value;
    return orvella::holds_alternative<effects::storage::StorageRequest>(effect) ||
           orvella::holds_alternative<effects::http::HttpEffect>(effect);
}

ScriptedShell::Crash crash_at(std::size_t step, bool carried_out) {
    auto seen = std::make_shared<std::size_t>(0);
    return {[=](const shared::ffi::Request& request) {
                return lasting_step(request) && (*seen)++ == step;
            },
            carried_out};
}

TEST(KilledBurst, AfterKillsAtRandomPointsOfBurstsTheDeviceHoldsWhatTheServerHolds) {
    const encryption::testing::ScopedScryptWorkFactor cheap_identity(10);
    LocalServer server;
    ScriptedShell shell(server, device(1));
    ASSERT_NO_FATAL_FAILURE(onboard_cheaply(shell, server, 10ms));
    std::vector<domain_identifiers::ContactIdValue> contacts;
    ASSERT_NO_FATAL_FAILURE(seed_burst_contacts(shell, contacts));
    // The seeding used the request numbers below `burst_size`.
    std::uint64_t sent = burst_size - 1;
    ASSERT_EQ(contacts.size(), burst_size);

    std::mt19937 random(63);
    int kills = 0;
    for (int burst = 0; kills < 10; ++burst) {
        ASSERT_LT(burst, 20) << "too few bursts were killed";
        // Each change gets a few answers of the shell before the next arrives, as a client
        // waiting for each answer while the device works; the kill falls anywhere in the burst.
        shell.crash_at(crash_at(std::uniform_int_distribution<std::size_t>(0, 60)(random),
                                std::bernoulli_distribution(0.5)(random)));
        for (const auto& contact : contacts) {
            if (shell.crashed()) {
                break;
            }
            ++sent;
            shell.send(rename_contact(sent, contact));
            shell.answer_some(std::uniform_int_distribution<std::size_t>(0, 6)(random), 5ms);
        }
        shell.settle();
        const bool killed = shell.crashed();
        kills += killed ? 1 : 0;
        const bool down = std::bernoulli_distribution(0.5)(random);
        const auto case_name = "burst " + std::to_string(burst) + (killed ? ", killed" : "") +
                               (down ? ", started with the server down" : "");
        if (down) {
            server.stop();
        }
        shell.restart();
        shell.send(send::launch(server));
        ASSERT_TRUE(opens_workspace(shell)) << case_name;
        if (down) {
            // A change made offline, uploaded once the server is back.
            ++sent;
            shell.send(rename_contact(sent, contacts[sent % contacts.size()]));
            shell.settle();
            server.resume();
        }
        ASSERT_TRUE(settles_synced(shell)) << case_name;
        ASSERT_THAT(contact_names(stored_workspace(shell)),
                    UnorderedElementsAreArray(contact_names(server_workspace(shell, server))))
            << case_name;
    }
}

// Forty contacts added and answered, the application killed as the server becomes unreachable,
// started again offline and given one more contact: once the server is back the device holds all
// of them, exactly as the server does.
TEST(KilledBurst, AKillAsTheServerGoesDownLosesNoAnsweredContact) {
    const encryption::testing::ScopedScryptWorkFactor cheap_identity(10);
    LocalServer server;
    ScriptedShell shell(server, device(1));
    ASSERT_NO_FATAL_FAILURE(onboard_cheaply(shell, server, 10ms));
    for (std::uint64_t n = 1; n <= burst_size; ++n) {
        shell.send(add_burst_contact(n));
    }
    for (std::uint64_t n = 1; n <= burst_size; ++n) {
        answer_to(shell, burst_request_id(n));
    }
    server.stop();
    shell.restart();
    shell.send(send::launch(server));
    ASSERT_TRUE(opens_workspace(shell));
    shell.send(add_burst_contact(burst_size + 1));
    answer_to(shell, burst_request_id(burst_size + 1));
    server.resume();

    ASSERT_TRUE(settles_synced(shell));
    const auto names = contact_names(stored_workspace(shell));
    EXPECT_EQ(names.size(), burst_size + 2);
    EXPECT_THAT(names, UnorderedElementsAreArray(contact_names(server_workspace(shell, server))));
}

}  // namespace
}  // namespace orvella::e2e
