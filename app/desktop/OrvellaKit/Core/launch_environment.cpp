/*
 * Maps a build's environment name to a runtime kind and a server address. The launch overloads
 * decide first whether the variable's address may count, then pass it on as the override;
 * `runtime_environment` itself applies an override to whichever kind it is given.
 */
#include "app/desktop/OrvellaKit/Core/launch_environment.hpp"

#include <cstdlib>

namespace orvella::kit {
namespace {

using effects::environment::RuntimeKind;

constexpr std::string_view development_url = "http://127.0.0.1:3000";

}  // namespace

effects::environment::RuntimeEnvironment runtime_environment(
    std::optional<std::string_view> name, std::optional<std::string> api_base_url_override) {
    RuntimeKind kind = RuntimeKind::Production;
    std::string url = ORVELLA_PRODUCTION_API_BASE_URL;
    // An absent name compares unequal to each of these strings, so it keeps the production values
    // set above.
    if (name == "local" || name == "development") {
        kind = RuntimeKind::Development;
        url = development_url;
    } else if (name == "staging") {
        kind = RuntimeKind::Staging;
        url = ORVELLA_STAGING_API_BASE_URL;
    }
    if (api_base_url_override) {
        url = std::move(*api_base_url_override);
    }
    return {kind, {std::move(url)}};
}

effects::environment::RuntimeEnvironment launch_runtime_environment(
    std::string_view build_environment, const char* api_base_url_variable) {
    // The name is resolved once without an override, just to learn its kind: a staging build with
    // the variable set still gets the staging address.
    const bool replaced =
        api_base_url_variable != nullptr && *api_base_url_variable != 0 &&
        runtime_environment(build_environment, std::nullopt).kind == RuntimeKind::Development;
    return runtime_environment(
        build_environment,
        replaced ? std::optional<std::string>(api_base_url_variable) : std::nullopt);
}

effects::environment::RuntimeEnvironment launch_runtime_environment() {
    return launch_runtime_environment(ORVELLA_ENVIRONMENT, std::getenv("ORVELLA_API_BASE_URL"));
}

}  // namespace orvella::kit
