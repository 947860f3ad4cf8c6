/*
 * Turns time checks into a zone, a local date and further commands. A check learns the zone first,
 * then the instant, and delivers both in one time-fetched event. Update takes that event, adopts
 * the zone if it differs, works out the date in it and, for a check of the quarter-hour chain,
 * starts the timer that leads to the next check. The phase number travels with the check, so
 * update can tell an answer from an earlier run and drop it.
 */
#include "app/core/model/initialized/system/system_context.hpp"

#include <atomic>
#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/time/command.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::system {

using effects::time::TimeResponse;
using effects::time::timezone::TimezoneResponse;
using runtime::Command;

namespace {

constexpr auto target = "model::initialized::system";
constexpr std::uint64_t nanos_per_second = 1'000'000'000;
constexpr std::uint64_t quarter_hour_seconds = 900;

// Asks for the current instant and yields the time-fetched event with the zone answer.
Command<SystemContextEvent> fetch_now(TimezoneResponse zone, NextCheck next, std::uint64_t phase) {
    return effects::time::command::now_instant<SystemContextEvent>(
        [zone = std::move(zone), next, phase](temporal::time::Instant now) {
            return SystemContextEvent{SystemContextEvent::TimeFetched{now, zone, next, phase}};
        });
}

}  // namespace

std::string to_string(const SystemContextEvent& event) {
    return orvella::holds_alternative<SystemContextEvent::TimeChanged>(event.value)
               ? "time changed"
               : "time fetched";
}

effects::time::Duration delay_to_next_quarter_hour(const temporal::time::Instant& now) {
    // The remainder is below 900, so at least one second is counted, and with nanos under a full
    // second the wait is never zero. At 00:14:59.5 the remainder is 899, one second is left, and
    // taking off the 500,000,000 nanos gives 500,000,000.
    const auto seconds_left = quarter_hour_seconds - now.seconds % quarter_hour_seconds;
    return {seconds_left * nanos_per_second - now.nanos};
}

std::uint64_t next_phase() {
    // Counting starts at 1, so the default phase of 0 in a time-fetched event matches no number
    // handed out here. Relaxed order is enough because the number itself is all that threads
    // share.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

LaunchValues launch_values(const LaunchSettings& settings) {
    return {settings.environment.kind, settings.locale, settings.shell_type,
            settings.default_selection_behavior, settings.autosave_timing};
}

LaunchSettings SystemContext::launch_settings() const {
    return {{launch.environment, effects::environment::ApiBaseUrl{api_base_url}},
            launch.locale,
            launch.shell_type,
            launch.default_selection_behavior,
            launch.autosave_timing};
}

Command<SystemContextEvent> SystemContext::fetch_time(NextCheck next) const {
    // A fixed zone is packed as if it had just been resolved, so update needs no second path: it
    // finds the zone equal and adopts nothing.
    if (timezone.is_overridden()) {
        return fetch_now(
            {TimezoneResponse::Resolved{effects::time::timezone::from_temporal(timezone.zone())}},
            next, phase);
    }
    return effects::time::command::resolve_timezone<SystemContextEvent>(
        [next, run = phase](TimezoneResponse zone) {
            return fetch_now(std::move(zone), next, run);
        });
}

Command<SystemContextEvent> SystemContext::schedule_next_check(
    effects::time::Duration delay) const {
    // The timer may end after this context has changed or gone, so the callback holds a copy.
    // Copying keeps the phase number; a newly built context would get another and its check would
    // be dropped.
    return effects::time::command::notify_after<SystemContextEvent>(
        delay, [checker = *this](TimeResponse response) {
            if (!orvella::holds_alternative<TimeResponse::DurationElapsed>(response.value)) {
                return Command<SystemContextEvent>::done();
            }
            return checker.fetch_time(NextCheck::NextQuarterHour);
        });
}

Result<Command<SystemContextEvent>, temporal::error::Error> SystemContext::update(
    SystemContextEvent event) {
    if (orvella::holds_alternative<SystemContextEvent::TimeChanged>(event.value)) {
        ORVELLA_LOG_INFO(target, "time changed; checking the timezone and current date");
        return fetch_time(NextCheck::AlreadyScheduled);
    }
    auto& fetched = orvella::get<SystemContextEvent::TimeFetched>(event.value);
    if (fetched.phase != phase) {
        ORVELLA_LOG_WARN(target, "time check of an earlier run ignored");
        return Command<SystemContextEvent>::done();
    }

    bool zone_changed = false;
    // A failed lookup is no error: the date is still computed in the zone already held and the
    // chain goes on.
    if (const auto* failed = orvella::get_if<TimezoneResponse::Failed>(&fetched.zone.value)) {
        ORVELLA_LOG_WARN(target, "timezone discovery failed; keeping the current timezone",
                         {{"message", failed->message}});
    } else {
        auto zone = effects::time::timezone::to_temporal(
            orvella::get<TimezoneResponse::Resolved>(fetched.zone.value).timezone);
        if (!zone) {
            ORVELLA_LOG_WARN(target, "invalid timezone; keeping the current timezone",
                             {{"error", temporal::error::to_string(zone.error())}});
        } else if (zone.value() != timezone.zone()) {
            ORVELLA_LOG_INFO(target, "adopted a new timezone",
                             {{"timezone", temporal::timezone::to_string(zone.value())}});
            timezone.adopt(std::move(zone).value());
            zone_changed = true;
        }
    }

    // The zone must be adopted before this: 22:00 UTC on 10 March is still the 10th in Paris but
    // already the 11th in Tokyo.
    auto date = timezone.zone().date_at(fetched.instant);
    if (!date) {
        return Unexpected{std::move(date).error()};
    }
    const bool date_changed = date.value() != today;
    if (date_changed) {
        today = date.value();
        ORVELLA_LOG_INFO(target, "updating current local date to " + today.into_iso_string());
    }

    auto command = zone_changed || date_changed ? effects::render<SystemContextEvent>()
                                                : Command<SystemContextEvent>::done();
    if (fetched.next == NextCheck::NextQuarterHour) {
        command.append(schedule_next_check(delay_to_next_quarter_hour(fetched.instant)));
    }
    return command;
}

}  // namespace orvella::model::initialized::system
