/*
 * Carries one request to its final answer. send() takes a pooled or new connection and points its
 * listener at the on_ methods, which pass the head and body to the callbacks, or change request_
 * and call send() again for a redirect or a retry. Results are reported through finish(), at most
 * once and not after abort(). One idle timer serves all hops and restarts on activity.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/transfer.hpp"

#include <malloc.h>

#include <algorithm>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/request_message.hpp"

namespace orvella::capabilities::network {
namespace {

bool same_origin(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host() == b.host() &&
           a.port(a.scheme() == "https" ? 443 : 80) == b.port(b.scheme() == "https" ? 443 : 80);
}

bool is_redirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Sending these twice does what sending them once does.
bool is_idempotent(const std::string& method) {
    return method == "GET" || method == "HEAD" || method == "PUT" || method == "DELETE" ||
           method == "OPTIONS" || method == "TRACE";
}

}  // namespace

// glibc holds on to freed heap memory for later allocations; this hands back what it can, and 0
// asks for no spare room at the top.
void return_freed_memory() {
    malloc_trim(0);
}

Transfer::Transfer(ConnectionPool& pool, TransferRequest request, TransferCallbacks callbacks,
                   TransferSettings settings)
    : pool_(pool),
      request_(std::move(request)),
      callbacks_(std::move(callbacks)),
      settings_(settings) {
    idle_.setSingleShot(true);
    QObject::connect(&idle_, &QTimer::timeout, [this] {
        finish(TransferFailure{TransferFailure::Kind::timeout, "timed out", 0});
    });
    send(false);
}

Transfer::~Transfer() {
    abort();
}

// Once done_ is set, finish() and on_body() do nothing. The exchange leaves nothing to detach for
// a second call, such as the destructor's after finish().
void Transfer::abort() {
    done_ = true;
    idle_.stop();
    if (const auto connection = std::exchange(connection_, nullptr)) {
        // Closed unless its response ended: the server's unread bytes go with it.
        connection->detach();
    }
}

void Transfer::fail(std::string message, int code) {
    finish(TransferFailure{TransferFailure::Kind::io, std::move(message), code});
}

void Transfer::send(bool fresh) {
    const auto endpoint = endpoint_for(request_.url);
    auto message = request_message(request_, endpoint);
    // The timer is the context of the queued call, so Qt drops the call if the transfer is
    // destroyed first.
    if (!message) {
        // Failed on a later turn: nothing is answered inside the call that asked.
        QMetaObject::invokeMethod(
            &idle_, [this] { fail("a request header cannot be sent as it stands"); },
            Qt::QueuedConnection);
        return;
    }
    // A retry passes over the pool, where another kept connection might be just as stale.
    connection_ = fresh ? nullptr : pool_.take(endpoint);
    if (!connection_) {
        connection_ = Connection::open(endpoint, settings_.read_ahead_bytes);
    }
    connection_->exchange(
        std::move(*message), request_.method != "HEAD",
        ConnectionListener{
            .head = [this](ResponseHead head) { on_head(std::move(head)); },
            .body = [this](std::string_view bytes) { on_body(bytes); },
            .end = [this] { on_end(); },
            .failed = [this](ConnectionFailure failure) { on_failed(std::move(failure)); },
            .activity = [this] { idle_.start(); },
        });
    // Sets the interval that the restarts without an argument reuse.
    idle_.start(settings_.idle_timeout);
}

void Transfer::on_head(ResponseHead head) {
    idle_.start();
    // A redirect status without a Location header is delivered like any other response.
    if (is_redirect(head.status)) {
        const auto location =
            std::find_if(head.headers.begin(), head.headers.end(),
                         [](const auto& h) { return same_header_name(h.first, "location"); });
        if (location != head.headers.end()) {
            follow_redirect(head.status, location->second);
            return;
        }
    }
    head_delivered_ = true;
    std::vector<effects::http::HttpHeader> headers;
    headers.reserve(head.headers.size());
    for (auto& [name, value] : head.headers) {
        headers.push_back({std::move(name), std::move(value)});
    }
    callbacks_.head(head.status, std::move(headers));
}

void Transfer::on_body(std::string_view bytes) {
    if (done_ || !head_delivered_) {
        return;
    }
    // A view for the length of the call: the callback copies what it keeps.
    callbacks_.data(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void Transfer::on_end() {
    // Handed over before finish(), whose abort() would otherwise detach the connection.
    pool_.keep(std::exchange(connection_, nullptr));
    finish(std::nullopt);
}

void Transfer::on_failed(ConnectionFailure failure) {
    // Asked before connection_ is cleared, since the answer depends on it.
    const bool again = failure.before_response && may_send_again();
    connection_ = nullptr;
    if (again) {
        // The server closed a kept connection as the request went out.
        sent_again_ = true;
        send(true);
        return;
    }
    fail(std::move(failure.message), failure.code);
}

bool Transfer::may_send_again() const {
    return connection_ && connection_->reused() && !sent_again_ &&
           (is_idempotent(request_.method) || !connection_->wrote());
}

void Transfer::follow_redirect(int status, const std::string& location) {
    if (const auto connection = std::exchange(connection_, nullptr)) {
        connection->detach();
    }
    // With a limit of 5, the sixth redirect fails.
    if (++redirects_ > settings_.max_redirects) {
        fail("too many redirects");
        return;
    }
    const auto target =
        request_.url.resolved(QUrl::fromEncoded(QByteArray::fromStdString(location)));
    if (!target.isValid() || (target.scheme() != "http" && target.scheme() != "https")) {
        fail("redirect to an unsupported location");
        return;
    }
    // Compared before request_.url is replaced. The header is erased from the request itself, so
    // it stays gone even if a later hop returns to the first origin.
    if (!same_origin(request_.url, target)) {
        std::erase_if(request_.headers, [](const auto& header) {
            return same_header_name(header.name, "authorization");
        });
    }
    // 307 and 308 repeat the method and body unchanged.
    if (status == 303 || ((status == 301 || status == 302) && request_.method == "POST")) {
        request_.method = "GET";
        request_.body.clear();
    }
    request_.url = target;
    // Each hop gets its own single retry.
    sent_again_ = false;
    send(false);
}

void Transfer::finish(std::optional<TransferFailure> failure) {
    if (done_) {
        return;
    }
    // Sets done_ before the callback runs, so nothing can report a second result.
    abort();
    callbacks_.finished(std::move(failure));
}

}  // namespace orvella::capabilities::network
