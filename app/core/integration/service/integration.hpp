// integration::integration::Integration: the request-and-answer desk of the open workspace. It
// never answers a request directly: it files the answer under the request's identifier, asks for
// a render, and drops the answer once acknowledged or 5 seconds after filing it. A request whose
// identifier the service still holds is dropped with a warning.
#pragma once

#include <unordered_map>

#include "app/core/effects/time/time_request.hpp"
#include "app/core/integration/integration_event.hpp"
#include "app/core/integration/query/read.hpp"
#include "app/core/integration/service/response.hpp"
#include "app/core/runtime/command.hpp"

namespace orvella::integration::integration {

struct RetainedResponse {
    Response response;
    effects::time::TimerId timer;
};

class Integration {
  public:
    using Command = runtime::Command<IntegrationEvent>;

    // Queries read against `context`; the service's own events (the timers' outcomes) come back
    // as integration events.
    Command update(IntegrationEvent event, const query::ReadContext& context);

    // The answers filed, by request, in no meaningful order.
    const std::unordered_map<request::RequestId, RetainedResponse>& responses() const {
        return responses_;
    }

  private:
    bool contains(const request::RequestId& id) const;
    Command retain(const request::RequestId& id, Response response);
    Command acknowledge(const request::RequestId& id);
    Command timer_elapsed(const request::RequestId& id, const effects::time::TimeResponse& outcome);

    std::unordered_map<request::RequestId, RetainedResponse> responses_;
};

}  // namespace orvella::integration::integration
