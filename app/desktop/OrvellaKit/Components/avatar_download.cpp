#include "app/desktop/OrvellaKit/Components/avatar_download.hpp"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>
#include <optional>

namespace orvella::kit {
namespace {

struct Transfer {
    // The address asked for, moved by each redirection followed.
    QUrl address;
    QByteArray body;
    bool answered = false;
};

// What the response's head alone says against it.
std::optional<AvatarSelectionError> head_refusal(const QNetworkReply& reply,
                                                 const Transfer& transfer,
                                                 std::uint64_t maximum_bytes) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299 ||
        transfer.address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        return AvatarSelectionError::DownloadFailed;
    }
    const auto length = reply.header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toULongLong() > maximum_bytes) {
        return AvatarSelectionError::TooLarge;
    }
    return std::nullopt;
}

}  // namespace

void download_avatar_image(QNetworkAccessManager& network, const QUrl& url,
                           std::uint64_t maximum_bytes, std::function<void(AvatarLoad)> done,
                           std::chrono::milliseconds timeout) {
    const auto source = avatar_image_source(url);
    if (!source) {
        done(AvatarSelectionError::Invalid);
        return;
    }
    if (source->kind != AvatarImageSource::Kind::Remote) {
        done(AvatarSelectionError::DownloadFailed);
        return;
    }
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "image/*");
    request.setTransferTimeout(static_cast<int>(timeout.count()));
    auto* reply = network.get(request);
    auto transfer = std::make_shared<Transfer>(Transfer{url, {}, false});
    // The first answer ends the transfer; aborting reports a finish that is then ignored.
    const auto answer = [reply, transfer, done = std::move(done)](AvatarLoad load) {
        if (transfer->answered) {
            return;
        }
        transfer->answered = true;
        reply->abort();
        reply->deleteLater();
        done(std::move(load));
    };
    // Never more than the limit is kept: the body is refused once it would pass it.
    const auto take = [reply, transfer, maximum_bytes, answer] {
        const auto chunk = reply->readAll();
        if (static_cast<std::uint64_t>(transfer->body.size()) + chunk.size() > maximum_bytes) {
            answer(AvatarSelectionError::TooLarge);
            return false;
        }
        transfer->body += chunk;
        return true;
    };
    QObject::connect(reply, &QNetworkReply::redirected, reply,
                     [transfer](const QUrl& to) { transfer->address = to; });
    QObject::connect(
        reply, &QNetworkReply::metaDataChanged, reply, [reply, transfer, maximum_bytes, answer] {
            // A redirection's head comes before it is followed: the answer it leads to counts,
            // and the finish judges one that was not followed.
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (status >= 300 && status <= 399) {
                return;
            }
            if (const auto refusal = head_refusal(*reply, *transfer, maximum_bytes)) {
                answer(*refusal);
            }
        });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [take] { take(); });
    QObject::connect(
        reply, &QNetworkReply::finished, reply, [reply, transfer, maximum_bytes, answer, take] {
            if (reply->error() != QNetworkReply::NoError) {
                answer(AvatarSelectionError::DownloadFailed);
            } else if (const auto refusal = head_refusal(*reply, *transfer, maximum_bytes)) {
                answer(*refusal);
            } else if (take()) {
                answer(transfer->body);
            }
        });
}

}  // namespace orvella::kit
