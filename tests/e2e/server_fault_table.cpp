/*
 * Builds the answers a device gets in place of the server's, and the steps that take it through
 * them. The tables grow by copying: upload_faults starts from push_faults, and push_faults from
 * faults. A scenario wraps a case's fault in the script that faulty returns, checks the window,
 * then moves the clocks with recovers or within_seconds until its own condition holds.
 */
#include "tests/e2e/server_fault_table.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include "app/core/view/wire.hpp"
#include "tests/e2e/device_progress.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/integration_answers.hpp"
#include "tests/e2e/integration_events.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {

using namespace std::chrono_literals;
using effects::http::HttpError;
using effects::http::HttpHeader;
using effects::http::HttpResult;
using view::authenticated::cloud_session::ConnectionStatusViewModel;

// Nothing is derived from the body, so the headers may contradict it: the cut reply announces 64
// bytes and carries 5.
Fault reply(std::uint16_t status, std::vector<HttpHeader> headers, std::string body) {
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

std::vector<FaultCase> push_faults() {
    auto cases = faults();
    cases.push_back(
        {"409 naming an unknown refusal", reply(409, {}, R"({"error":"somethingNew"})")});
    cases.push_back({"409 with a plain message", reply(409, {}, R"({"error":"plain message"})")});
    cases.push_back({"409 without a body", reply(409)});
    cases.push_back({"409 with unreadable bytes", reply(409, {}, "\xff\xfe{\"error\"")});
    return cases;
}

std::vector<FaultCase> upload_faults() {
    auto cases = push_faults();
    for (auto& [name, fault, times] : cases) {
        // Null for a dropped connection, which has no status. The answer is dereferenced, so each
        // case must carry one.
        const auto* ok = orvella::get_if<HttpResult::Ok>(&fault.answer->value);
        // A flag already set is kept: the lost reply is an error without a status, yet the server
        // took it. The 500 stays unset, while the invalid JSON, a 200, becomes set.
        fault.reaches_server =
            fault.reaches_server || (ok != nullptr && ok->response.status == 200);
    }
    return cases;
}

namespace {

bool is_request(const effects::http::HttpRequest& request, const std::string& method,
                const std::string& path) {
    // The path may stand anywhere in the URL, so "/v2/client" also matches "/v2/client/session".
    return request.method == method && request.url.find(path) != std::string::npos;
}

}  // namespace

Fault replayed(const ScriptedShell& shell, std::string method, std::string path) {
    Fault fault;
    // The exchange is looked up when the fault is served, newest first. The shell is held by
    // reference and must outlive the fault.
    fault.altered = [&shell, method = std::move(method),
                     path = std::move(path)](HttpResult served) {
        const auto& exchanges = shell.exchanges();
        const auto last = std::find_if(exchanges.rbegin(), exchanges.rend(),
                                       [&](const testing::support::Exchange& exchange) {
                                           return is_request(exchange.request, method, path);
                                       });
        return last != exchanges.rend() ? last->result : served;
    };
    return fault;
}

ScriptedShell::HttpScript faulty(std::string method, std::string path, Fault fault, int times) {
    // Copies of the script share one count through the pointer. With `times` at 2, the first two
    // matching requests meet the fault and the third goes to the server; other requests use up
    // nothing.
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

bool recovers(ScriptedShell& faulty_device, ScriptedShell& other,
              const std::function<bool()>& done) {
    constexpr auto step = 5s;
    DeviceProgress progress(faulty_device, other, 600s, 60s);
    // The first round reports no movement, as the faulty clock has not moved yet; later rounds
    // report the five seconds added at the end of the round before. `done` is asked once a round,
    // after the other device's second, so a condition that already holds leaves the faulty clock
    // alone.
    for (auto moved = 0s; !progress.stalled(moved); moved = step) {
        other.advance(1s);
        if (done()) {
            return true;
        }
        faulty_device.advance(step);
    }
    return false;
}

bool within_seconds(ScriptedShell& one, ScriptedShell& other, const std::function<bool()>& done) {
    for (auto waited = 0s; waited < 10s && !done(); waited += 1s) {
        one.advance(1s);
        other.advance(1s);
    }
    // Asked again because the tenth second passes after the loop's last check. `done` must
    // therefore still hold when asked twice.
    return done();
}

std::string last_name(std::size_t n) {
    static const std::vector<std::string> names{
        "Alpha",   "Bravo", "Charlie", "Delta", "Echo",     "Foxtrot", "Golf", "Hotel",  "India",
        "Juliett", "Kilo",  "Lima",    "Mike",  "November", "Oscar",   "Papa", "Quebec", "Romeo"};
    // Throws std::out_of_range past the 18 names; push_faults, with 17 cases, fits.
    return names.at(n);
}

void expect_working(ScriptedShell& shell, const std::string& fault) {
    const auto view = shell.view();
    EXPECT_EQ(failed_screen(view), nullptr) << fault;
    EXPECT_NE(workspace_of(view), nullptr) << fault;
    // A request identifier is a UUID: the last twelve digits count the queries.
    static int queries = 0;
    // The count is shared by all shells in the process, so no two queries have the same
    // identifier. The first ends in 000000000001.
    const auto id = fmt::format("6ba7b810-9dad-11d1-80b4-{:012}", ++queries);
    shell.send(send::query(id, {integration::query::QueryRequest::Groups{}}));
    EXPECT_TRUE(orvella::holds_alternative<IntegrationAnswer::Groups>(answer_to(shell, id).value))
        << fault;
    shell.send(send::acknowledge(id));
}

void expect_riding_out(ScriptedShell& shell, const std::string& fault) {
    expect_working(shell, fault);
    // Read after the query was answered, so answering it must not have changed the status.
    EXPECT_EQ(connection(shell), ConnectionStatusViewModel::Reconnecting) << fault;
}

}  // namespace orvella::e2e
