// Why an intent is asked to confirm a command: first asked, or asked again because the command's
// consequences changed since they were shown.
#pragma once

#include <cstdint>

#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::integration::snapshots::confirmation {

enum class ConfirmationReason : std::uint32_t { Requested, ImpactChanged };

}  // namespace orvella::integration::snapshots::confirmation

ORVELLA_WIRE_ENUM(orvella::integration::snapshots::confirmation::ConfirmationReason,
                  "ConfirmationReason", Requested, ImpactChanged);
ORVELLA_WIRE_DECLARE(orvella::integration::snapshots::confirmation::ConfirmationReason);
