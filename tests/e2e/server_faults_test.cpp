// Two devices of one account behind a faulty server, one fault at a time: every transient answer
// of a version push or pull (a server fault, throttling with or without Retry-After, an unreadable
// or wrong-shaped body, a dropped connection, a reply lost after the server took the push, a 409
// on the push naming no known refusal, a pull served the previous listing again) keeps the
// workspace open, says "Reconnecting", and the contact added during the fault reaches the server
// and the other device once the server answers again, with no restart. A push told to wait a long
// Retry-After leaves the pulls running and goes once the server answers any other request. The
// same holds for a device's first open, and for replies and event lines far past their bounds,
// which leave the memory where it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/core/effects/http/reply_bounds.hpp"
#include "app/core/effects/sse/event_bounds.hpp"
#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/server_fault_table.hpp"
#include "tests/e2e/stored_workspace.hpp"
#include "tests/support/hostile_server.hpp"
#include "tests/support/sanitized_build.hpp"

namespace orvella::e2e {
namespace {

using namespace std::chrono_literals;
using testing::support::HostileServer;
using view::authenticated::cloud_session::ConnectionStatusViewModel;
namespace bounds = effects::http::bounds;

class ServerFaults : public DevicesBehindFaults {};

TEST_F(ServerFaults, AContactAddedWhileThePushMeetsAFaultReachesTheOtherDeviceAfterIt) {
    const auto cases = push_faults();
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const auto& [name, fault, times] = cases[n];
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
    auto cases = faults();
    cases.push_back(
        {"the previous listing served again", replayed(second, "GET", "/v2/workspace/versions")});
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const auto& [name, fault, times] = cases[n];
        if (fault.reaches_server) {
            continue;
        }
        const auto contact = "Pulled " + last_name(n);
        second.script_http(faulty("GET", "/v2/workspace/versions", fault, times));
        send_each(first, send::add_contact("Pulled", last_name(n)));
        ASSERT_TRUE(first.run_until([&](const view::ViewModel&) { return shows_synced(first); }))
            << name;
        // The poll for this case's poke waits out the least time between two polls for pokes.
        second.advance(std::chrono::seconds(1));
        expect_riding_out(second, name);
        ASSERT_TRUE(recovers(second, first, [&] {
            return holds_contact(second, contact) && shows_synced(second);
        })) << name;
        EXPECT_EQ(connection(second), ConnectionStatusViewModel::Online) << name;
    }
}

// The device's push is told to wait the longest Retry-After it obeys. Any request the server
// answers meanwhile shows it answers again, so the change reaches the other device within
// seconds, not once the wait is over: a pull of what the other device adds (the pulls go on
// beside the waiting push), or, with nothing to pull, the poll of the device's client record
// when a third device asks to join.
TEST_F(ServerFaults, APushWaitingOutALongRetryAfterGoesOnceAnotherRequestIsAnswered) {
    ScriptedShell third(account.server, device(3));
    const std::vector<std::pair<std::string, std::function<void()>>> answers{
        {"a pull",
         [&] {
             send_each(first, send::add_contact("Pulled", "Meanwhile"));
             ASSERT_TRUE(
                 first.run_until([&](const view::ViewModel&) { return shows_synced(first); }));
             // A minute is far less than the push was told to wait, and far more than a poll
             // for a poke takes.
             for (auto waited = 0s; waited < 60s && !holds_contact(second, "Pulled Meanwhile");
                  waited += 1s) {
                 second.advance(1s);
             }
             EXPECT_TRUE(holds_contact(second, "Pulled Meanwhile"));
         }},
        {"the client record polled", [&] { join_as_pending(third, account.server); }},
    };
    for (std::size_t n = 0; n < answers.size(); ++n) {
        const auto& [name, answer_another] = answers[n];
        const auto contact = "Waiting " + last_name(n);
        second.script_http(faulty("POST", "/v2/workspace/versions",
                                  reply(429, {{"Retry-After", "99999999999"}}), 1));
        send_each(second, send::add_contact("Waiting", last_name(n)));
        expect_riding_out(second, name);
        answer_another();
        // Where the server asked for five minutes.
        EXPECT_TRUE(within_seconds(second, first, [&] { return holds_contact(first, contact); }))
            << name;
        expect_working(second, name);
        ASSERT_TRUE(recovers(second, first, [&] {
            return holds_contact(first, contact) && shows_synced(second);
        })) << name;
        EXPECT_EQ(stored_workspace(second), stored_workspace(first)) << name;
    }
}

// The device's own poll of its client record meets the fault: the session keeps working, and a
// contact the other device adds meanwhile still arrives.
TEST_F(ServerFaults, AClientPollThatMeetsAFaultKeepsTheDeviceWorking) {
    for (std::size_t n = 0; n < faults().size(); ++n) {
        const auto& [name, fault, times] = faults()[n];
        if (fault.reaches_server) {
            continue;
        }
        const auto contact = "Polled " + last_name(n);
        second.script_http(faulty("GET", "/v2/client", fault, times));
        send_each(first, send::add_contact("Polled", last_name(n)));
        ASSERT_TRUE(first.run_until([&](const view::ViewModel&) { return shows_synced(first); }))
            << name;
        second.settle();
        expect_working(second, name);
        ASSERT_TRUE(recovers(second, first, [&] {
            return holds_contact(second, contact) && shows_synced(second);
        })) << name;
        EXPECT_EQ(failed_screen(second.view()), nullptr) << name;
    }
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in bytes.
std::uint64_t memory_status(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":")) {
            return std::stoull(line.substr(field.size() + 1)) * 1024;
        }
    }
    throw std::runtime_error("no " + field + " in /proc/self/status");
}

constexpr std::uint64_t mebibytes = 1024 * 1024;

struct Flood {
    std::string name;
    HostileServer::Reply reply;
    std::uint64_t bytes;
    // The most of one reply the device may read before refusing it.
    std::uint64_t bound;
    // The request it answers; none for the event stream.
    std::optional<std::pair<std::string, std::string>> request;
};

// Replies far past what their endpoint sends, and an event line that never ends, each met twice
// by the device as it works: refused before they are read whole, ridden out as any transient
// answer, and the memory they took given back. The process holds the server and both devices.
TEST_F(ServerFaults, OversizedRepliesAndEventLinesLeaveMemoryBounded) {
    const std::vector<Flood> floods{
        // Refused at its announced length, before any of it is read.
        {"100 MB announced reply to a push", HostileServer::Reply::AnnouncedBody, 100 * mebibytes,
         0, std::pair{"POST", "/v2/workspace/versions"}},
        {"100 MB unannounced reply to a push", HostileServer::Reply::UnannouncedBody,
         100 * mebibytes, bounds::largest_api_reply_bytes,
         std::pair{"POST", "/v2/workspace/versions"}},
        {"100 MB unannounced versions listing", HostileServer::Reply::UnannouncedBody,
         100 * mebibytes, bounds::largest_versions_listing_bytes,
         std::pair{"GET", "/v2/workspace/versions"}},
        {"1 GB event line", HostileServer::Reply::EndlessEventLine, 1024 * mebibytes,
         effects::sse::bounds::largest_line_bytes, std::nullopt},
    };
    // The test reads each device's stored workspace under its identity: stretched cheaply, that
    // key costs the peak nothing of what is measured.
    const encryption::testing::ScopedScryptWorkFactor cheap_identity(10);
    protect_identity_cheaply(first);
    protect_identity_cheaply(second);
    // The peak counts from here: the identities' key stretching before took far more.
    std::ofstream("/proc/self/clear_refs") << "5";
    const auto resident_before = memory_status("VmRSS");
    // What the loopback and the transfer may hold past a bound before the refusal lands.
    constexpr std::uint64_t slack = 4 * mebibytes;
    for (std::size_t n = 0; n < floods.size(); ++n) {
        const auto& [name, kind, bytes, bound, request] = floods[n];
        HostileServer hostile(kind, bytes);
        const auto contact = "Flooded " + last_name(n);
        if (request) {
            const Fault elsewhere{effects::http::HttpResult{}, false, hostile.origin()};
            first.script_http(faulty(request->first, request->second, elsewhere, 2));
            second.script_http(faulty(request->first, request->second, elsewhere, 2));
        } else {
            auto left = std::make_shared<int>(2);
            first.script_streams(
                [left, origin = hostile.origin()](
                    const effects::sse::SseRequest::Open&) -> std::optional<std::string> {
                    return (*left)-- > 0 ? std::optional(origin) : std::nullopt;
                });
            // The stream ends with the server's restart and opens again at the flood.
            account.server.stop();
            first.settle();
            account.server.resume();
        }
        send_each(first, send::add_contact("Flooded", last_name(n)));
        EXPECT_EQ(failed_screen(first.view()), nullptr) << name;
        // Either device may be the one waiting: both clocks move on.
        ASSERT_TRUE(recovers(first, second, [&] {
            second.advance(5s);
            return holds_contact(second, contact) && shows_synced(first) && shows_synced(second) &&
                   connection(first) == ConnectionStatusViewModel::Online;
        })) << name;
        EXPECT_EQ(failed_screen(second.view()), nullptr) << name;
        EXPECT_GT(hostile.replies(), 0U) << name << ": never met";
        EXPECT_LE(hostile.most_sent_in_one_reply(), bound + slack)
            << name << ": read on past its bound";
        const auto resident = memory_status("VmRSS");
        if (!orvella::testing::support::sanitized_build) {
            EXPECT_LT(resident, resident_before + 32 * mebibytes)
                << name << ": " << resident / mebibytes << " MiB resident after the flood, "
                << resident_before / mebibytes << " MiB before";
            EXPECT_LT(resident, 200 * mebibytes) << name;
        }
    }
    // At the peak the device held the longest listing a reply may hold, as it grew, and no more.
    const auto peak = memory_status("VmHWM");
    if (!orvella::testing::support::sanitized_build) {
        EXPECT_LT(peak, resident_before + 2 * bounds::largest_versions_listing_bytes)
            << peak / mebibytes << " MiB at the peak, " << resident_before / mebibytes
            << " MiB before";
    }
}

// A device that holds no workspace downloads it at its first open, with no lane to retry the
// download: each transient answer to a page is waited out, the window saying "Reconnecting", and
// the workspace opens once the server answers again, with no restart.
TEST_F(ServerFaults, AFirstOpenThatMeetsAFaultOpensTheWorkspaceAfterIt) {
    for (const auto& [name, fault, times] : faults()) {
        if (fault.reaches_server) {
            continue;
        }
        second.quit();
        std::filesystem::remove(
            second.disk.root() /
            stored_scope(second).workspace_directory().accepted_workspace().path().value);
        second.script_http(faulty("GET", "/v2/workspace/versions", fault, times));
        second.restart();
        protect_identity_cheaply(second);
        second.send(send::launch(account.server));
        second.settle();
        const auto view = second.view();
        EXPECT_EQ(failed_screen(view), nullptr) << name;
        EXPECT_EQ(connection(second), ConnectionStatusViewModel::Reconnecting) << name;
        ASSERT_TRUE(recovers(second, first, [&] {
            return workspace_of(second.view()) != nullptr && shows_synced(second);
        })) << name;
        EXPECT_EQ(connection(second), ConnectionStatusViewModel::Online) << name;
        EXPECT_TRUE(holds_contact(second, "Grace Hopper")) << name;
        EXPECT_EQ(stored_workspace(second), stored_workspace(first)) << name;
    }
}

}  // namespace
}  // namespace orvella::e2e
