// identity_runtime::IdentityHandler: the identity worker thread and its queue.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "app/core/effects/effect.hpp"
#include "app/core/runtime/worker.hpp"
#include "app/middleware/identity-runtime/process_request.hpp"

namespace orvella::identity_runtime {

struct IdentityProcessor {
    using Request = effects::identity::IdentityRequest;
    using Response = effects::identity::IdentityResponse;
    static constexpr std::string_view log_target = "identity_runtime";

    // Works on a copy: the pending request stays with the worker for resolving.
    Response process(const Request& request) { return process_request(request); }
    static Response failure(const Request& request, std::string message) {
        return failure_response(request, std::move(message));
    }
};

using IdentityHandler = runtime::WorkerHandler<IdentityProcessor>;

}  // namespace orvella::identity_runtime
