// The window title, which names the server environment outside production.
#pragma once

#include <string>
#include <string_view>

#include "app/core/effects/environment.hpp"

namespace orvella::view {

// "Orvella", "Orvella (staging)" or "Orvella (local)" in English.
std::string title_for_environment(effects::environment::RuntimeKind kind, std::string_view locale);

}  // namespace orvella::view
