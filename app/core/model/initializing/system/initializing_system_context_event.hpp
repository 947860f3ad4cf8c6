// The answers start-up's system sub-state feeds itself: the current time, the device facts and
// the read and write of device.toml.
#pragma once

#include <string>

#include "app/core/effects/device/device.hpp"
#include "app/core/effects/storage/response.hpp"
#include "lib/temporal/time.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initializing::system {

// Holds exactly one answer at a time in value, and a case's position there is its wire index:
// TimeFetched is 0 and DeviceFileWrite is 3, so the decoder refuses 4. Moving a case, or putting a
// new one in the middle, changes the bytes of the cases after it.
struct InitializingSystemContextEvent {
    struct TimeFetched {
        temporal::time::Instant instant;
        friend bool operator==(const TimeFetched&, const TimeFetched&) = default;
    };
    struct DeviceResponse {
        effects::device::DeviceResponse response;
        friend bool operator==(const DeviceResponse&, const DeviceResponse&) = default;
    };
    struct DeviceFileRead {
        effects::storage::response::StorageReadResponse response;
        friend bool operator==(const DeviceFileRead&, const DeviceFileRead&) = default;
    };
    struct DeviceFileWrite {
        effects::storage::response::StorageWriteResponse response;
        friend bool operator==(const DeviceFileWrite&, const DeviceFileWrite&) = default;
    };
    Variant<TimeFetched, DeviceResponse, DeviceFileRead, DeviceFileWrite> value;
    friend bool operator==(const InitializingSystemContextEvent&,
                           const InitializingSystemContextEvent&) = default;
};

// The log text, e.g. "device file read: not found".
std::string to_string(const InitializingSystemContextEvent& event);

}  // namespace orvella::model::initializing::system

// The count and the names have to follow the Variant above, in its order. A fifth case needs a
// fifth name and a count of 5, and the first index refused in the layout test then moves from 4 to
// 5.
ORVELLA_WIRE_VARIANT(orvella::model::initializing::system::InitializingSystemContextEvent,
                     "InitializingSystemContextEvent", 4, timeFetched, deviceResponse,
                     deviceFileRead, deviceFileWrite);
ORVELLA_WIRE_DECLARE(orvella::model::initializing::system::InitializingSystemContextEvent);
