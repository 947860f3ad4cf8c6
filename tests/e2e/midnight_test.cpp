// The device's day changing while it works: its clock passing midnight, and its time zone moved
// back across midnight and forth again. Tomorrow's task turns due when the day does and back when
// the day does, no acknowledged change is lost, and the window shows nothing wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "app/core/view/authenticated/active/ready/integration/overview_rows.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/burst_changes.hpp"
#include "tests/e2e/integration_answers.hpp"
#include "tests/e2e/integration_events.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using namespace std::chrono_literals;
using Answer = IntegrationAnswer;
using Ready =
    view::authenticated::active::ready::integration::overview::IntegrationOverviewViewModel::Ready;

// Sets TZ for the test's span and puts back what was there.
class DeviceZone {
  public:
    DeviceZone() {
        if (const char* held = std::getenv("TZ")) {
            kept_ = held;
        }
    }
    ~DeviceZone() {
        if (kept_) {
            setenv("TZ", kept_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
    }
    DeviceZone(const DeviceZone&) = delete;
    DeviceZone& operator=(const DeviceZone&) = delete;
    void set(const char* zone) { setenv("TZ", zone, 1); }

  private:
    std::optional<std::string> kept_;
};

struct Counts {
    std::uint64_t due = 0;
    std::uint64_t upcoming = 0;
    friend bool operator==(const Counts&, const Counts&) = default;
};

void PrintTo(const Counts& counts, std::ostream* out) {
    *out << counts.due << " due, " << counts.upcoming << " upcoming";
}

// The due and upcoming counts the integration desk's overview reads.
Counts overview(ScriptedShell& shell, std::uint64_t n) {
    const auto id = burst_request_id(n);
    shell.send(send::query(id, {integration::query::QueryRequest::Overview{}}));
    const auto answer = answer_to(shell, id);
    const auto& ready =
        orvella::get<Ready>(orvella::get<Answer::Overview>(answer.value).overview->value);
    return {ready.overview.due_tasks, ready.overview.upcoming_tasks};
}

// A contact planned for the day.
send::Event plan_contact(std::uint64_t n, domain::date_value::DateValue day) {
    using Next = commands::add_contact::ContactNextAction;
    return send::command(burst_request_id(n), {commands::request::CommandRequest::AddContact{
                                                  {"Planned",
                                                   std::to_string(n),
                                                   "Met before midnight",
                                                   documents::people::group::ContactGroup::Align,
                                                   {Next::PlanOn{std::move(day)}},
                                                   {}}}});
}

// Sends the change and waits for its answer; false when it was refused.
bool acknowledged(ScriptedShell& shell, const send::Event& change, std::uint64_t n) {
    shell.send(change);
    const auto answer = answer_to(shell, burst_request_id(n));
    return orvella::get_if<Answer::CommandFailed>(&answer.value) == nullptr;
}

TEST(Midnight, TheDayTurningByClockOrZoneMovesTheTasksOfTheDayAndLosesNothing) {
    DeviceZone zone;
    zone.set("UTC");
    LocalServer server;
    ScriptedShell shell(server, device(1));
    ASSERT_NO_FATAL_FAILURE(onboard_cheaply(shell, server, 50ms));
    // Half an hour before the next midnight of UTC, the device opened in its own zone.
    constexpr std::uint64_t day_seconds = 86'400;
    const auto start = server.now().seconds;
    auto half_hour_before = (start / day_seconds + 1) * day_seconds - 1'800;
    if (half_hour_before <= start) {
        half_hour_before += day_seconds;
    }
    shell.advance(std::chrono::seconds(half_hour_before - start));
    shell.restart();
    shell.send(send::launch_in_device_zone(server));
    ASSERT_TRUE(opens_workspace(shell));
    const auto today = temporal::date::Date::from_sys_days(std::chrono::sys_days{
        std::chrono::days{static_cast<std::int64_t>(half_hour_before / day_seconds)}});
    const auto tomorrow = domain::date_value::DateValue::from(today->add_days(1));

    ASSERT_TRUE(acknowledged(shell, plan_contact(1, tomorrow), 1));
    const auto before = overview(shell, 2);
    ASSERT_GE(before.upcoming, 1U);

    // The clock passes midnight: tomorrow's task is today's.
    shell.advance(1h);
    const Counts after_midnight{before.due + 1, before.upcoming - 1};
    EXPECT_EQ(overview(shell, 3), after_midnight);
    ASSERT_TRUE(acknowledged(shell, plan_contact(4, tomorrow), 4));

    // The zone moves west across midnight: yesterday again, the task upcoming again.
    zone.set("Etc/GMT+2");
    shell.send(send::time_changed());
    shell.settle();
    EXPECT_EQ(overview(shell, 5), (Counts{before.due, before.upcoming + 1}));
    // And back.
    zone.set("UTC");
    shell.send(send::time_changed());
    shell.settle();
    EXPECT_EQ(overview(shell, 6), (Counts{before.due + 2, before.upcoming - 1}));

    ASSERT_TRUE(settles_synced(shell));
    EXPECT_EQ(failed_screen(shell.view()), nullptr);
    const auto names = contact_names(stored_workspace(shell));
    EXPECT_THAT(names, ::testing::IsSupersetOf({"Planned 1", "Planned 4"}));
    EXPECT_THAT(names, ::testing::UnorderedElementsAreArray(
                           contact_names(server_workspace(shell, server))));
}

}  // namespace
}  // namespace orvella::e2e
