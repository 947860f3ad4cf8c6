#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/transfer.hpp"

#include <malloc.h>

#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <cctype>
#include <utility>

namespace orvella::capabilities::network {
namespace {

bool same_name(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool same_origin(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host() == b.host() &&
           a.port(a.scheme() == "https" ? 443 : 80) == b.port(b.scheme() == "https" ? 443 : 80);
}

bool is_redirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Errors Qt reports for a complete reply with an HTTP error status; the reply is still a reply.
bool http_status_error(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return (code >= 201 && code <= 299) || (code >= 401 && code <= 499);
}

}  // namespace

void return_freed_memory() {
    malloc_trim(0);
}

Transfer::Transfer(QNetworkAccessManager& manager, TransferRequest request,
                   TransferCallbacks callbacks, TransferSettings settings)
    : manager_(manager),
      request_(std::move(request)),
      callbacks_(std::move(callbacks)),
      settings_(settings) {
    idle_.setSingleShot(true);
    QObject::connect(&idle_, &QTimer::timeout, [this] {
        finish(TransferFailure{TransferFailure::Kind::timeout, "timed out", 0});
    });
    send();
}

Transfer::~Transfer() {
    abort();
}

void Transfer::abort() {
    done_ = true;
    idle_.stop();
    if (reply_) {
        // Only this transfer's connections: the reply's own ones to Qt's network thread carry the
        // abort, and without them an abandoned reply is read to its end.
        QObject::disconnect(reply_, nullptr, &idle_, nullptr);
        // Aborted on a later turn: here it could run inside one of the reply's own signals, which
        // Qt does not expect. Aborting closes the connection, the server's unread bytes with it.
        QMetaObject::invokeMethod(
            reply_.data(),
            [reply = reply_] {
                reply->abort();
                reply->deleteLater();
            },
            Qt::QueuedConnection);
        reply_ = nullptr;
    }
}

void Transfer::fail(std::string message, int code) {
    finish(TransferFailure{TransferFailure::Kind::io, std::move(message), code});
}

void Transfer::send() {
    QNetworkRequest request(request_.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // Names that differ only in case are one header whose values are joined in list order.
    std::vector<effects::http::HttpHeader> merged;
    for (const auto& header : request_.headers) {
        const auto same = std::find_if(merged.begin(), merged.end(), [&](const auto& m) {
            return same_name(m.name, header.name);
        });
        if (same == merged.end()) {
            merged.push_back(header);
        } else {
            same->value += "," + header.value;
        }
    }
    for (const auto& header : merged) {
        request.setRawHeader(QByteArray::fromStdString(header.name),
                             QByteArray::fromStdString(header.value));
    }
    const auto method = QByteArray::fromStdString(request_.method);
    // A method whose request carries a body says how long it is, an empty one too: a server
    // reads a POST without a length until the connection closes.
    const bool carries_body = method == "POST" || method == "PUT" || method == "PATCH";
    if (request_.body.empty() && !carries_body) {
        reply_ = manager_.sendCustomRequest(request, method);
    } else {
        const QByteArray body(reinterpret_cast<const char*>(request_.body.data()),
                              static_cast<qsizetype>(request_.body.size()));
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        reply_ = manager_.sendCustomRequest(request, method, body);
    }
    reply_->setReadBufferSize(settings_.read_ahead_bytes);
    redirecting_ = false;
    // The idle timer is the context of every connection, so abort() can cut exactly these.
    QObject::connect(reply_, &QNetworkReply::metaDataChanged, &idle_, [this] { on_head(); });
    QObject::connect(reply_, &QNetworkReply::readyRead, &idle_, [this] { on_ready_read(); });
    QObject::connect(reply_, &QNetworkReply::finished, &idle_, [this] { on_finished(); });
    QObject::connect(reply_, &QNetworkReply::uploadProgress, &idle_, [this] { idle_.start(); });
    idle_.start(settings_.idle_timeout);
}

void Transfer::on_head() {
    idle_.start();
    const auto status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || head_delivered_) {
        return;
    }
    if (is_redirect(status.toInt()) && reply_->hasRawHeader("Location")) {
        redirecting_ = true;
        return;
    }
    head_delivered_ = true;
    std::vector<effects::http::HttpHeader> headers;
    for (const auto& [name, value] : reply_->rawHeaderPairs()) {
        headers.push_back({name.toStdString(), value.toStdString()});
    }
    callbacks_.head(static_cast<std::uint16_t>(status.toInt()), std::move(headers));
}

void Transfer::on_ready_read() {
    idle_.start();
    if (!head_delivered_) {
        on_head();
    }
    if (done_) {
        return;
    }
    if (redirecting_) {
        reply_->readAll();
        return;
    }
    // A callback may end the transfer; read nothing more then.
    const auto bytes = reply_->readAll();
    if (!bytes.isEmpty() && head_delivered_) {
        callbacks_.data(bytes);
    }
}

void Transfer::on_finished() {
    if (done_) {
        return;
    }
    if (!head_delivered_) {
        on_head();
    }
    if (done_) {
        return;
    }
    if (redirecting_) {
        follow_redirect();
        return;
    }
    if (reply_->bytesAvailable() > 0) {
        on_ready_read();
        if (done_) {
            return;
        }
    }
    const auto error = reply_->error();
    if (error != QNetworkReply::NoError && !(head_delivered_ && http_status_error(error))) {
        fail(reply_->errorString().toStdString(), static_cast<int>(error));
        return;
    }
    if (!head_delivered_) {
        fail("Not an HTTP response");
        return;
    }
    finish(std::nullopt);
}

bool Transfer::follow_redirect() {
    const auto status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const auto target = reply_->url().resolved(QUrl::fromEncoded(reply_->rawHeader("Location")));
    reply_->deleteLater();
    reply_ = nullptr;
    if (++redirects_ > settings_.max_redirects) {
        fail("too many redirects");
        return false;
    }
    if (!target.isValid() || (target.scheme() != "http" && target.scheme() != "https")) {
        fail("redirect to an unsupported location");
        return false;
    }
    if (!same_origin(request_.url, target)) {
        std::erase_if(request_.headers,
                      [](const auto& header) { return same_name(header.name, "authorization"); });
    }
    if (status == 303 || ((status == 301 || status == 302) && request_.method == "POST")) {
        request_.method = "GET";
        request_.body.clear();
    }
    request_.url = target;
    send();
    return true;
}

void Transfer::finish(std::optional<TransferFailure> failure) {
    if (done_) {
        return;
    }
    abort();
    callbacks_.finished(std::move(failure));
}

}  // namespace orvella::capabilities::network
