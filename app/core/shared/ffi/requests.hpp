// The shell-bound effect requests as they cross the byte interface: a batch of numbered requests,
// each carrying one of the kinds the shell carries out. Core and shell both read and write them
// with these declarations; the kinds stand in the order the routing numbers them.
#pragma once

#include <cstdint>
#include <vector>

#include "app/core/effects/clipboard/clipboard.hpp"
#include "app/core/effects/command_feed/command_feed.hpp"
#include "app/core/effects/device/device.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/navigation/navigation.hpp"
#include "app/core/effects/render.hpp"
#include "app/core/effects/secret/secret.hpp"
#include "app/core/effects/sse/sse.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::shared::ffi {

struct NativeEffectFfi {
    Variant<effects::RenderOperation, effects::http::HttpEffect, effects::time::TimeRequest,
            effects::secret::SecretRequest, effects::device::DeviceRequest,
            effects::sse::SseRequest, effects::storage::StorageRequest,
            effects::clipboard::ClipboardRequest, effects::navigation::NavigationOperation,
            effects::command_feed::CommandFeed>
        value;
    friend bool operator==(const NativeEffectFfi&, const NativeEffectFfi&) = default;
};

struct Request {
    std::uint32_t id = 0;
    NativeEffectFfi effect;
    friend bool operator==(const Request&, const Request&) = default;
};

struct Requests {
    std::vector<Request> value;
    friend bool operator==(const Requests&, const Requests&) = default;
};

}  // namespace orvella::shared::ffi

ORVELLA_WIRE_VARIANT(orvella::shared::ffi::NativeEffectFfi, "NativeEffect", 10, render, http, time,
                     secret, device, serverSentEvents, storage, clipboard, navigation, commandFeed);
ORVELLA_WIRE_DECLARE(orvella::shared::ffi::Requests);
