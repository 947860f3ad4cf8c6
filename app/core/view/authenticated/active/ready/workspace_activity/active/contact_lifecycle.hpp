// The lifecycle of the contact shown in the confirmation of activating or deactivating it.
#pragma once

#include <cstdint>

#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

enum class ContactLifecycleViewModel : std::uint32_t { Active, Inactive };

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

ORVELLA_WIRE_ENUM(orvella::view::authenticated::active::ready::workspace_activity::active::
                      ContactLifecycleViewModel,
                  "ContactLifecycleViewModel", Active, Inactive);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactLifecycleViewModel);
