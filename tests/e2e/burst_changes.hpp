// The changes the killed-burst scenarios send through the integration service, each under a
// request identifier made from its number so an answer tells which change it acknowledges, and
// how they wait for the device to have sent them.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/domain_identifiers/id_value.hpp"
#include "tests/e2e/scenario.hpp"
#include "tests/e2e/session_events.hpp"

namespace orvella::e2e {

// The changes of one burst, and the contacts a workspace holds to rename in it.
inline constexpr std::size_t burst_size = 40;

// "6ba7b810-9dad-11d1-80b4-000000000042" for request 42.
std::string burst_request_id(std::uint64_t n);

// A contact "Burst n" added under request n.
send::Event add_burst_contact(std::uint64_t n);

// The contact's first name changed to "Renamed n" under request n.
send::Event rename_contact(std::uint64_t n, const domain_identifiers::ContactIdValue& contact);

// Moves the clock on until the device sent everything it keeps and shows itself synced at the
// position it stored.
bool settles_synced(ScriptedShell& shell);

// Ada's new account, her identity protected cheaply so that each start opens it in milliseconds,
// its workspace open at the onboarding's first step.
void open_cheaply(ScriptedShell& shell, LocalServer& server);
// The same account with its first contact, and the shell waiting `quiet_period` for more answers
// before it settles.
void onboard_cheaply(ScriptedShell& shell, LocalServer& server,
                     std::chrono::milliseconds quiet_period);

// Adds contacts until the workspace holds `burst_size`, waits until the device synced them, and
// gives their ids in `contacts`; run under ASSERT_NO_FATAL_FAILURE.
void seed_burst_contacts(ScriptedShell& shell,
                         std::vector<domain_identifiers::ContactIdValue>& contacts);

}  // namespace orvella::e2e
