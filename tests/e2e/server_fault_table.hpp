// The transient server answers a device rides out, one fault at a time, and the steps of the
// scenarios that meet them: the fault in place of the server's answer, the clock moved on until
// the device recovers, and the window checked to keep working meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/effects/http/http.hpp"
#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/core/view/authenticated/cloud_session.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/support/scripted_shell.hpp"

namespace orvella::e2e {

using Fault = ScriptedShell::HttpFault;

struct FaultCase {
    std::string name;
    Fault fault;
    // How many requests in a row meet it.
    int times = 2;
};

Fault reply(std::uint16_t status, std::vector<effects::http::HttpHeader> headers = {},
            std::string body = {});
Fault dropped();

// Server faults, throttling with and without Retry-After, unreadable, wrong-shaped and cut
// bodies, a dropped connection and a reply lost after the server took the request.
const std::vector<FaultCase>& faults();
// The same for a push, and a 409 whose body names no refusal the device knows (an unknown
// one, a plain message, none, unreadable bytes): the server holds something the device has not
// seen, which it rides out as any transient answer.
std::vector<FaultCase> push_faults();
// The push faults for a request whose answer has no body: a 200 says the server took it, so a
// garbled one reaches the server first.
std::vector<FaultCase> upload_faults();

// The answer the device last had to a request of that method and path, served again in place of
// the server's: a cache or a replica behind. The server's own answer when there was none.
Fault replayed(const ScriptedShell& shell, std::string method, std::string path);

// Answers the next `times` requests of that method and path with the fault.
ScriptedShell::HttpScript faulty(std::string method, std::string path, Fault fault, int times);

view::authenticated::cloud_session::ConnectionStatusViewModel connection(ScriptedShell& shell);

bool holds_contact(const ScriptedShell& shell, const std::string& name);

// Moves the faulty device's clock on five seconds at a time, as a running application, while the
// other one settles with its clock moved on by the least time between two polls for pokes, so
// that it hears each poke that follows an earlier one; until `done` holds. False once neither
// device's view changed for ten minutes of the faulty one's clock and a minute of real time: the
// clock moves on far faster than the core's work (a picture's key derivation, say) on a slow
// build, which a budget of the clock's alone would not wait for.
bool recovers(ScriptedShell& faulty_device, ScriptedShell& other,
              const std::function<bool()>& done);

// Moves both devices' clocks on a second at a time, as two running applications, for at most ten
// seconds and until `done` holds: what a person sees happen within seconds, where a wait the
// server asked for or a back-off would take far longer.
bool within_seconds(ScriptedShell& one, ScriptedShell& other, const std::function<bool()>& done);

// A word naming the n-th fault's change: "Alpha", "Bravo", ...
std::string last_name(std::size_t n);

// The device keeps working through a fault: the workspace open, no failure screen, and a query
// of the integration desk (what a bus caller asks) answered, not turned away.
void expect_working(ScriptedShell& shell, const std::string& fault);

// The window after a fault: working, and the connection said to be coming back.
void expect_riding_out(ScriptedShell& shell, const std::string& fault);

// The onboarded devices, settling as briskly as a long run of faults needs.
class DevicesBehindFaults : public ::testing::Test {
  protected:
    DevicesBehindFaults() {
        for (auto* shell : {&first, &second}) {
            shell->set_quiet_period(std::chrono::milliseconds(50));
        }
    }

    // The faults are the scenario, not the passphrase: every identity the devices protect and
    // open again after a restart is stretched cheaply, which at the full factor took most of
    // each scenario's CPU time.
    const encryption::testing::ScopedScryptWorkFactor cheap_identities{10};
    OnboardedDevices account;
    ScriptedShell& first = account.first;
    ScriptedShell& second = account.second;
};

}  // namespace orvella::e2e
