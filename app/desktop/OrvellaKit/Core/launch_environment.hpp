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

// The environment of a build with the given environment name, where `api_base_url_variable` is the
// value of $ORVELLA_API_BASE_URL, if set: it replaces the base URL only for local development
// (tests point the application at a server of their own with it), and an empty value is unset.
effects::environment::RuntimeEnvironment launch_runtime_environment(
    std::string_view build_environment, const char* api_base_url_variable);

// The same for this build and this process's environment.
effects::environment::RuntimeEnvironment launch_runtime_environment();

}  // namespace orvella::kit
