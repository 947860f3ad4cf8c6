/*
 * Runs one event stream at a time: a request first cancels the stream before it, then opens its
 * own on a later turn of the main queue. The transfer's callbacks drive the stream, passing the
 * body through the splitter and the resulting events to the resolver. Answering the resolver can
 * lead straight back into execute() and end the very stream that is answering, so the concluded
 * flag is tested again after answers. That flag also keeps anything from following the final
 * `closed`.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/sse/sse_executor.hpp"

#include <fmt/format.h>

#include <QUrl>
#include <optional>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/diagnostic_location.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "lib/log/log.hpp"

namespace orvella::capabilities::sse {

using effects::sse::SseFailReason;
using effects::sse::SseRequest;
using effects::sse::SseResponse;
using log_category::sse;

// One `open` request's stream, from waiting to concluded; resolves `closed` exactly once.
class SseStream {
  public:
    SseStream(Resolver& resolver, std::uint32_t request_id, SseSettings settings)
        : resolver_(resolver),
          request_id_(request_id),
          settings_(settings),
          splitter_(settings.bounds) {}

    void open(network::ConnectionPool& connections, const SseRequest::Open& request) {
        // The opening is posted, so a newer request may have cancelled this stream before its turn
        // came; no connection is made then.
        if (concluded_) {
            return;
        }
        ORVELLA_LOG_DEBUG(sse, fmt::format("opening SSE connection location={}",
                                           diagnostic_network_location(request.url)));
        const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
        if (request.url.empty() || !url.isValid() ||
            (url.scheme() != "http" && url.scheme() != "https")) {
            ORVELLA_LOG_ERROR(sse, "rejected SSE request with invalid URL");
            disconnect({SseFailReason::StreamError{"invalid URL"}});
            return;
        }
        std::vector<effects::http::HttpHeader> headers{{"Accept", "text/event-stream"},
                                                       {"Cache-Control", "no-cache"}};
        if (request.bearer_token) {
            headers.push_back({"Authorization", "Bearer " + *request.bearer_token});
        }
        // The callbacks hold a bare pointer to this stream, so the stream must outlive any
        // callback that is running. That is why execute() puts off releasing a cancelled one.
        transfer_ = std::make_unique<network::Transfer>(
            connections, network::TransferRequest{"GET", url, std::move(headers), {}},
            network::TransferCallbacks{
                .head = [this](std::uint16_t status, auto) { on_head(status); },
                .data = [this](const QByteArray& bytes) { on_data(bytes); },
                .finished =
                    [this](std::optional<network::TransferFailure> failure) {
                        on_finished(std::move(failure));
                    }},
            settings_.transfer);
    }

    // Ends the stream without another word but its `closed`.
    void cancel() {
        // There is no transfer yet when the stream is cancelled before its posted opening ran, or
        // when its URL was refused.
        if (transfer_) {
            transfer_->abort();
        }
        conclude();
    }

    bool concluded() const { return concluded_; }

  private:
    void on_head(std::uint16_t status) {
        // Only the status decides: 399 would still be reported as opened, 400 is a rejection. The
        // transfer is aborted first, so the body of an error answer is not read as events.
        if (status >= 400) {
            ORVELLA_LOG_ERROR(sse, fmt::format("SSE connection rejected status={}", status));
            transfer_->abort();
            disconnect({SseFailReason::HttpError{status}});
            return;
        }
        ORVELLA_LOG_INFO(sse, "SSE connection established");
        resolve({SseResponse::Opened{}});
    }

    // The events of one read reach the core together, in chunks no larger than one event may
    // be: a flood of events costs the core a step per read, not one per event.
    void on_data(const QByteArray& bytes) {
        const std::span<const std::uint8_t> view(
            reinterpret_cast<const std::uint8_t*>(bytes.data()),
            static_cast<std::size_t>(bytes.size()));
        std::vector<std::uint8_t> events;
        // Sends what has been gathered and leaves the vector empty for the next events of the same
        // read. The result tells the splitter whether to go on.
        const auto hand_over = [this, &events] {
            if (!events.empty()) {
                resolve({SseResponse::Chunk{std::exchange(events, {})}});
            }
            // A request the core sent in reaction may have ended this stream.
            return !concluded_;
        };
        const bool within_bound = splitter_.feed(view, [&](std::vector<std::uint8_t> event) {
            // The usual read holds one event: it is taken over, not copied.
            if (events.empty()) {
                events = std::move(event);
            } else {
                events.insert(events.end(), event.begin(), event.end());
            }
            // Events are gathered until their total reaches the bound of one event, then handed
            // over at once. With a bound of 100, events of 30 and 40 bytes wait together for the
            // end of the read. A false from here stops the splitter, which still returns true, so
            // a cancelled stream is not taken for an oversized one.
            return events.size() < settings_.bounds.max_event_bytes || hand_over();
        });
        // Sends the remainder before any failure is reported, so complete events that came ahead
        // of an oversized one still reach the core.
        hand_over();
        // The hand-over just above may have ended the stream; its failure is then of no interest
        // to the core.
        if (!within_bound && !concluded_) {
            ORVELLA_LOG_ERROR(sse, "SSE stream failed category=transport");
            transfer_->abort();
            network::return_freed_memory();
            disconnect({SseFailReason::StreamError{"event too large"}});
        }
    }

    // An event stream has no regular end, so a clean finish is also reported as a disconnect, with
    // a message of its own.
    void on_finished(std::optional<network::TransferFailure> failure) {
        if (!failure) {
            ORVELLA_LOG_INFO(sse, "SSE stream disconnected by server");
            disconnect({SseFailReason::StreamError{"server closed connection"}});
            return;
        }
        ORVELLA_LOG_ERROR(sse, "SSE stream failed category=transport");
        disconnect({SseFailReason::StreamError{failure->message}});
    }

    void disconnect(SseFailReason reason) {
        // The core may answer this with a new request that cancels the stream; conclude() then
        // finds it concluded and sends no second `closed`.
        resolve({SseResponse::Disconnected{std::move(reason)}});
        conclude();
    }

    void conclude() {
        if (!concluded_) {
            // Set before the answer goes out: a call that comes back into this stream while
            // `closed` is being delivered must already find it concluded.
            concluded_ = true;
            resolver_.answer(request_id_, SseResponse{SseResponse::Closed{}});
        }
    }

    void resolve(const SseResponse& response) {
        if (!concluded_) {
            resolver_.answer(request_id_, response);
        }
    }

    Resolver& resolver_;
    std::uint32_t request_id_;
    SseSettings settings_;
    SseSplitter splitter_;
    std::unique_ptr<network::Transfer> transfer_;
    bool concluded_ = false;
};

SseExecutor::SseExecutor(Resolver& resolver, network::ConnectionPool& connections,
                         SseSettings settings)
    : resolver_(resolver),
      connections_(connections),
      settings_(settings),
      lifetime_(std::make_shared<SseExecutor*>(this)) {}

SseExecutor::~SseExecutor() = default;

void SseExecutor::execute(std::uint32_t request_id, const SseRequest& request) {
    // Emptying the member first means the old stream is no longer the current one while its
    // `closed` is delivered.
    if (auto previous = std::exchange(stream_, nullptr)) {
        previous->cancel();
        // Its callbacks may be running further up this very stack: release it on a later turn.
        post_to_main([previous] {});
    }
    const std::weak_ptr<SseExecutor*> weak = lifetime_;
    if (const auto* open = orvella::get_if<SseRequest::Open>(&request.value)) {
        stream_ = std::make_shared<SseStream>(resolver_, request_id, settings_);
        // The task holds only weak pointers, so it does nothing once the executor is gone or the
        // stream has been released. The request is copied because the caller's reference need not
        // last until then.
        post_to_main([weak, stream = std::weak_ptr<SseStream>(stream_), open = *open] {
            const auto alive = weak.lock();
            if (const auto current = stream.lock(); alive && current) {
                current->open((*alive)->connections_, open);
            }
        });
        return;
    }
    // Any request other than an opening has no stream of its own, so its `closed` is sent from
    // here, also on a later turn.
    post_to_main([weak, request_id] {
        if (const auto alive = weak.lock()) {
            (*alive)->resolver_.answer(request_id, SseResponse{SseResponse::Closed{}});
        }
    });
}

}  // namespace orvella::capabilities::sse
