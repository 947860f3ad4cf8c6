// The request envelope as the shell reads it: the same kinds, in the same order, as the core's
// routing writes them. The shell links only the byte interface and the payload types, not the
// core's routing, so the envelope is declared here once more for the shell's decoder; a test
// reads the core's bytes with it.
#pragma once

#include <cstdint>
#include <variant>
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
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::app {

struct NativeEffect {
    std::variant<effects::RenderOperation, effects::http::HttpEffect, effects::time::TimeRequest,
                 effects::secret::SecretRequest, effects::device::DeviceRequest,
                 effects::sse::SseRequest, effects::storage::StorageRequest,
                 effects::clipboard::ClipboardRequest, effects::navigation::NavigationOperation,
                 effects::command_feed::CommandFeed>
        value;
    friend bool operator==(const NativeEffect&, const NativeEffect&) = default;
};

struct Request {
    std::uint32_t id = 0;
    NativeEffect effect;
    friend bool operator==(const Request&, const Request&) = default;
};

struct Requests {
    std::vector<Request> value;
    friend bool operator==(const Requests&, const Requests&) = default;
};

}  // namespace orvella::app

ORVELLA_WIRE_VARIANT(orvella::app::NativeEffect, "NativeEffect", 10, render, http, time, secret,
                     device, serverSentEvents, storage, clipboard, navigation, commandFeed);
ORVELLA_WIRE_DECLARE(orvella::app::Requests);
