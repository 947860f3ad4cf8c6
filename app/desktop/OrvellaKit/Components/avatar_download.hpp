// Fetching the picture behind an "https" link offered as an avatar: the raw bytes, bounded in
// size and time, for the editor to turn into the avatar's PNG.
#pragma once

#include <QNetworkAccessManager>
#include <QUrl>
#include <chrono>
#include <cstdint>
#include <functional>

#include "app/desktop/OrvellaKit/Components/avatar_editor_view.hpp"

namespace orvella::kit {

// How long a download may wait for the server without receiving anything.
inline constexpr std::chrono::milliseconds avatar_download_timeout{30'000};

// The body at `url`, asked for as an image. A link that is no acceptable address is `Invalid`,
// a file link `DownloadFailed`. The answer must be 2xx from an "https" address after every
// redirection, else `DownloadFailed`; an announced length beyond `maximum_bytes` is `TooLarge`
// before any of the body is read, and so is a body that grows past it. A transfer error or
// `timeout` without data is `DownloadFailed`. `done` is called once, on the thread of `network`.
void download_avatar_image(QNetworkAccessManager& network, const QUrl& url,
                           std::uint64_t maximum_bytes, std::function<void(AvatarLoad)> done,
                           std::chrono::milliseconds timeout = avatar_download_timeout);

}  // namespace orvella::kit
