// Whether the core chooses a screen by itself when nothing is selected.
#pragma once

#include <cstdint>

#include "lib/wire/describe.hpp"

namespace orvella::workspace_activity::selection {

enum class DefaultSelectionBehavior : std::uint32_t { Automatic, UserDirected };

}  // namespace orvella::workspace_activity::selection

ORVELLA_WIRE_ENUM(orvella::workspace_activity::selection::DefaultSelectionBehavior,
                  "DefaultSelectionBehavior", Automatic, UserDirected);
