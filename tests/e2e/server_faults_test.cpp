// Two devices of one account behind a faulty server, one fault at a time: every transient answer
// of a version push or pull (a server fault, throttling with or without Retry-After, an unreadable
// or wrong-shaped body, a dropped connection, a reply lost after the server took the push) keeps
// the workspace open, says "Reconnecting", and the contact added during the fault reaches the
// server and the other device once the server answers again, with no restart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using namespace std::chrono_literals;
using effects::http::HttpError;
using effects::http::HttpHeader;
using effects::http::HttpResult;
using view::authenticated::cloud_session::ConnectionStatusViewModel;
using Fault = ScriptedShell::HttpFault;

struct FaultCase {
    std::string name;
    Fault fault;
    // How many requests in a row meet it.
    int times = 2;
};

Fault reply(std::uint16_t status, std::vector<HttpHeader> headers = {}, std::string body = {}) {
    return {HttpResult{HttpResult::Ok{
        {status, std::move(headers), std::vector<std::uint8_t>(body.begin(), body.end())}}}};
}

Fault dropped() {
    return {HttpResult{HttpResult::Err{{HttpError::Io{"connection reset by peer"}}}}};
}

const std::vector<FaultCase>& faults() {
    static const std::vector<FaultCase> cases{
        {"500", reply(500)},
        {"502 with a proxy's page", reply(502, {}, "<html>bad gateway</html>")},
        {"503", reply(503)},
        {"503 with Retry-After", reply(503, {{"Retry-After", "20"}})},
        {"429", reply(429)},
        {"429 with Retry-After", reply(429, {{"Retry-After", "20"}})},
        // Obeyed for five minutes at most: once is enough to show it.
        {"429 with a Retry-After of a year", reply(429, {{"Retry-After", "31536000"}}), 1},
        {"408", reply(408)},
        {"invalid JSON", reply(200, {}, R"({"cursor":)")},
        {"wrong shape", reply(200, {}, R"({"cursor":"seven"})")},
        {"dropped connection", dropped()},
        {"reply lost after the server took it", {dropped().answer, true}},
        {"cut reply", reply(200, {{"Content-Length", "64"}}, R"({"cur)")},
    };
    return cases;
}

bool is_request(const effects::http::HttpRequest& request, const std::string& method,
                const std::string& path) {
    return request.method == method && request.url.find(path) != std::string::npos;
}

// Answers the next `times` requests of that method and path with the fault.
ScriptedShell::HttpScript faulty(std::string method, std::string path, Fault fault, int times) {
    return [method = std::move(method), path = std::move(path), fault = std::move(fault),
            left = std::make_shared<int>(times)](
               const effects::http::HttpRequest& request) -> std::optional<Fault> {
        if (*left == 0 || !is_request(request, method, path)) {
            return std::nullopt;
        }
        --*left;
        return fault;
    };
}

ConnectionStatusViewModel connection(ScriptedShell& shell) {
    return session_of(shell.view())->session;
}

bool holds_contact(const ScriptedShell& shell, const std::string& name) {
    const auto names = contact_names(stored_workspace(shell));
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Moves the faulty device's clock on five seconds at a time, as a running application, while the
// other one settles, until `done` holds; false when ten minutes passed first.
bool recovers(ScriptedShell& faulty_device, ScriptedShell& other,
              const std::function<bool()>& done) {
    for (auto waited = 0s; waited <= 600s; waited += 5s) {
        other.settle();
        if (done()) {
            return true;
        }
        faulty_device.advance(5s);
    }
    return false;
}

// The last name of the contact added during the n-th fault: "Alpha", "Bravo", ...
std::string last_name(std::size_t n) {
    static const std::vector<std::string> names{"Alpha",   "Bravo", "Charlie", "Delta",   "Echo",
                                                "Foxtrot", "Golf",  "Hotel",   "India",   "Juliett",
                                                "Kilo",    "Lima",  "Mike",    "November"};
    return names.at(n);
}

// The window after a fault: the workspace open, no failure screen, and the connection said to be
// coming back.
void expect_riding_out(ScriptedShell& shell, const std::string& fault) {
    const auto view = shell.view();
    EXPECT_EQ(failed_screen(view), nullptr) << fault;
    EXPECT_NE(workspace_of(view), nullptr) << fault;
    EXPECT_EQ(connection(shell), ConnectionStatusViewModel::Reconnecting) << fault;
}

// The onboarded devices, settling as briskly as a long run of faults needs.
class ServerFaults : public ::testing::Test {
  protected:
    ServerFaults() {
        for (auto* shell : {&first, &second}) {
            shell->set_quiet_period(50ms);
        }
    }

    OnboardedDevices account;
    ScriptedShell& first = account.first;
    ScriptedShell& second = account.second;
};

TEST_F(ServerFaults, AContactAddedWhileThePushMeetsAFaultReachesTheOtherDeviceAfterIt) {
    for (std::size_t n = 0; n < faults().size(); ++n) {
        const auto& [name, fault, times] = faults()[n];
        const auto contact = "Pushed " + last_name(n);
        first.script_http(faulty("POST", "/v2/workspace/versions", fault, times));
        send_each(first, send::add_contact("Pushed", last_name(n)));
        expect_riding_out(first, name);
        ASSERT_TRUE(recovers(first, second, [&] {
            return holds_contact(second, contact) && shows_synced(first);
        })) << name;
        EXPECT_EQ(connection(first), ConnectionStatusViewModel::Online) << name;
        EXPECT_TRUE(holds_contact(first, contact)) << name;
        EXPECT_EQ(stored_workspace(second), stored_workspace(first)) << name;
    }
}

TEST_F(ServerFaults, AVersionPullThatMeetsAFaultCompletesAfterIt) {
    for (std::size_t n = 0; n < faults().size(); ++n) {
        const auto& [name, fault, times] = faults()[n];
        if (fault.reaches_server) {
            continue;
        }
        const auto contact = "Pulled " + last_name(n);
        second.script_http(faulty("GET", "/v2/workspace/versions", fault, times));
        send_each(first, send::add_contact("Pulled", last_name(n)));
        ASSERT_TRUE(first.run_until([&](const view::ViewModel&) { return shows_synced(first); }))
            << name;
        second.settle();
        expect_riding_out(second, name);
        ASSERT_TRUE(recovers(second, first, [&] {
            return holds_contact(second, contact) && shows_synced(second);
        })) << name;
        EXPECT_EQ(connection(second), ConnectionStatusViewModel::Online) << name;
    }
}

}  // namespace
}  // namespace orvella::e2e
