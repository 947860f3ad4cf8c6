// model::initializing::system::InitializingSystemContext: start-up's sub-state that learns which
// device this is (its stable id in device.toml, created on a fresh install from the shell's device
// identity), what the shell reports about it, and today's date in the selected zone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/effects/device/device.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/model/initializing/initialization_value.hpp"
#include "app/core/model/initializing/system/initializing_system_context_event.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/state_machine/readiness/transition.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::model::initializing::system {

using SystemContextResult =
    state_machine::readiness::FallibleReadinessTransition<initialized::system::SystemContext>;

class InitializingSystemContext {
  public:
    using Event = InitializingSystemContextEvent;
    using Command = runtime::Command<Event>;
    using Continuing =
        state_machine::outcome::continuing::ContinuingOutcome<InitializingSystemContext, Event>;
    using Outcome = state_machine::outcome::dual::Outcome<InitializingSystemContext,
                                                          SystemContextResult, Event>;

    static Continuing start(std::string api_base_url, initialized::system::LaunchValues launch,
                            initialized::system::SelectedTimezone selected_zone);
    static Outcome update(InitializingSystemContext state, Event event);

    // The save of device.toml, or nothing when no device file is known.
    Command write_device_file() const;
    static Command fetch_device_identity();

  private:
    // Whether device.toml on disk holds the device id in use.
    enum class Storage : std::uint8_t { NotStored, Stored, Writing };

    InitializingSystemContext(std::string api_base_url, initialized::system::LaunchValues launch,
                              initialized::system::SelectedTimezone selected_zone)
        : api_base_url_(std::move(api_base_url)),
          launch_(launch),
          timezone_(std::move(selected_zone)) {}

    Command on_device_response(effects::device::DeviceResponse response);
    Command on_device_file_read(effects::storage::response::StorageReadResponse response);
    Command on_device_file_written(effects::storage::response::StorageWriteResponse response);
    static Outcome check_completion(InitializingSystemContext state, Command command);

    std::string api_base_url_;
    initialized::system::LaunchValues launch_;
    initialized::system::SelectedTimezone timezone_;
    InitializationValue<temporal::date::Date> today_ =
        InitializationValue<temporal::date::Date>::pending();
    InitializationValue<effects::device::DeviceContext> device_context_ =
        InitializationValue<effects::device::DeviceContext>::pending();
    InitializationValue<std::optional<effects::storage::files::DeviceFile>> device_file_ =
        InitializationValue<std::optional<effects::storage::files::DeviceFile>>::pending();
    bool write_retried_ = false;
    Storage storage_ = Storage::NotStored;
};

}  // namespace orvella::model::initializing::system
