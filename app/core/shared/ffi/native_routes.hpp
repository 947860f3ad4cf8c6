// Where each effect request goes: time-zone requests are answered inside the core at once,
// identity, document and asset requests are queued to their worker threads, and every other
// request is numbered, remembered until answered, and handed to the shell alone.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "app/core/runtime/resolver.hpp"
#include "app/core/runtime/runtime.hpp"
#include "app/core/runtime/worker_port.hpp"
#include "app/core/shared/ffi/core_shell.hpp"
#include "app/core/shared/ffi/pending_requests.hpp"

namespace orvella::model {
struct Event;
}  // namespace orvella::model

namespace orvella::shared::ffi {

using Outbound = runtime::OutboundRequest<model::Event>;

class NativeRoutes {
  public:
    // Starts the three worker threads; `core` answers time-zone requests and takes the workers'
    // answers, held only weakly.
    NativeRoutes(const std::weak_ptr<runtime::EffectResolver>& core,
                 std::unique_ptr<CoreShell> shell);
    NativeRoutes(const NativeRoutes&) = delete;
    NativeRoutes& operator=(const NativeRoutes&) = delete;
    ~NativeRoutes() { stop_workers(); }

    // Routes one request; runs on the thread that produced it, with no core lock held.
    void route(Outbound request);

    // Ends the worker threads and returns once they have ended; see WorkerHandler::stop.
    void stop_workers();

    // Decodes the shell's answer for the identifier; see PendingRequests::take_answer.
    Result<PendingRequests::Answer, PendingRequests::AnswerError> take_answer(
        std::uint32_t id, std::span<const std::uint8_t> bytes) {
        return pending_.take_answer(id, bytes);
    }

  private:
    void answer_timezone(Outbound request);
    void send_to_shell(Outbound request);

    PendingRequests pending_;
    // Before the workers, so it goes after them: their threads end before the shell's object is
    // given back.
    std::unique_ptr<CoreShell> shell_;
    // Identity, document and asset, each taking the requests of its own kind.
    std::array<std::unique_ptr<runtime::WorkerPort>, 3> workers_;
    std::weak_ptr<runtime::EffectResolver> core_;
};

}  // namespace orvella::shared::ffi
