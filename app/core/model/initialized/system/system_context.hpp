// model::initialized::system::SystemContext: what the core knows of the running device for the
// whole initialized phase (launch values, device facts, the selected time zone and today's date).
// Built once by start-up's system sub-state; afterwards its update keeps the zone and the date
// current: it re-checks them at every quarter hour of Unix time and whenever the shell reports a
// time change, and asks for a render when either changed.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/api/client/shell_type.hpp"
#include "app/core/api/id.hpp"
#include "app/core/effects/device/device.hpp"
#include "app/core/effects/environment.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "app/core/forms/autosave_timing.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/model/initialized/system/system_context_event.hpp"
#include "app/core/model/launch/launch_settings.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/workspace_activity/selection.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/error.hpp"
#include "lib/temporal/timezone.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::system {

// Where the zone in force comes from: the device (and follows its changes) or the start event
// (and never changes).
struct SelectedTimezone {
    struct Device {
        temporal::timezone::Timezone zone;
        friend bool operator==(const Device&, const Device&) = default;
    };
    struct Overridden {
        temporal::timezone::Timezone zone;
        friend bool operator==(const Overridden&, const Overridden&) = default;
    };
    Variant<Device, Overridden> value;

    const temporal::timezone::Timezone& zone() const {
        return orvella::visit(
            [](const auto& selected) -> const auto& { return selected.zone; }, value);
    }
    bool is_overridden() const { return orvella::holds_alternative<Overridden>(value); }
    // The same kind of selection with another zone.
    void adopt(temporal::timezone::Timezone zone) {
        orvella::visit([&zone](auto& selected) { selected.zone = std::move(zone); }, value);
    }
    friend bool operator==(const SelectedTimezone&, const SelectedTimezone&) = default;
};

// The values of the start event that the initialized phase passes on.
struct LaunchValues {
    effects::environment::RuntimeKind environment = effects::environment::RuntimeKind::Production;
    localization::Locale locale = localization::Locale::English;
    api::client::details::ShellType shell_type = api::client::details::ShellType::Linux;
    workspace_activity::selection::DefaultSelectionBehavior default_selection_behavior =
        workspace_activity::selection::DefaultSelectionBehavior::Automatic;
    forms::AutosaveTiming autosave_timing = forms::AutosaveTiming::Debounced;
    friend bool operator==(const LaunchValues&, const LaunchValues&) = default;
};

LaunchValues launch_values(const LaunchSettings& settings);

// A number no earlier run of the initialized phase in this process had.
std::uint64_t next_phase();

struct SystemContext {
    std::string api_base_url;
    LaunchValues launch;
    api::id::DevicePublicId device_id;
    effects::device::DeviceContext device_context;
    SelectedTimezone timezone;
    temporal::date::Date today;
    // Tells this run of the phase from earlier ones: every context built is a new run.
    std::uint64_t phase = next_phase();

    // The launch settings a restart of initialization begins with.
    LaunchSettings launch_settings() const;

    // Checks the zone and the date; an error when the date cannot be computed.
    Result<runtime::Command<SystemContextEvent>, temporal::error::Error> update(
        SystemContextEvent event);

    // Learns the zone (the device's, unless overridden) and the current instant, and yields one
    // time-fetched event.
    runtime::Command<SystemContextEvent> fetch_time(NextCheck next) const;

    // Waits for the delay, then checks again and schedules the check after that.
    runtime::Command<SystemContextEvent> schedule_next_check(effects::time::Duration delay) const;

    // The run's tag is not part of the value.
    friend bool operator==(const SystemContext& left, const SystemContext& right) {
        return left.api_base_url == right.api_base_url && left.launch == right.launch &&
               left.device_id == right.device_id && left.device_context == right.device_context &&
               left.timezone == right.timezone && left.today == right.today;
    }
};

// The wait from `now` to the next quarter hour of Unix time; a full quarter on a boundary.
effects::time::Duration delay_to_next_quarter_hour(const temporal::time::Instant& now);

}  // namespace orvella::model::initialized::system
