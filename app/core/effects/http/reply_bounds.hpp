// The largest body a reply of each kind of server request can legitimately hold. The shell
// refuses a reply past its bound before reading on, as it refuses an unreadable one, and the
// core retries it as it retries any transient answer; so no reply, however long, fills memory.
#pragma once

#include <cstddef>
#include <string_view>

#include "app/core/effects/http/endpoint.hpp"
#include "app/core/effects/http/http.hpp"

namespace orvella::effects::http::bounds {

// A listing of workspace versions: the one reply that grows with the workspace's history.
inline constexpr std::size_t largest_versions_listing_bytes = std::size_t{64} << 20;
// One asset: its encrypted bytes (at most the 5 MiB a device stores) as Base64 text, and its
// identifiers.
inline constexpr std::size_t largest_asset_bytes = std::size_t{8} << 20;
// Every other reply of the server API: a client snapshot, a session, a cursor, a refusal.
inline constexpr std::size_t largest_api_reply_bytes = std::size_t{4} << 20;

// The bound of the reply to `request`, by its method and endpoint.
inline std::size_t largest_reply_bytes(const HttpRequest& request) {
    if (request.method != "GET") {
        return largest_api_reply_bytes;
    }
    const std::string_view url = request.url;
    if (url.find(endpoint::asset_path) != std::string_view::npos) {
        return largest_asset_bytes;
    }
    if (url.find(endpoint::versions_after_path) != std::string_view::npos) {
        return largest_versions_listing_bytes;
    }
    return largest_api_reply_bytes;
}

}  // namespace orvella::effects::http::bounds
