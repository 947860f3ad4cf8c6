/*
 * Runs one blocking GET on a thread and turns its callbacks into responses for `deliver_`. The
 * response handler judges the status, the content receiver feeds the body through the splitter,
 * and whatever ended the transfer is reported from one `failure` once Get returns. Two atomics tie
 * the thread to the destructor: `stopping_` makes the callbacks end the transfer, and `finished_`
 * tells the destructor that it can join.
 */
#include "tests/support/event_stream.hpp"

#include <httplib.h>

#include <chrono>
#include <optional>
#include <span>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/sse/sse_splitter.hpp"
#include "app/core/effects/sse/event_bounds.hpp"
#include "tests/support/http_transport.hpp"

namespace orvella::testing::support {

using effects::sse::SseFailReason;
using effects::sse::SseRequest;
using effects::sse::SseResponse;

namespace {}  // namespace

EventStream::EventStream(const SseRequest::Open& request, Deliver deliver)
    : deliver_(std::move(deliver)) {
    const auto address = http_address(request.url);
    if (!address) {
        deliver_({SseResponse::Disconnected{{SseFailReason::StreamError{"invalid URL"}}}});
        deliver_({SseResponse::Closed{}});
        // No client or thread exists on this path, so the flag keeps the destructor out of its
        // loop, which would call stop() through a null `client_`.
        finished_ = true;
        return;
    }
    client_ = std::make_unique<httplib::Client>(address->origin);
    client_->set_read_timeout(60, 0);
    // The request is captured by copy, since the thread outlives the constructor's reference
    // parameter.
    thread_ = std::thread([this, request, target = address->target] {
        httplib::Headers headers{{"Accept", "text/event-stream"}, {"Cache-Control", "no-cache"}};
        if (request.bearer_token) {
            headers.emplace("Authorization", "Bearer " + *request.bearer_token);
        }
        capabilities::sse::SseSplitter splitter(
            {effects::sse::bounds::largest_line_bytes, effects::sse::bounds::largest_event_bytes});
        std::optional<SseFailReason> failure;
        const auto result = client_->Get(
            target, headers,
            [this, &failure](const httplib::Response& response) {
                // A 404 is kept as HttpError 404 and false ends the transfer, so no `Opened` is
                // delivered and no body is read.
                if (response.status >= 400) {
                    failure = SseFailReason{
                        SseFailReason::HttpError{static_cast<std::uint16_t>(response.status)}};
                    return false;
                }
                deliver_({SseResponse::Opened{}});
                return !stopping_;
            },
            [this, &splitter, &failure](const char* data, std::size_t length) {
                const std::span bytes(reinterpret_cast<const std::uint8_t*>(data), length);
                const bool within_bound =
                    splitter.feed(bytes, [this](std::vector<std::uint8_t> chunk) {
                        if (!stopping_) {
                            deliver_({SseResponse::Chunk{std::move(chunk)}});
                        }
                        return !stopping_.load();
                    });
                if (!within_bound) {
                    failure = SseFailReason{SseFailReason::StreamError{"event too large"}};
                }
                return within_bound && !stopping_;
            });
        if (!stopping_) {
            // A reason set by a callback wins over Get's own result, which would only tell that
            // the transfer was cancelled. A transfer that completes normally is still reported as
            // a disconnection.
            if (!failure) {
                failure =
                    result ? SseFailReason{SseFailReason::StreamError{"server closed connection"}}
                           : SseFailReason{
                                 SseFailReason::StreamError{httplib::to_string(result.error())}};
            }
            deliver_({SseResponse::Disconnected{std::move(*failure)}});
            deliver_({SseResponse::Closed{}});
        }
        // Set after the last delivery, because the destructor stops calling stop() once it sees
        // this.
        finished_ = true;
    });
}

EventStream::~EventStream() {
    stopping_ = true;
    // A stop that comes before the transfer has begun finds nothing to end: repeat until the
    // thread has seen it.
    while (!finished_) {
        client_->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace orvella::testing::support
