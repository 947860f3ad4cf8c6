// The server environment the core talks to, given in the launch settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/result/result.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::effects::environment {

enum class RuntimeKind : std::uint32_t { Production, Staging, Development };

// "production", "staging" or "local".
std::string_view to_string(RuntimeKind kind);

// The server's base address, never ending in "/".
struct ApiBaseUrl {
    std::string value;

    // The text without any trailing "/": a request URL is the base, one "/" and the path.
    static ApiBaseUrl from_text(std::string_view text);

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

// The shell sends the base address as it was given; whoever reads it gets it through from_text,
// so an address with and without a final "/" is the same.
template <>
struct orvella::wire::Leaf<orvella::effects::environment::ApiBaseUrl> {
    using Wire = std::string;
    static const std::string& to_wire(const orvella::effects::environment::ApiBaseUrl& url) {
        return url.value;
    }
    static orvella::Result<orvella::effects::environment::ApiBaseUrl, std::string> from_wire(
        std::string text) {
        return orvella::effects::environment::ApiBaseUrl::from_text(text);
    }
};
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::environment::RuntimeEnvironment);
