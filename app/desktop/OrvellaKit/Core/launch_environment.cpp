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

effects::environment::RuntimeEnvironment launch_runtime_environment() {
    const std::string_view name = ORVELLA_ENVIRONMENT;
    auto environment = runtime_environment(name, std::nullopt);
    if (environment.kind == RuntimeKind::Development) {
        if (const char* url = std::getenv("ORVELLA_API_BASE_URL"); url != nullptr && *url != 0) {
            environment.api_base_url.value = url;
        }
    }
    return environment;
}

}  // namespace orvella::kit
