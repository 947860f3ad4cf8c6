// model::initialized::system::SystemContext: what the core knows of the running device for the
// whole initialized phase (launch settings, device facts, the selected time zone and today's
// date). Its update keeps the zone and the date current: it re-checks them at every quarter hour
// of Unix time and whenever the shell reports a time change, and asks for a render when either
// changed.
#pragma once

#include <cstdint>

#include "app/core/api/id.hpp"
#include "app/core/effects/device/device.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "app/core/model/initialized/system/selected_timezone.hpp"
#include "app/core/model/initialized/system/system_context_event.hpp"
#include "app/core/model/launch_settings.hpp"
#include "app/core/runtime/command.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/error.hpp"

namespace orvella::model::initialized::system {

struct SystemContext {
    LaunchSettings launch;
    api::id::DevicePublicId device_id;
    effects::device::DeviceContext device;
    SelectedTimezone timezone;
    temporal::date::Date today;
    // Tells this run of the phase from earlier ones; given by `create`.
    std::uint64_t phase = 0;

    // A context of a new run of the phase.
    static SystemContext create(LaunchSettings launch, api::id::DevicePublicId device_id,
                                effects::device::DeviceContext device, SelectedTimezone timezone,
                                temporal::date::Date today);

    // Checks the zone and the date; an error when the date cannot be computed.
    Result<runtime::Command<SystemContextEvent>, temporal::error::Error> update(
        SystemContextEvent event);

    // Learns the zone (the device's, unless overridden) and the current instant, and yields one
    // time-fetched event.
    runtime::Command<SystemContextEvent> fetch_time(NextCheck next) const;

    // Waits for the delay, then checks again and schedules the check after that.
    runtime::Command<SystemContextEvent> schedule_next_check(effects::time::Duration delay) const;
};

// The wait from `now` to the next quarter hour of Unix time; a full quarter on a boundary.
effects::time::Duration delay_to_next_quarter_hour(const temporal::time::Instant& now);

}  // namespace orvella::model::initialized::system
