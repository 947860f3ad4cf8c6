// identity_runtime::IdentityHandler: the identity worker thread and its queue. Identity work
// itself arrives with the identity requests; until then every request is answered empty.
#pragma once

#include <string>
#include <string_view>

#include "app/core/effects/effect.hpp"
#include "app/core/runtime/worker.hpp"

namespace orvella::identity_runtime {

struct IdentityProcessor {
    using Request = effects::identity::IdentityRequest;
    using Response = effects::identity::IdentityResponse;
    static constexpr std::string_view log_target = "identity_runtime";

    Response process(const Request&) { return {}; }
    static Response failure(const Request&, std::string) { return {}; }
};

using IdentityHandler = runtime::WorkerHandler<IdentityProcessor>;

}  // namespace orvella::identity_runtime
