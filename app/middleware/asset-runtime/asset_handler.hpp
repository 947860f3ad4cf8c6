// asset_runtime::AssetHandler: the asset worker thread and its queue. Asset work
// itself arrives with the asset requests; until then every request is answered empty.
#pragma once

#include <string>
#include <string_view>

#include "app/core/effects/effect.hpp"
#include "app/core/runtime/worker.hpp"

namespace orvella::asset_runtime {

struct AssetProcessor {
    using Request = effects::asset::AssetRequest;
    using Response = effects::asset::AssetResponse;
    static constexpr std::string_view log_target = "asset_runtime";

    Response process(const Request&) { return {}; }
    static Response failure(const Request&, std::string) { return {}; }
};

using AssetHandler = runtime::WorkerHandler<AssetProcessor>;

}  // namespace orvella::asset_runtime
