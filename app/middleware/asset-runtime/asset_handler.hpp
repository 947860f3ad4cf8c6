// asset_runtime::AssetHandler: the asset worker thread and its queue.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "app/core/effects/effect.hpp"
#include "app/core/runtime/worker.hpp"
#include "app/middleware/asset-runtime/process_request.hpp"

namespace orvella::asset_runtime {

struct AssetProcessor {
    using Request = effects::asset::AssetRequest;
    using Response = effects::asset::AssetResponse;
    static constexpr std::string_view log_target = "asset_runtime";

    // Works on a copy: the pending request stays with the worker for resolving.
    Response process(const Request& request) { return process_request(request); }
    static Response failure(const Request& request, std::string message) {
        return failure_response(request, std::move(message));
    }
};

using AssetHandler = runtime::WorkerHandler<AssetProcessor>;

}  // namespace orvella::asset_runtime
