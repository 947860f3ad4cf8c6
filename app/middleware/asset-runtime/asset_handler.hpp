// asset_runtime::AssetHandler: the asset worker thread and its queue. The worker keeps the
// identity it opened for the session between requests, until the session is locked or signed out.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/core/runtime/worker.hpp"
#include "app/middleware/asset-runtime/process_request.hpp"
#include "app/middleware/asset-runtime/session_identity.hpp"

namespace orvella::asset_runtime {

inline constexpr char log_target[] = "asset_runtime";

struct AssetProcessor {
    using Request = effects::asset::AssetRequest;
    using Response = effects::asset::AssetResponse;
    static constexpr std::string_view log_target = asset_runtime::log_target;

    // Moves the request on rather than copying the picture it carries; its trace is trivially
    // copyable, so the moved-from request still labels a failure answer.
    Response process(Request& request) { return process_request(identity, std::move(request)); }
    static_assert(std::is_trivially_copyable_v<effects::document::DocumentTrace>);
    static Response failure(const Request& request, std::string message) {
        return failure_response(request, std::move(message));
    }

    SessionIdentity identity;
};

using AssetHandler = runtime::WorkerHandler<AssetProcessor>;

}  // namespace orvella::asset_runtime

// Instantiated once, in asset_worker.cpp, rather than in every file that routes.
extern template class orvella::runtime::WorkerHandler<orvella::asset_runtime::AssetProcessor>;
