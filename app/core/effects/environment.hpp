// The server environment the core talks to, given in the launch settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/wire/describe.hpp"

namespace orvella::effects::environment {

enum class RuntimeKind : std::uint32_t { Production, Staging, Development };

// "production", "staging" or "local".
std::string_view to_string(RuntimeKind kind);

// The server's base address.
struct ApiBaseUrl {
    std::string value;
    friend bool operator==(const ApiBaseUrl&, const ApiBaseUrl&) = default;
};

struct RuntimeEnvironment {
    RuntimeKind kind = RuntimeKind::Production;
    ApiBaseUrl api_base_url;
    friend bool operator==(const RuntimeEnvironment&, const RuntimeEnvironment&) = default;
};

}  // namespace orvella::effects::environment

ORVELLA_WIRE_ENUM(orvella::effects::environment::RuntimeKind, "RuntimeKind", Production, Staging,
                  Development);
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::environment::ApiBaseUrl);
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::environment::RuntimeEnvironment);
