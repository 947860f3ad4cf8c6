// Which window scene the shell presents.
#pragma once

#include <cstdint>

#include "lib/wire/describe.hpp"

namespace orvella::view::scene {

enum class SceneViewModel : std::uint32_t { Initializing, Authenticating, Active };

}  // namespace orvella::view::scene

ORVELLA_WIRE_ENUM(orvella::view::scene::SceneViewModel, "SceneViewModel", Initializing,
                  Authenticating, Active);
