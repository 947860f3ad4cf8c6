// One event stream carried out for real on a thread of its own, answered as the shell's executor
// answers: `opened` (or `disconnected` with the refusal's status), each event as one chunk cut at
// its blank line (the executor joins the events of one read, which the core reads alike),
// `disconnected` when the server ends the stream or the transfer fails, and `closed` last. Once
// stopped it delivers nothing more.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "app/core/effects/sse/sse.hpp"

namespace httplib {
class Client;
}

namespace orvella::testing::support {

class EventStream {
  public:
    using Deliver = std::function<void(effects::sse::SseResponse)>;

    // `deliver` runs on the stream's thread.
    EventStream(const effects::sse::SseRequest::Open& request, Deliver deliver);
    ~EventStream();
    EventStream(const EventStream&) = delete;
    EventStream& operator=(const EventStream&) = delete;

  private:
    Deliver deliver_;
    std::unique_ptr<httplib::Client> client_;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> finished_ = false;
    std::thread thread_;
};

}  // namespace orvella::testing::support
