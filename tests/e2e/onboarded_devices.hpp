// Where the scenarios of an opened workspace start: two devices of one account, the first
// onboarded with one contact and the second following it, and how the second is seen to follow.
#pragma once

#include <chrono>
#include <optional>

#include "app/core/api/workspace/cursor.hpp"
#include "server/policy.hpp"
#include "tests/e2e/devices.hpp"

namespace orvella::e2e {

// Whether the device keeps only its workspace as opened under the generation the admission
// opened: no upload waits to be sent.
bool sent_everything(const ScriptedShell& shell);

// Settles both devices until the first sent everything and the second's accepted workspace
// stands where the first's does, past `after`: what the first pushed, the second pulled. False
// once `stall` passed with neither device's view changing.
bool second_follows(ScriptedShell& first, ScriptedShell& second,
                    std::optional<api::workspace::versions::Cursor> after,
                    std::chrono::milliseconds stall = ScriptedShell::usual_stall);

// The first device onboarded with Grace Hopper as its contact; the second pulled it. The server
// keeps to `policy`.
struct OnboardedDevices {
    explicit OnboardedDevices(devserver::Policy policy = {});
    LocalServer server;
    TwoDevices devices{server};
    ScriptedShell& first = devices.first;
    ScriptedShell& second = devices.second;
};

}  // namespace orvella::e2e
