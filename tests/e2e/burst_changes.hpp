// The changes the killed-burst scenarios send through the integration service, each under a
// request identifier made from its number so an answer tells which change it acknowledges, and
// how they wait for the device to have sent them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

}  // namespace orvella::e2e
