// One executor per effect kind that is answered; the effect executor hands each request to the
// executor of its kind on the main thread.
#pragma once

#include <cstdint>

#include "app/core/effects/clipboard/clipboard.hpp"
#include "app/core/effects/device/device.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/navigation/navigation.hpp"
#include "app/core/effects/secret/secret.hpp"
#include "app/core/effects/sse/sse.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/effects/time/time_request.hpp"

namespace orvella::capabilities {

template <class Request>
class Executor {
  public:
    virtual ~Executor() = default;
    virtual void execute(std::uint32_t request_id, const Request& request) = 0;
};

using HttpExecutorPort = Executor<effects::http::HttpEffect>;
using TimeExecutorPort = Executor<effects::time::TimeRequest>;
using SecretExecutorPort = Executor<effects::secret::SecretRequest>;
using DeviceExecutorPort = Executor<effects::device::DeviceRequest>;
using SseExecutorPort = Executor<effects::sse::SseRequest>;
using StorageExecutorPort = Executor<effects::storage::StorageRequest>;
using ClipboardExecutorPort = Executor<effects::clipboard::ClipboardRequest>;
using NavigationExecutorPort = Executor<effects::navigation::NavigationOperation>;

}  // namespace orvella::capabilities
