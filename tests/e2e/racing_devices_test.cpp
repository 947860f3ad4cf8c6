// Two devices of one account renaming the same contacts and adding their own while one of them is
// offline, that one killed with its changes acknowledged and unsent, then started again: once both
// are back every acknowledged change is on both, each contact renamed to one name both agree on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/burst_changes.hpp"
#include "tests/e2e/integration_answers.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using namespace std::chrono_literals;
using effects::http::HttpError;
using effects::http::HttpResult;
using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::Eq;
using ::testing::UnorderedElementsAreArray;
using ScriptedShellFault = ScriptedShell::HttpFault;

// Every request of the device fails to connect, as with its network gone.
ScriptedShell::HttpScript offline() {
    return [](const effects::http::HttpRequest&) -> std::optional<ScriptedShellFault> {
        return ScriptedShellFault{
            HttpResult{HttpResult::Err{{HttpError::Io{"network is unreachable"}}}}};
    };
}

// The first name the workspace gives the contact.
std::string first_name_of(const documents::workspace::WorkspaceDocument& workspace,
                          const domain_identifiers::ContactIdValue& contact) {
    for (const auto& [id, stored] : workspace.contacts) {
        if (domain_identifiers::ContactIdValue::from(id) == contact) {
            return stored.first_name;
        }
    }
    return "";
}

// Acknowledged: the integration desk answered the request.
void acknowledge(ScriptedShell& shell, const send::Event& change, std::uint64_t n) {
    shell.send(change);
    answer_to(shell, burst_request_id(n));
}

TEST(RacingDevices, EditsOfTheSameContactsByAKilledOfflineDeviceAndAnotherAllMerge) {
    OnboardedDevices account;
    auto& first = account.first;
    auto& second = account.second;
    for (auto* shell : {&first, &second}) {
        protect_identity_cheaply(*shell);
        shell->set_quiet_period(50ms);
    }
    // Three contacts both devices hold.
    const auto before = accepted_cursor(first);
    for (std::uint64_t n = 1; n <= 3; ++n) {
        acknowledge(first, add_burst_contact(n), n);
    }
    ASSERT_TRUE(second_follows(first, second, before));
    std::vector<domain_identifiers::ContactIdValue> shared;
    for (const auto& [id, contact] : stored_workspace(second).contacts) {
        shared.push_back(domain_identifiers::ContactIdValue::from(id));
    }
    ASSERT_EQ(shared.size(), 4U);

    // The second device, offline, renames every shared contact and adds one; the first renames
    // the same contacts and adds one of its own, and sends them.
    second.script_http(offline());
    for (std::size_t i = 0; i < shared.size(); ++i) {
        acknowledge(second, rename_contact(100 + i, shared[i]), 100 + i);
    }
    acknowledge(second, add_burst_contact(200), 200);
    for (std::size_t i = 0; i < shared.size(); ++i) {
        acknowledge(first, rename_contact(300 + i, shared[i]), 300 + i);
    }
    acknowledge(first, add_burst_contact(400), 400);
    ASSERT_TRUE(settles_synced(first));

    second.settle();
    // Killed as it tries to send them again, with nothing of it reaching the server.
    second.crash_at({[](const shared::ffi::Request& request) {
                         return orvella::holds_alternative<effects::http::HttpEffect>(
                             request.effect.value);
                     },
                     false});
    second.advance(1min);
    ASSERT_TRUE(second.crashed());
    second.script_http(nullptr);
    second.restart();
    second.send(send::launch(account.server));
    ASSERT_TRUE(opens_workspace(second));

    ASSERT_TRUE(converge(second, first, 120));
    const auto merged = stored_workspace(first);
    const auto names = contact_names(merged);
    EXPECT_THAT(names, Contains("Burst 200"));
    EXPECT_THAT(names, Contains("Burst 400"));
    EXPECT_EQ(names.size(), 6U);
    for (std::size_t i = 0; i < shared.size(); ++i) {
        EXPECT_THAT(first_name_of(merged, shared[i]),
                    AnyOf(Eq("Renamed " + std::to_string(100 + i)),
                          Eq("Renamed " + std::to_string(300 + i))))
            << "contact " << i;
    }
    EXPECT_THAT(names,
                UnorderedElementsAreArray(contact_names(server_workspace(first, account.server))));
    for (auto* shell : {&first, &second}) {
        EXPECT_EQ(failed_screen(shell->view()), nullptr);
    }
}

}  // namespace
}  // namespace orvella::e2e
