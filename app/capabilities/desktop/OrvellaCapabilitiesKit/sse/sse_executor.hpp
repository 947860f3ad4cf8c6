// Holds the core's one event stream: reports its opening, each event's raw bytes, its rejection
// or failure, and always last `closed`. Every new request ends the stream there is first, whose
// `closed` reaches the core before anything of the new request.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/executors.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/resolver.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/transfer.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/sse/sse_splitter.hpp"
#include "app/core/effects/sse/event_bounds.hpp"

namespace orvella::capabilities::sse {

struct SseSettings {
    network::TransferSettings transfer;
    // A line or an event that grows past these fails the stream: the server sends none so long.
    SseBounds bounds{effects::sse::bounds::largest_line_bytes,
                     effects::sse::bounds::largest_event_bytes};
};

class SseStream;

class SseExecutor final : public SseExecutorPort {
  public:
    SseExecutor(Resolver& resolver, network::ConnectionPool& connections,
                SseSettings settings = {});
    ~SseExecutor() override;
    void execute(std::uint32_t request_id, const effects::sse::SseRequest& request) override;

  private:
    Resolver& resolver_;
    network::ConnectionPool& connections_;
    SseSettings settings_;
    std::shared_ptr<SseStream> stream_;
    std::shared_ptr<SseExecutor*> lifetime_;
};

}  // namespace orvella::capabilities::sse
