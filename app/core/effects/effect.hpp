// effects::Effect: every kind of outside work a command can ask for, and EffectResponse: every
// kind of answer. The variant index is the kind; routing decides on it alone.
#pragma once

#include <cstddef>
#include <variant>

#include "app/core/effects/capability_payloads.hpp"
#include "app/core/effects/render.hpp"
#include "app/core/effects/sse/sse.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "app/core/effects/time/timezone.hpp"

namespace orvella::effects {

// Declaration order is the routing table's order.
using Effect = std::variant<RenderOperation,                  // render: shell, no answer
                            http::HttpEffect,                 // http: shell
                            time::TimeRequest,                // time: shell
                            time::timezone::TimezoneRequest,  // timezone: inside the core
                            secret::SecretRequest,            // secret: shell
                            device::DeviceRequest,            // device: shell
                            sse::SseRequest,                  // serverSentEvents: shell, a stream
                            storage::StorageRequest,          // storage: shell
                            clipboard::ClipboardRequest,      // clipboard: shell
                            navigation::NavigationOperation,  // navigation: shell
                            identity::IdentityRequest,        // identity: identity worker
                            document::DocumentRequest,        // document: document worker
                            asset::AssetRequest,              // asset: asset worker
                            command_feed::CommandFeed>;       // commandFeed: shell, no answer

using EffectResponse =
    std::variant<http::HttpResult, time::TimeResponse, time::timezone::TimezoneResponse,
                 secret::SecretResponse, device::DeviceResponse, sse::SseResponse,
                 storage::StorageResponse, clipboard::ClipboardResponse,
                 navigation::NavigationOutcome, identity::IdentityResponse,
                 document::DocumentResponse, asset::AssetResponse>;

}  // namespace orvella::effects
