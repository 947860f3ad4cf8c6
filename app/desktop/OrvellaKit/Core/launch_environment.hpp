// The start event's runtime environment: which server the core talks to, from the build's
// environment setting and an optional replacement base URL.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/effects/environment.hpp"

namespace orvella::kit {

// Exact names: "local" and "development" select local development, "staging" staging; any other
// name, or none, production. A replacement base URL replaces the default address unchanged.
effects::environment::RuntimeEnvironment runtime_environment(
    std::optional<std::string_view> name, std::optional<std::string> api_base_url_override);

// The build's environment name, with $ORVELLA_API_BASE_URL honoured only for local development
// (tests point the application at a server of their own with it).
effects::environment::RuntimeEnvironment launch_runtime_environment();

}  // namespace orvella::kit
