// identity_runtime::process_request: the identity worker's processing step. Every failure is an
// answer; a wrong passphrase has an answer of its own.
#pragma once

#include <string>

#include "app/core/effects/identity/request.hpp"
#include "app/core/effects/identity/response.hpp"

namespace orvella::identity_runtime {

// Runs the passphrase key derivation, so it belongs on the worker's thread. The request's
// passphrases are wiped as they are taken into use.
effects::identity::IdentityResponse process_request(effects::identity::IdentityRequest request);

// The failed answer of the request's own kind, for a request the worker can no longer take.
effects::identity::IdentityResponse failure_response(
    const effects::identity::IdentityRequest& request, std::string message);

}  // namespace orvella::identity_runtime
