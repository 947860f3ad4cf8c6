// model::initialized::system::SystemContext: what the core knows about the running device and its
// launch for the whole initialized phase. Built once by start-up's system sub-state; afterwards
// only the zone in force and today's date change.
#pragma once

#include <string>
#include <variant>

#include "app/core/api/client/shell_type.hpp"
#include "app/core/api/id.hpp"
#include "app/core/effects/device/device.hpp"
#include "app/core/effects/environment.hpp"
#include "app/core/forms/autosave_timing.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/workspace_activity/selection.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/timezone.hpp"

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
    std::variant<Device, Overridden> value;

    const temporal::timezone::Timezone& zone() const {
        return std::visit(
            [](const auto& selected) -> const auto& { return selected.zone; }, value);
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

struct SystemContext {
    std::string api_base_url;
    LaunchValues launch;
    api::id::DevicePublicId device_id;
    effects::device::DeviceContext device_context;
    SelectedTimezone timezone;
    temporal::date::Date today;
    friend bool operator==(const SystemContext&, const SystemContext&) = default;
};

}  // namespace orvella::model::initialized::system
