/*
 * Carries out HTTP requests as transfers on a shared connection pool. execute defers each request
 * to a later main-queue turn, start checks the URL and creates the transfer, and the transfer's
 * callbacks collect status, headers and body into one shared response until the finished callback
 * answers the core. Running transfers are kept in exchanges_ under a number of their own, and are
 * erased from there a turn after they conclude. A body over the bound set for its request is
 * refused instead of being collected.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/http/http_executor.hpp"

#include <fmt/format.h>

#include <QUrl>
#include <optional>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/diagnostic_location.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "lib/log/log.hpp"

namespace orvella::capabilities::http {
namespace {

using effects::http::HttpError;
using effects::http::HttpResponse;
using effects::http::HttpResult;
using log_category::http;

HttpResult failure(HttpError error) {
    return {HttpResult::Err{std::move(error)}};
}

// The body length a reply's Content-Length announces; none without a readable one.
std::optional<std::uint64_t> announced_length(
    const std::vector<effects::http::HttpHeader>& headers) {
    // The first Content-Length header decides, whatever its letter case. A value of " 120 " gives
    // 120, while "12a" gives none and later headers are not tried.
    for (const auto& header : headers) {
        if (QByteArray::fromStdString(header.name).compare("content-length", Qt::CaseInsensitive) ==
            0) {
            bool ok = false;
            const auto length = QByteArray::fromStdString(header.value).trimmed().toULongLong(&ok);
            return ok ? std::optional<std::uint64_t>(length) : std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

HttpExecutor::HttpExecutor(Resolver& resolver, network::ConnectionPool& connections,
                           HttpSettings settings)
    : resolver_(resolver),
      connections_(connections),
      settings_(settings),
      lifetime_(std::make_shared<HttpExecutor*>(this)) {}

HttpExecutor::~HttpExecutor() = default;

void HttpExecutor::execute(std::uint32_t request_id, const effects::http::HttpEffect& effect) {
    // The request is copied into the closure because the effect is a reference that need not
    // outlive this call. If the executor has gone by the time the turn comes, the request is
    // dropped without an answer.
    post_to_main([weak = std::weak_ptr<HttpExecutor*>(lifetime_), request_id,
                  request = effect.request, dependency = effect.response_dependency] {
        const auto alive = weak.lock();
        if (!alive) {
            return;
        }
        ORVELLA_LOG_DEBUG(http, fmt::format("sending method={} location={}", request.method,
                                            diagnostic_network_location(request.url)));
        ORVELLA_LOG_DEBUG(
            http,
            fmt::format("HTTP response dependency={}",
                        dependency == effects::http::ResponseDependency::Required ? "required"
                                                                                  : "independent"));
        (*alive)->start(request_id, request);
    });
}

void HttpExecutor::start(std::uint32_t request_id, effects::http::HttpRequest request) {
    // Strict mode rejects a malformed URL where Qt's default mode would try to repair it.
    const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
    if (request.url.empty() || !url.isValid()) {
        ORVELLA_LOG_ERROR(http, "rejected HTTP request with invalid URL");
        answer(request_id, failure({HttpError::Url{"Invalid URL"}}));
        return;
    }
    if (url.scheme() != "http" && url.scheme() != "https") {
        answer(request_id, failure({HttpError::Io{"Not an HTTP response"}}));
        return;
    }
    const auto exchange = next_exchange_++;
    // Shared, because the head, data and finished callbacks each hold it and fill or read the same
    // response.
    auto response = std::make_shared<HttpResponse>();
    // Ends the exchange on a later turn: a transfer is never destroyed inside its own callback.
    auto conclude = [this, exchange, request_id,
                     weak = std::weak_ptr<HttpExecutor*>(lifetime_)](HttpResult result) {
        // Posted ahead of the answer: the core may react to that answer with another HTTP request,
        // which execute posts as well, so the finished transfer is erased before the new one
        // starts.
        post_to_main([weak, exchange] {
            if (const auto alive = weak.lock()) {
                (*alive)->exchanges_.erase(exchange);
            }
        });
        answer(request_id, result);
    };
    const auto location = diagnostic_network_location(request.url);
    // Worked out now, with the location above, because the request's fields are moved into the
    // transfer at the end of this method.
    const auto bound = settings_.body_bound(request);
    // Ends the exchange at once, keeping nothing of the body.
    auto refuse = [this, response, exchange, bound] {
        ORVELLA_LOG_ERROR(http, fmt::format("refused HTTP response body over {} bytes", bound));
        // Swapping with an empty vector releases the storage, whereas clear() would keep the
        // capacity.
        std::vector<std::uint8_t>().swap(response->body);
        // The lookup throws for an unknown number, so the transfer must already be stored, which
        // holds as long as no callback runs inside the Transfer constructor.
        exchanges_.at(exchange)->fail("response body too large");
        network::return_freed_memory();
    };
    network::TransferCallbacks callbacks{
        .head =
            [response, bound, refuse](std::uint16_t status,
                                      std::vector<effects::http::HttpHeader> headers) {
                response->status = status;
                response->headers = std::move(headers);
                // An announced length over the bound is refused before any of the body is stored.
                // With a bound of 1000, a length of 1000 goes on and 1001 is refused; without a
                // readable length the data callback does the limiting.
                if (const auto length = announced_length(response->headers);
                    length && *length > bound) {
                    refuse();
                }
            },
        .data =
            [response, bound, refuse](const QByteArray& bytes) {
                // Checked before the bytes are added, so the stored body does not grow past the
                // bound. With a bound of 1000 and 900 bytes held, a chunk of 100 is taken, while
                // one of 101 is refused and the 900 are discarded as well.
                if (response->body.size() + static_cast<std::size_t>(bytes.size()) > bound) {
                    refuse();
                    return;
                }
                response->body.insert(response->body.end(), bytes.begin(), bytes.end());
            },
        .finished =
            [response, conclude, location](std::optional<network::TransferFailure> failed) {
                // Success means the transfer completed, whatever the status: a 404 reaches the
                // core as Ok with its code and body.
                if (!failed) {
                    ORVELLA_LOG_DEBUG(
                        http, fmt::format("received code={} at={} size={}", response->status,
                                          location, response->body.size()));
                    // Moves the response out of the shared object, so the log line above has to
                    // read the status and size first.
                    conclude({HttpResult::Ok{std::move(*response)}});
                } else if (failed->kind == network::TransferFailure::Kind::timeout) {
                    ORVELLA_LOG_ERROR(http, "HTTP request timed out");
                    conclude(failure({HttpError::Timeout{}}));
                } else {
                    ORVELLA_LOG_ERROR(
                        http, fmt::format("HTTP request failed category=io code={}", failed->code));
                    conclude(failure({HttpError::Io{failed->message}}));
                }
            },
    };
    exchanges_.emplace(
        exchange, std::make_unique<network::Transfer>(
                      connections_,
                      network::TransferRequest{std::move(request.method), url,
                                               std::move(request.headers), std::move(request.body)},
                      std::move(callbacks), settings_.transfer));
}

void HttpExecutor::answer(std::uint32_t request_id, const HttpResult& result) {
    resolver_.answer(request_id, result);
}

}  // namespace orvella::capabilities::http
