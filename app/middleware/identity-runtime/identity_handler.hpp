// identity_runtime::IdentityHandler: the identity worker thread and its queue.
#pragma once

#include "app/core/runtime/stateless_processor.hpp"
#include "app/core/runtime/worker.hpp"
#include "app/middleware/identity-runtime/process_request.hpp"

namespace orvella::identity_runtime {

inline constexpr char log_target[] = "identity_runtime";

using IdentityProcessor =
    runtime::StatelessProcessor<effects::identity::IdentityRequest,
                                effects::identity::IdentityResponse, &process_request,
                                &failure_response, log_target>;

using IdentityHandler = runtime::WorkerHandler<IdentityProcessor>;

}  // namespace orvella::identity_runtime

// Instantiated once, in identity_worker.cpp, rather than in every file that routes.
extern template class orvella::runtime::WorkerHandler<orvella::identity_runtime::IdentityProcessor>;
